// Cost of reading and writing settings files of every size; the throughput figures show that
// the time grows linearly with the file, garbage and endless lines included.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/ini_file.h"
#include "settings/profile_text.h"
#include "settings/profile_value.h"

namespace kopino {
namespace {

// 1 << 20 is 1,048,576 bytes, so the sizes and throughput below count binary megabytes.
constexpr std::int64_t kMegabyte = 1 << 20;

std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 1;
  // A generator with a fixed seed, so each run scans the same bytes. The state wraps at 32 bits,
  // and the top byte is taken because the low bits of such a sequence repeat soonest. The first
  // state is 1015568748, which gives byte 60, '<'.
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

// Garbage of the given size with the wanted key at its end, so the whole text is scanned.
std::string GarbageThenKey(std::size_t size) {
  // The leading line break ends whatever line the garbage left open; without it [OPTION] would not
  // start a line.
  return Garbage(size) + "\r\n[OPTION]\r\nKEY=74\r\n";
}

void BM_ParseProfileInteger(benchmark::State& state) {
  const std::string texts[] = {"74", " 0x4A ", "$4a", "-2147483648", "74abc", ""};
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(ParseProfileInteger(text));
  }
  // Counts six items per pass, so the rate is per text parsed.
  state.SetItemsProcessed(state.iterations() * std::size(texts));
}
BENCHMARK(BM_ParseProfileInteger);

void BM_FindInGarbage(benchmark::State& state) {
  const std::string text = GarbageThenKey(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FindProfileValue(text, "OPTION", "KEY"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
// Runs at 1, 4, 16 and 64 MB; linear cost shows as the same bytes per second at each size.
BENCHMARK(BM_FindInGarbage)
    ->RangeMultiplier(4)
    ->Range(kMegabyte, 64 * kMegabyte)
    ->Unit(benchmark::kMillisecond);

void BM_FindAfterLongLine(benchmark::State& state) {
  // The size is used twice, for the digits of DCOUNT and for the blanks before KEY, so 1 MB makes
  // a text of just over 2 MB.
  const std::string text =
      "[OPTION]\r\nDCOUNT=" + std::string(static_cast<std::size_t>(state.range(0)), '9') + "\r\n" +
      std::string(static_cast<std::size_t>(state.range(0)), ' ') + "KEY=74\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(FindProfileValue(text, "OPTION", "KEY"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FindAfterLongLine)
    ->RangeMultiplier(4)
    ->Range(kMegabyte, 64 * kMegabyte)
    ->Unit(benchmark::kMillisecond);

void BM_SetInGarbage(benchmark::State& state) {
  const std::string text = GarbageThenKey(static_cast<std::size_t>(state.range(0)));
  // The text is const, so each pass starts from the same input, whose closing section holds KEY
  // but no CALC.
  for (auto _ : state) benchmark::DoNotOptimize(SetProfileValue(text, "OPTION", "CALC", "2"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SetInGarbage)
    ->RangeMultiplier(4)
    ->Range(kMegabyte, 64 * kMegabyte)
    ->Unit(benchmark::kMillisecond);

// A real settings file of 100 MB on disk.
class HugeFile {
 public:
  HugeFile() {
    path_ = std::filesystem::temp_directory_path() / "kopino-settings-bench.INI";
    const std::string text = GarbageThenKey(100 * kMegabyte);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // constructor returns and the path is used.
    std::ofstream(path_, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  ~HugeFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

void BM_ReadIntegerFromHundredMegabyteFile(benchmark::State& state) {
  HugeFile huge;
  // Declared after huge, so it is destroyed before the file is removed.
  const IniFile file(huge.path());
  for (auto _ : state) benchmark::DoNotOptimize(file.ReadInteger("OPTION", "KEY", 68));
  state.SetBytesProcessed(state.iterations() * 100 * kMegabyte);
}
BENCHMARK(BM_ReadIntegerFromHundredMegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WriteIntegerToHundredMegabyteFile(benchmark::State& state) {
  HugeFile huge;
  IniFile file(huge.path());
  std::int32_t value = 0;
  // Cycles through 0, 1 and 2, so no write repeats the value before it.
  for (auto _ : state) file.WriteInteger("OPTION", "CALC", value++ % 3);
  state.SetBytesProcessed(state.iterations() * 100 * kMegabyte);
}
// A fixed count keeps the run short: three writes store 0, 1 and 2.
BENCHMARK(BM_WriteIntegerToHundredMegabyteFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kopino

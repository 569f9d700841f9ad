// Settings files that no program of ours wrote: huge, binary, with endless lines, NUL bytes or
// endless numbers. They read without harm, unreadable keys give their defaults, readable ones
// still read, and a write still works.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "fake_file_store.h"
#include "settings/ini_file.h"
#include "settings/settings_load_save.h"
#include "temp_folder.h"

namespace kopino {
namespace {

using testing::FakeFileStore;

// Deterministic bytes of every value, line breaks and brackets included.
std::string Garbage(std::size_t size, std::uint32_t seed) {
  // Unsigned arithmetic wraps at 32 bits, so a given size and seed give the same bytes on every
  // platform. The top byte is taken because the low bits of such a generator repeat after short
  // periods. With seed 1 the first state is 1664525 + 1013904223 = 1015568748, whose top byte is
  // 60, the character "<".
  std::string bytes(size, '\0');
  std::uint32_t state = seed;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  // Reserving the full length first avoids repeated regrowth and copying, which matters for the
  // 100 MB text below.
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text.append(piece);
  return text;
}

constexpr std::size_t kMegabyte = 1 << 20;

// make is a function, not a finished string, so the megabytes are built when a case runs and not
// while the cases are being registered. expected is compared with the first load, before anything
// is written.
struct BadFileCase {
  const char* what;
  std::function<std::string()> make;
  LoadedOptions expected;
};

class BadSettingsFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadSettingsFileTest, ReadsWhatIsReadableAndStillTakesWrites) {
  FakeFileStore store;
  store.files["KOPINO.INI"] = GetParam().make();
  IniFile file("KOPINO.INI", store);

  const LoadedOptions before = LoadOptions(file.Load());
  EXPECT_EQ(before.letterCode, GetParam().expected.letterCode);
  EXPECT_EQ(before.historyMax, GetParam().expected.historyMax);
  EXPECT_EQ(before.calcMode, GetParam().expected.calcMode);
  EXPECT_EQ(before.calcKey, GetParam().expected.calcKey);

  // One write goes to a section other than [OPTION] and one into it, so both have to find their
  // place among the damaged lines.
  file.WriteInteger("WINDOW", "LEFT", 200);
  file.WriteInteger("OPTION", "CALC", 2);
  EXPECT_EQ(file.ReadInteger("WINDOW", "LEFT", 0), 200);
  const LoadedOptions after = LoadOptions(file.Load());
  // The untouched options are compared with the first load, not with the expected values, so a
  // failure here points at the write and not at the reading.
  EXPECT_EQ(after.letterCode, before.letterCode);
  EXPECT_EQ(after.historyMax, before.historyMax);
  EXPECT_EQ(after.calcMode, 2);
  EXPECT_EQ(after.calcKey, before.calcKey);
}

std::string BadFileName(const ::testing::TestParamInfo<BadFileCase>& info) {
  return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsFileTest,
    ::testing::Values(
        BadFileCase{"BinaryGarbage", [] { return Garbage(4 * kMegabyte, 1); }, {'D', 10, 0, 3}},
        BadFileCase{"GarbageAroundGoodLines",
                    [] {
                      // KEY=74, the code of J, is read although a megabyte of garbage precedes its
                      // section. SPKEY=5 follows a second megabyte and no longer counts for
                      // [OPTION], so calcKey stays at its default of 3.
                      return Garbage(kMegabyte, 2) + "\r\n[OPTION]\r\nKEY=74\r\n" +
                             Garbage(kMegabyte, 3) + "\r\nSPKEY=5\r\n";
                    },
                    {'J', 10, 0, 3}},
        BadFileCase{"LinesOfMegabytes",
                    [] {
                      // KEY is still found after the giant comment and the line of equals signs.
                      // DCOUNT has too many digits for a number and falls back to 10. SPKEY=1
                      // counts despite four megabytes of leading spaces, but CALC=1 belongs to the
                      // section of W's, so calcMode stays 0.
                      return "[OPTION]\r\n; " + std::string(4 * kMegabyte, 'x') + "\r\n" +
                             std::string(4 * kMegabyte, '=') +
                             "\r\nKEY=74\r\nDCOUNT=" + std::string(4 * kMegabyte, '9') + "\r\n" +
                             std::string(4 * kMegabyte, ' ') + "SPKEY=1\r\n[" +
                             std::string(4 * kMegabyte, 'W') + "]\r\nCALC=1\r\n";
                    },
                    {'J', 10, 0, 1}},
        BadFileCase{"UnclosedBracketOfMegabytes",
                    [] { return "[OPTION]\r\n[" + std::string(4 * kMegabyte, 'O') + "\r\nKEY=74"; },
                    {'J', 10, 0, 3}},
        BadFileCase{"NulBytes",
                    [] {
                      using namespace std::string_literals;
                      // The s suffix takes the length from the literal, so the text does not end
                      // at its first NUL. The literal is split before the 4 because "\04" would be
                      // a single octal escape. KEY, with a NUL between its digits, gives the
                      // default D; DCOUNT=20 still reads, so the junk after [OPTION] does no harm;
                      // CALC=1 sits under a different section name and is ignored.
                      return "[OPTION]\0junk\r\nKEY=7\0"
                             "4\r\nDCOUNT=20\r\n\0\0\0\r\n"
                             "[OPT\0ION]\r\nCALC=1\r\n"s;
                    },
                    {'D', 20, 0, 3}},
        BadFileCase{"ThousandsOfDigits",
                    [] {
                      // Length alone does not spoil a number: 5000 zeros before 74 still give J,
                      // and the padded -1 still reads as -1. The nines and the F's exceed the
                      // integer range, so DCOUNT and CALC give 10 and 0.
                      return "[OPTION]\r\nKEY=" + std::string(5000, '0') +
                             "74\r\nDCOUNT=" + std::string(5000, '9') + "\r\nSPKEY=-" +
                             std::string(5000, '0') + "1\r\nCALC=$" + std::string(5000, 'F') +
                             "\r\n";
                    },
                    {'J', 10, 0, -1}},
        BadFileCase{
            "OnlyLineBreaks", [] { return Repeat("\r\n\n\r", kMegabyte); }, {'D', 10, 0, 3}},
        BadFileCase{"MillionSectionsBeforeTheRightOne",
                    [] { return Repeat("[A]\nKEY=1\n", kMegabyte) + "[option]\nkey=74\n"; },
                    {'J', 10, 0, 3}}),
    BadFileName);

// One real file of 100 MB, read and written through the platform's file layer.
TEST(HugeSettingsFileTest, HundredMegabytesReadAndWrite) {
  testing::TempFolder folder;
  const auto path = folder.path() / "KOPINO.INI";
  // The line break before [OPTION] ends whatever line the garbage stops in, so the header starts a
  // line of its own.
  testing::WriteBytes(path,
                      Repeat(Garbage(kMegabyte, 7), 100) + "\n[OPTION]\nKEY=74\nDCOUNT=12abc\n");
  const auto size = std::filesystem::file_size(path);
  IniFile file(testing::Utf8(path));

  EXPECT_EQ(file.ReadInteger("OPTION", "KEY", 68), 74);
  // A number followed by other characters is rejected whole: "12abc" gives the default 10, not 12.
  EXPECT_EQ(file.ReadInteger("OPTION", "DCOUNT", 10), 10);
  file.WriteInteger("OPTION", "CALC", 2);
  EXPECT_EQ(file.ReadInteger("OPTION", "CALC", 0), 2);
  const auto grown = std::filesystem::file_size(path) - size;
  EXPECT_TRUE(grown == 7 || grown == 8) << grown;  // "CALC=2" and the file's line break
}

}  // namespace
}  // namespace kopino

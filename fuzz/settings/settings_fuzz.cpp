// Any settings file text: every key reads without harm, and writing a key makes it read back as
// written while every other key reads as before and no other line changes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "settings/profile_text.h"
#include "settings/profile_value.h"
#include "settings/settings_keys.h"

namespace {

using kopino::FindProfileValue;
using kopino::kSettingSpecs;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::optional<std::string> Value(std::string_view text, const kopino::SettingSpec& spec) {
  const auto value = FindProfileValue(text, spec.section, spec.key);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// The edit may change one line's value or insert whole lines, nothing else: what is left of the
// old text between the common start and the common end lies within one line.
void CheckOnlyOneLineChanged(std::string_view before, std::string_view after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
  Check(removed.find('\n') == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& spec : kSettingSpecs) {
    if (const auto value = FindProfileValue(text, spec.section, spec.key)) {
      const auto number = kopino::ParseProfileInteger(*value);
      if (number)
        Check(kopino::ParseProfileInteger(kopino::FormatProfileInteger(*number)) == number);
    }
  }

  // The last byte picks the key to write, so every key gets its turn.
  const auto& written = kSettingSpecs[size == 0 ? 0 : data[size - 1] % kSettingSpecs.size()];
  const std::string edited = kopino::SetProfileValue(text, written.section, written.key, "-123");
  Check(Value(edited, written) == "-123");
  for (const auto& spec : kSettingSpecs) {
    if (&spec != &written) Check(Value(edited, spec) == Value(text, spec));
  }
  CheckOnlyOneLineChanged(text, edited);
  return 0;
}

#pragma once
// Every key of the settings file, with its section and the value a read falls back to when the
// key is missing or unreadable. Code reads and writes the file through these names only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "settings/ini_file.h"

namespace kopino {

enum class Setting {
  kOptionKey,      // character code of the Select hotkey letter, 'A' + KeyIndex
  kOptionDCount,   // HistoryMax
  kOptionCalc,     // CalcMode: 0 off, 1 on copy, 2 on paste
  kOptionSpKey,    // CalcKey, the formula hotkey digit; -1 for none
  kWindowDefault,  // remember the Select window's position (boolean)
  kWindowLeft,     // the Select window's left edge in screen pixels
  kWindowTop,      // its top edge
  kScreenWidth,    // primary screen width when the position was saved
  kScreenHeight,   // primary screen height when the position was saved
};

struct SettingSpec {
  Setting setting;
  std::string_view section;
  std::string_view key;
  std::int32_t defaultValue;  // booleans: 0 false, 1 true
};

inline constexpr std::array<SettingSpec, 9> kSettingSpecs = {{
    {Setting::kOptionKey, "OPTION", "KEY", 68},  // the letter D
    {Setting::kOptionDCount, "OPTION", "DCOUNT", 10},
    {Setting::kOptionCalc, "OPTION", "CALC", 0},
    {Setting::kOptionSpKey, "OPTION", "SPKEY", 3},
    {Setting::kWindowDefault, "WINDOW", "DEFAULT", 0},
    {Setting::kWindowLeft, "WINDOW", "LEFT", 0},
    {Setting::kWindowTop, "WINDOW", "TOP", 0},
    {Setting::kScreenWidth, "SCREEN", "WIDTH", 0},
    {Setting::kScreenHeight, "SCREEN", "HEIGHT", 0},
}};

constexpr const SettingSpec& SpecOf(Setting setting) {
  return kSettingSpecs[static_cast<std::size_t>(setting)];
}

constexpr bool SpecsFollowTheEnum() {
  for (std::size_t i = 0; i < kSettingSpecs.size(); ++i) {
    if (static_cast<std::size_t>(kSettingSpecs[i].setting) != i) return false;
  }
  return true;
}
static_assert(SpecsFollowTheEnum(), "kSettingSpecs must list the settings in enum order");

// Access by name, with the table's default.
inline std::int32_t ReadSetting(const ProfileSnapshot& file, Setting setting) {
  const SettingSpec& spec = SpecOf(setting);
  return file.ReadInteger(spec.section, spec.key, spec.defaultValue);
}
inline bool ReadSettingBool(const ProfileSnapshot& file, Setting setting) {
  const SettingSpec& spec = SpecOf(setting);
  return file.ReadBool(spec.section, spec.key, spec.defaultValue != 0);
}
// The write of one setting, for IniFile::Write; booleans as 1 and 0.
inline ProfileWrite SettingWrite(Setting setting, std::int32_t value) {
  return {SpecOf(setting).section, SpecOf(setting).key, value};
}

}  // namespace kopino

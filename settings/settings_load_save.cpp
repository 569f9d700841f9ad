/*
 * Translates between the integers of the settings file and the structs the rest of the program
 * uses. Both load functions work on a snapshot taken by the caller, so neither touches the file
 * itself, while each save function gathers its keys in one array and passes them to a single
 * IniFile::Write call.
 */
#include "settings/settings_load_save.h"

#include "settings/settings_conversions.h"
#include "settings/settings_keys.h"

namespace kopino {

LoadedOptions LoadOptions(const ProfileSnapshot& file) {
  LoadedOptions options{};
  // Higher bits are dropped here: a stored 324 (0x144) gives 68, the letter D.
  options.letterCode = LetterCodeFromStored(ReadSetting(file, Setting::kOptionKey));
  options.historyMax = ReadSetting(file, Setting::kOptionDCount);
  options.calcMode = ReadSetting(file, Setting::kOptionCalc);
  options.calcKey = CalcKeyFromStored(ReadSetting(file, Setting::kOptionSpKey));
  options.unread = file.Unreadable();
  return options;
}

RememberedPlace RememberedPosition(const ProfileSnapshot& file, ScreenSize screen) {
  // The check box state and the unread flag are filled in before the tests below, so the early
  // returns withhold only the position.
  RememberedPlace place{ReadSettingBool(file, Setting::kWindowDefault), std::nullopt,
                        file.Unreadable()};
  // A missing WIDTH reads as 0, which matches no real screen, so a file without a saved position
  // moves nothing.
  if (ReadSetting(file, Setting::kScreenWidth) != screen.width) return place;
  if (ReadSetting(file, Setting::kScreenHeight) != screen.height) return place;
  if (!place.remember) return place;
  WindowPosition position{};
  position.top = ReadSetting(file, Setting::kWindowTop);
  position.left = ReadSetting(file, Setting::kWindowLeft);
  place.position = position;
  return place;
}

void SaveOptions(IniFile& file, const OptionsToSave& options) {
  const ProfileWrite writes[] = {
      SettingWrite(Setting::kOptionKey, options.letterCode),
      SettingWrite(Setting::kOptionDCount, options.historyMax),
      SettingWrite(Setting::kOptionCalc, options.calcMode),
      SettingWrite(Setting::kOptionSpKey, options.calcKey),
      SettingWrite(Setting::kWindowDefault, options.remember ? 1 : 0),
  };
  file.Write(writes);
}

void SavePosition(IniFile& file, WindowPosition selectWindow, ScreenSize screen) {
  const ProfileWrite writes[] = {
      SettingWrite(Setting::kWindowLeft, selectWindow.left),
      SettingWrite(Setting::kWindowTop, selectWindow.top),
      SettingWrite(Setting::kScreenWidth, screen.width),
      SettingWrite(Setting::kScreenHeight, screen.height),
  };
  file.Write(writes);
}

}  // namespace kopino

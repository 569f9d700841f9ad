#include "settings/settings_load_save.h"

#include "settings/settings_conversions.h"
#include "settings/settings_keys.h"

namespace kopino {

LoadedOptions LoadOptions(const IniFile& file) {
  LoadedOptions options{};
  options.letterCode = LetterCodeFromStored(ReadSetting(file, Setting::kOptionKey));
  options.historyMax = ReadSetting(file, Setting::kOptionDCount);
  options.calcMode = ReadSetting(file, Setting::kOptionCalc);
  options.calcKey = CalcKeyFromStored(ReadSetting(file, Setting::kOptionSpKey));
  return options;
}

RememberedPlace RememberedPosition(const IniFile& file, ScreenSize screen) {
  RememberedPlace place{ReadSettingBool(file, Setting::kWindowDefault), std::nullopt};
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
  WriteSetting(file, Setting::kOptionKey, options.letterCode);
  WriteSetting(file, Setting::kOptionDCount, options.historyMax);
  WriteSetting(file, Setting::kOptionCalc, options.calcMode);
  WriteSetting(file, Setting::kOptionSpKey, options.calcKey);
  WriteSettingBool(file, Setting::kWindowDefault, options.remember);
}

void SavePosition(IniFile& file, WindowPosition selectWindow, ScreenSize screen) {
  WriteSetting(file, Setting::kWindowLeft, selectWindow.left);
  WriteSetting(file, Setting::kWindowTop, selectWindow.top);
  WriteSetting(file, Setting::kScreenWidth, screen.width);
  WriteSetting(file, Setting::kScreenHeight, screen.height);
}

}  // namespace kopino

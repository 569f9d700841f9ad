#pragma once
// The four moments the program touches the settings file: loading the options when the Select
// window is created, restoring its position when the Option dialog is created, saving the
// options from the dialog's Close button, and saving the position when the dialog is closed.
// Each load reads the file once; each save writes its keys in one replace of the file, so that a
// failed save (SettingsWriteError) leaves the file as it was.

#include <cstdint>
#include <optional>

#include "settings/ini_file.h"

namespace kopino {

struct LoadedOptions {
  std::uint8_t letterCode;  // low 8 bits of KEY; RegisterKeys derives KeyIndex from it
  std::int32_t historyMax;  // DCOUNT, as read
  std::int32_t calcMode;    // CALC, as read
  std::int8_t calcKey;      // SPKEY, low 8 bits signed
  bool unread = false;      // the file is there but could not be read: these are the defaults
};

// KEY, DCOUNT, CALC and SPKEY.
LoadedOptions LoadOptions(const ProfileSnapshot& file);

struct ScreenSize {
  std::int32_t width;
  std::int32_t height;
};

struct WindowPosition {
  std::int32_t left;
  std::int32_t top;
};

struct RememberedPlace {
  bool remember;                           // WINDOW/DEFAULT, the dialog's check box
  std::optional<WindowPosition> position;  // set when the Select window goes back there
  bool unread = false;                     // the file is there but could not be read
};

// DEFAULT, and the position when the stored screen size (WIDTH, HEIGHT) is that of `screen` and
// remembering is on. Stored positions are used as they are, even off screen.
RememberedPlace RememberedPosition(const ProfileSnapshot& file, ScreenSize screen);

struct OptionsToSave {
  std::int8_t letterCode;  // LetterCodeToStore(index of the chosen letter)
  std::int32_t historyMax;
  std::int32_t calcMode;
  std::int8_t calcKey;
  bool remember;
};

// Writes KEY, DCOUNT, CALC, SPKEY and DEFAULT (new keys are added in that order).
void SaveOptions(IniFile& file, const OptionsToSave& options);

// Writes LEFT, TOP, WIDTH and HEIGHT (added in that order), whether remembering is on or not.
void SavePosition(IniFile& file, WindowPosition selectWindow, ScreenSize screen);

}  // namespace kopino

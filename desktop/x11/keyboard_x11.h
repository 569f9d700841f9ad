// Keys typed on the user's behalf with the XTest extension, through GTK's connection. The paste
// types Ctrl+V; into a terminal (terminal_classes.h), where Ctrl+V is no paste, it puts the text
// on the PRIMARY selection as well and types Shift+Insert. It types nothing when the window
// that was in front has gone meanwhile: the keys would land in another program.
#pragma once

#include <cstdint>
#include <memory>

#include "desktop/services.h"

namespace kopino::desktop::x11 {

class KeyMap;
class PrimarySelection;
class X11Hotkeys;

class X11Keyboard final : public Keyboard {
 public:
  // `clipboard` holds the text being pasted when HandOffPaste is called.
  X11Keyboard(KeyMap& keys, const X11Hotkeys& hotkeys, Clipboard& clipboard);
  ~X11Keyboard() override;
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  void SendCtrlV() override;
  void HandOffPaste(Window& popup) override;
  bool IsKeyDown(std::uint16_t key) override;

 private:
  void SendShiftInsert();

  KeyMap& keys_;
  const X11Hotkeys& hotkeys_;
  Clipboard& clipboard_;
  std::unique_ptr<PrimarySelection> primary_;  // made at the first paste into a terminal
};

}  // namespace kopino::desktop::x11

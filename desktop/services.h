// What Kopino needs of the desktop's services: the clipboard and its changes,
// global hotkeys, synthesized keys, message boxes, opening an address and the screen size.
// Implemented by the Win32 desktop (desktop/win32/) kopino.exe uses, the X11 and Wayland desktops
// of the native program, and the in-memory one (tests/memory_desktop/) on which the tests play
// every step. Every call comes from the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/types.h"

namespace kopino::desktop {

// The clipboard object `Clip`. Texts are UTF-8 inside; the Win32 layer reads and writes Unicode
// text so that nothing outside the ANSI code page is lost.
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The text up to its first NUL. Nothing (no text, which is not the empty text) when the
  // clipboard offers no text, when its content is marked as a secret (the exclusion formats
  // password managers set), or when it offers text it cannot hand out: a delayed rendering
  // that fails, a picture put in its place meanwhile, memory that cannot be locked. The marks
  // are checked and the text is copied within one opening of the clipboard, which is held only
  // for that copy. Opens nothing when no text is offered. Throws ClipboardError when the
  // clipboard cannot be opened.
  virtual std::optional<std::string> ReadText() = 0;

  // Replaces the whole clipboard content with `text` as its only content. The change
  // notification may reach the first viewer before this returns. Throws ClipboardError.
  virtual void WriteText(std::string_view text) = 0;
};

// The clipboard's changes, our own writes included. On Windows the watching window is a member
// of the clipboard viewer chain, which passes each notification on to the next viewer before a
// failure of the handler is shown (desktop/win32/clipboard_viewer.h); X11 and Wayland announce
// each change to every client that asks.
class ClipboardChanges {
 public:
  virtual ~ClipboardChanges() = default;

  // Starts running `on_change` at each change, the first time for what the clipboard holds now,
  // possibly before this returns. `window` is the window that hears the changes. Nothing
  // happens while watching already. The handler runs through the handler guard: an error it
  // throws is shown in the error box, once the notification has been passed on.
  virtual void Watch(WindowHandle window, std::function<void()> on_change) = 0;

  // Stops the notifications; nothing happens when not watching.
  virtual void StopWatching() = 0;
};

// Global hotkeys: Ctrl plus a key, reported to the window's WMHotKey with their id.
class Hotkeys {
 public:
  virtual ~Hotkeys() = default;

  // Registers Ctrl+`key` (a virtual-key code) under `id` for `window`. False when refused,
  // typically because another program holds the combination.
  virtual bool Register(WindowHandle window, int id, std::uint16_t key) = 0;

  // Releases `id`; an id that is not registered is no error.
  virtual void Unregister(WindowHandle window, int id) = 0;
};

// Keystrokes typed on the user's behalf (the paste itself: Window::HandOffPaste).
class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // Ctrl down, V down, V up, Ctrl up, as one uninterrupted sequence to the window in front.
  virtual void SendCtrlV() = 0;

  // Whether the user holds `key` (a virtual-key code; kControl for either Ctrl key) down now,
  // as the keyboard itself stands rather than as the key events handled so far say: a key
  // released while Kopino was busy reads as up before its key-up is handled. A key whose key-up
  // the desktop hands to Kopino whatever window is in front (a hotkey's key on X11, which its
  // grab keeps for us) reads as down: that key-up is still to be handled.
  virtual bool IsKeyDown(std::uint16_t key) = 0;
};

// Modal message boxes. While one is open the event loop goes on: notifications and hotkeys
// are still handled.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;

  // A box belongs to the window it speaks for, its `owner` (kNoWindow for none): the owner
  // waits while the box is open and gets the activation back when it closes.

  // A plain message: no icon, one OK button, the application's title as caption, centred.
  virtual void ShowMessage(std::string_view text, WindowHandle owner = kNoWindow) = 0;

  // The error box: error icon, one OK button, the application's title as caption; `message`
  // is shown as ErrorBoxText(message).
  virtual void ShowError(std::string_view message, WindowHandle owner = kNoWindow) = 0;

  // A Yes/No confirmation with no owner window, the question icon and No as the default
  // button. True only for Yes; closing the box any other way counts as No.
  virtual bool Confirm(std::string_view text, std::string_view caption) = 0;
};

// The shell's services.
class Shell {
 public:
  virtual ~Shell() = default;

  // Asks the desktop to open `address` (a web or mailto: address) with its default handler.
  // The outcome is not reported; a desktop that has no handler to ask (X11 without xdg-open)
  // throws Error.
  virtual void OpenAddress(std::string_view address) = 0;

  // The primary screen's size in pixels.
  virtual Size PrimaryScreenSize() = 0;
};

}  // namespace kopino::desktop

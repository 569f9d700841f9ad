// A top-level window of the desktop. The forms describe it with a WindowSpec and put their
// controls on it through its ControlFactory; each implementation builds real windows from them
// (Win32) or keeps their state (in memory).
#pragma once

#include <cstdint>
#include <string>

#include "desktop/types.h"

namespace kopino::desktop {

class ControlFactory;

// Without the dialog frame a window has a fixed single border with close and minimise buttons.
struct WindowSpec {
  std::string caption;
  Size client;  // initial client size at 96 dpi
  FontSpec font;
  bool topmost = false;      // kept on top of other windows
  bool dialog_frame = true;  // caption bar, no system menu, no caption buttons, not resizable
  bool centre_on_first_show = true;
  // Tab, Shift+Tab, Enter, Escape and the arrow keys move between the controls as in a dialog.
  // Without, the control with the focus takes every key (the popup's list).
  bool dialog_keys = true;
};

// What the desktop delivers to a window besides control events. The main window gets the
// hotkey notifications; every handler runs through the handler guard.
class WindowMessages {
 public:
  virtual ~WindowMessages() = default;
  virtual void WMHotKey(int /*id*/) {}
  // A key was released while the window (or a list box on it) had the focus. `ctrl` is
  // whether a Ctrl key is held; for the key-up of a Ctrl key itself, whether the other Ctrl
  // key is still down.
  virtual void KeyUp(std::uint16_t /*key*/, bool /*ctrl*/) {}
  // The user closes the window from its title bar. The window hides when this returns, also
  // when it fails.
  virtual void WMClose() {}
};

// A top-level window.
class Window {
 public:
  virtual ~Window() = default;

  virtual WindowHandle Handle() const = 0;

  // Showing for the first time centres the window on the primary screen when the spec asks for
  // it: left = (screen width - outer width) / 2, top likewise, neither below 0.
  virtual void Show() = 0;
  // Hiding the active window leaves the desktop to activate another one; the paste hands the
  // activation back itself (HandOffPaste).
  virtual void Hide() = 0;
  // The paste hand-off: hides the window; when it was in front, gives the activation back to
  // the window that was in front before it came forward (BringToFront) and waits until that
  // window's thread has taken it (half a second at most: keys typed before would be dropped);
  // then types the paste there (Keyboard::SendCtrlV, or the keys that window pastes with). A
  // window the user has put in front meanwhile keeps the activation.
  virtual void HandOffPaste() = 0;
  virtual bool Visible() const = 0;

  // Brings the application to the front with this window active, remembering the window that
  // was in front.
  virtual void BringToFront() = 0;

  // Moves the window the least distance that puts it wholly inside the work area (the screen
  // without the task bar) of the monitor it is on, or of the nearest one; a window larger than
  // that keeps its left and top edges inside.
  virtual void KeepInsideWorkArea() = 0;

  // Outer left and top edges in screen pixels.
  virtual Point Position() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;

  virtual Size ClientSize() const = 0;
  // Grows or shrinks the window on its right side; the left edge stays.
  virtual void SetClientWidth(int width) = 0;
  virtual Size OuterSize() const = 0;

  // The window's controls, its tray icon and menu (control_factory.h), owned by the window.
  // Whenever the window is activated, the keyboard focus goes back to the control that had it,
  // or to the first that takes it.
  virtual ControlFactory& Controls() = 0;
};

}  // namespace kopino::desktop

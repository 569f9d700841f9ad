// What the GTK windows need from the display system beneath GTK and GTK does not give on every
// one of them: the windows' handles, the keys told apart by the key rather than what it types,
// the popup's hold on the keyboard, the window in front and the paste into it, the keyboard focus
// and the tray. The X11 desktop answers with Xlib, the Wayland desktop with its protocols.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "desktop/tray_icon.h"
#include "desktop/types.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

class GtkPopupMenuControl;

// The object data under which each top-level GtkWindow of ours keeps its handle.
inline constexpr char kHandleKey[] = "kopino-handle";

// The hold of one window on the keyboard while it is shown (the popup's).
class KeyboardHold {
 public:
  virtual ~KeyboardHold() = default;
  // Takes the keyboard for the shown window (true) or gives it back (false).
  virtual void Hold(bool hold) = 0;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Before the window is realised: a window that will hold the keyboard (the popup) may need a
  // surface of another kind.
  virtual void Prepare(GtkWindow* window, bool holds_keyboard) = 0;
  // The handle of a realised top-level window of ours.
  virtual WindowHandle HandleOf(GtkWindow* window) = 0;
  // The forms' virtual key of a key event's hardware key code (letters, digits, keypad, F-keys,
  // Space, Up and Down in the layout in force); 0 for any other key.
  virtual std::uint16_t VirtualKeyOf(const GdkEventKey& event) = 0;
  // Whether a Ctrl key other than `released` (a GDK key value) is down now.
  virtual bool OtherCtrlDown(guint released) = 0;
  // `on_outside_click` runs for a click elsewhere while the window holds the keyboard;
  // `on_ctrl_up` when the window receives the keyboard with Ctrl already released, where the
  // display system says so (the release itself then never reaches the window).
  virtual std::unique_ptr<KeyboardHold> NewKeyboardHold(GtkWindow* window, WindowHandle handle,
                                                        std::function<void()> on_outside_click,
                                                        std::function<void()> on_ctrl_up) = 0;
  // The window in front (another program's included), kNoWindow when unknown.
  virtual WindowHandle ActiveWindow() = 0;
  // Brings the window to the front with the keyboard focus.
  virtual void Present(GtkWindow* window) = 0;
  // Types the paste into the window in front once the popup has hidden: `previous` is the window
  // that was in front before the popup came forward (kNoWindow: unknown), given the activation
  // back first when `hand_back` (the popup was still in front).
  virtual void Paste(WindowHandle previous, bool hand_back) = 0;
  // Where the window is and moving it, in screen pixels.
  virtual Point PositionOf(GtkWindow* window) = 0;
  virtual void Move(GtkWindow* window, Point position) = 0;
  // Whether the keyboard focus is in a window of ours; nothing while it rests on no window.
  virtual std::optional<bool> FocusInOurWindow() = 0;
  // `changed` runs whenever the keyboard focus may have moved, a grab's included.
  virtual void WatchFocus(std::function<void()> changed) = 0;
  // The tray icon: the menu opens on a click of the left button, after `bring_to_front`.
  // Throws TrayIconRefusedError when no tray host comes within five seconds.
  virtual std::unique_ptr<TrayIcon> NewTrayIcon(const TrayIconArgs& args, GtkPopupMenuControl& menu,
                                                std::function<void()> bring_to_front) = 0;
};

}  // namespace kopino::desktop::gtk

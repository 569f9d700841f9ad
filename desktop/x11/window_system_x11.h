// The GTK windows' needs on X11 (WindowSystem), answered with Xlib on GTK's connection: the X
// window as the handle, keys by their key codes in the layout in force (KeyMap), the popup's
// core keyboard grab with the clicks outside it watched, the window manager's active window and
// the paste into it (paste_x11.cpp), the server's focus and the freedesktop system tray (XEmbed)
// as the tray.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "desktop/gtk/window_system_gtk.h"
#include "desktop/services.h"
#include "desktop/x11/keys_x11.h"

namespace kopino::desktop::x11 {

class PrimarySelection;

class X11WindowSystem final : public gtk::WindowSystem {
 public:
  // `clipboard` holds the text being pasted when Paste is called.
  X11WindowSystem(KeyMap& keys, Clipboard& clipboard);
  ~X11WindowSystem() override;
  X11WindowSystem(const X11WindowSystem&) = delete;
  X11WindowSystem& operator=(const X11WindowSystem&) = delete;

  void Prepare(GtkWindow*, bool) override {}
  WindowHandle HandleOf(GtkWindow* window) override;
  std::uint16_t VirtualKeyOf(const GdkEventKey& event) override;
  bool OtherCtrlDown(guint released) override;
  std::unique_ptr<gtk::KeyboardHold> NewKeyboardHold(GtkWindow* window, WindowHandle handle,
                                                     std::function<void()> on_outside_click,
                                                     std::function<void()> on_ctrl_up) override;
  WindowHandle ActiveWindow() override;
  void Present(GtkWindow* window) override;
  void Paste(WindowHandle previous, bool hand_back) override;
  Point PositionOf(GtkWindow* window) override;
  void Move(GtkWindow* window, Point position) override;
  std::optional<bool> FocusInOurWindow() override;
  void WatchFocus(std::function<void()> changed) override;
  std::unique_ptr<TrayIcon> NewTrayIcon(const TrayIconArgs& args, gtk::GtkPopupMenuControl& menu,
                                        std::function<void()> bring_to_front) override;

  // Ctrl down, V down, V up, Ctrl up, with the other modifiers the user holds lifted.
  void TypeCtrlV();

 private:
  static GdkFilterReturn FocusFilter(GdkXEvent* xevent, GdkEvent*, gpointer self);

  KeyMap& keys_;
  Clipboard& clipboard_;
  std::unique_ptr<PrimarySelection> primary_;  // made at the first paste into a terminal
  std::function<void()> focus_changed_;
  // The tray icon, made before any window of ours is realised: made after one, GTK sizes the
  // icon at once, which loads the fonts before the tray host is asked to take it.
  GtkStatusIcon* early_icon_;
};

}  // namespace kopino::desktop::x11

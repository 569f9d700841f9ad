// The window toolkit, as far as the Select popup needs it: a top-level window with a list box
// and a label. The forms describe their layout with these specs; each implementation builds
// real controls from them (Win32) or keeps their state (in memory).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "desktop/types.h"

namespace kopino::desktop {

class ControlFactory;

struct FontSpec {
  std::string face;  // e.g. "ＭＳ Ｐゴシック"; the desktop's Japanese UI font when absent
  int height = 12;   // pixels at 96 dpi
  bool bold = false;
};

// Without the dialog frame a window has a fixed single border with close and minimise buttons.
struct WindowSpec {
  std::string caption;
  Size client;  // initial client size at 96 dpi
  FontSpec font;
  bool topmost = false;      // kept on top of other windows
  bool dialog_frame = true;  // caption bar, no system menu, no caption buttons, not resizable
  bool centre_on_first_show = true;
};

// What the desktop delivers to a window besides control events. The main window gets the
// clipboard and hotkey notifications; every handler runs through the handler guard.
class WindowMessages {
 public:
  virtual ~WindowMessages() = default;
  virtual void WMDrawClipboard() {}
  virtual void WMChangeCBChain(WindowHandle /*removed*/, WindowHandle /*next*/) {}
  virtual void WMHotKey(int /*id*/) {}
  // A key was released while the window (or one of its controls) had the focus. `ctrl` is
  // whether a Ctrl key is held; for the key-up of a Ctrl key itself, whether the other Ctrl
  // key is still down.
  virtual void KeyUp(std::uint16_t /*key*/, bool /*ctrl*/) {}
  // The user closes the window from its title bar. The window hides when this returns, also
  // when it fails.
  virtual void WMClose() {}
};

// A single-selection list of one-line texts.
class ListBox {
 public:
  virtual ~ListBox() = default;

  virtual int Count() const = 0;
  virtual std::string Item(int index) const = 0;
  virtual void Insert(int index, std::string_view text) = 0;
  virtual void Remove(int index) = 0;
  virtual void Clear() = 0;

  // The selected index, -1 for none. Selecting by program raises no click event.
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;
};

// Events of a list box: a selection made by the user with the mouse or the list's own keys
// (Up and Down move by one without wrapping, before the key-up arrives).
class ListBoxEvents {
 public:
  virtual ~ListBoxEvents() = default;
  virtual void Click() {}
  virtual void DoubleClick() {}
  // A character typed in the list (a letter, a digit, the blank of Space, with Ctrl held or
  // not). True takes it: the list's own type-ahead, which selects the next entry beginning
  // with it, does not see it.
  virtual bool KeyPress(char32_t /*character*/) { return false; }
};

struct LabelSpec {
  Bounds bounds;
  FontSpec font;
  Color text_color;
  Color background;
  bool transparent = false;  // no background of its own
};

// A static text. Tabs are expanded, line breaks honoured, no word wrap; "&" underlines the
// next character and "&&" shows one ampersand; what does not fit is cut off.
class Label {
 public:
  virtual ~Label() = default;
  virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view text) = 0;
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
  // activation back itself (Keyboard::HandOffPaste).
  virtual void Hide() = 0;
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

  // Controls, owned by the window. The first list box created takes the keyboard focus
  // whenever the window is active.
  virtual ListBox& AddListBox(const Bounds& bounds, ListBoxEvents& events) = 0;
  virtual Label& AddLabel(const LabelSpec& spec) = 0;

  // The dialog controls, the tray icon and its menu (control_factory.h), owned by the window.
  virtual ControlFactory& Controls() = 0;
};

}  // namespace kopino::desktop

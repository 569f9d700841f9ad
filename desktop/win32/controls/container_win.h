// Where dialog controls sit: the window's client area, a page of a page control, or a panel.
// Pages and panels are child windows of Kopino's own container class: they paint their
// background and hand their controls' notifications to the control host.
#pragma once

#include <windows.h>

#include <functional>

#include "desktop/container.h"
#include "desktop/panel.h"
#include "desktop/win32/controls/control_host_win.h"

namespace kopino::desktop::win32 {

class Win32Container : public Panel {
 public:
  // The client area of a top-level window: not owned, painted by the window itself.
  explicit Win32Container(HWND window);
  // A child container of `parent` at `place` (already scaled), filled with `background`
  // (the button face when null); WS_EX_CONTROLPARENT lets Tab reach the controls in it.
  Win32Container(ControlHost& host, HWND parent, const RECT& place, const Color* background,
                 std::function<void()> on_mouse_move);
  ~Win32Container() override;
  Win32Container(const Win32Container&) = delete;
  Win32Container& operator=(const Win32Container&) = delete;

  HWND hwnd() const { return hwnd_; }
  // What transparent labels on it paint behind their text.
  HBRUSH background() const;
  COLORREF background_color() const;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  ControlHost* host_ = nullptr;
  HWND hwnd_ = nullptr;
  bool owned_ = false;
  HBRUSH brush_ = nullptr;  // own colour; null: the button face
  COLORREF color_ = 0;
  std::function<void()> on_mouse_move_;
};

}  // namespace kopino::desktop::win32

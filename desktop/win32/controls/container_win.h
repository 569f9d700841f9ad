// Where dialog controls sit: the window's client area, a page of a page control, or a panel.
// Pages and panels are child windows of Kopino's own container class: they paint their
// background and hand their controls' notifications to the control host.
#pragma once

#include <windows.h>

#include <functional>

#include "desktop/container.h"
#include "desktop/panel.h"
#include "desktop/win32/controls/control_host_win.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

class Win32Container : public Panel, private WindowBase {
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

  HWND hwnd() const { return client_area_of_ ? client_area_of_ : WindowBase::hwnd(); }
  // What transparent labels on it paint behind their text.
  HBRUSH background() const;
  COLORREF background_color() const;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  ControlHost* host_ = nullptr;
  HWND client_area_of_ = nullptr;  // the top-level window whose client area this is
  OwnedBrush brush_;               // own colour; null: the button face
  COLORREF color_ = 0;
  std::function<void()> on_mouse_move_;
};

}  // namespace kopino::desktop::win32

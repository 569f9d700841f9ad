#include "desktop/win32/controls/control_host_win.h"

#include "desktop/handler_guard.h"
#include "desktop/win32/controls/container_win.h"
#include "desktop/win32/dpi_win.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

RECT ControlHost::Scaled(const Bounds& bounds) const {
  return {ScaleToDpi(bounds.left, dpi_), ScaleToDpi(bounds.top, dpi_),
          ScaleToDpi(bounds.width, dpi_), ScaleToDpi(bounds.height, dpi_)};
}

HWND ControlHost::CreateChild(const Win32Container& parent, const wchar_t* window_class,
                              const std::wstring& text, DWORD style, DWORD ex_style,
                              const Bounds& bounds) {
  const RECT place = Scaled(bounds);  // left, top, width, height
  const HWND child = CreateWindowOrThrow({.window_class = window_class,
                                          .text = text.c_str(),
                                          .style = WS_CHILD | WS_VISIBLE | style,
                                          .ex_style = ex_style,
                                          .left = place.left,
                                          .top = place.top,
                                          .width = place.right,
                                          .height = place.bottom,
                                          .parent = parent.hwnd(),
                                          .id = next_id_++,
                                          .instance = instance_});
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // An up-down made without a place of its own sits beside its buddy, which places it.
  if (bounds.width > 0 && bounds.height > 0) Track(child, bounds);
  return child;
}

void ControlHost::Rescale(UINT dpi, HFONT font) {
  dpi_ = dpi;
  font_ = font;
  for (const Placed& placed : placed_) {
    // The font first: a control may measure its text when it is resized.
    SendMessageW(placed.control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    const RECT place = Scaled(placed.bounds);
    SetWindowPos(placed.control, nullptr, place.left, place.top, place.right, place.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(placed.control, nullptr, TRUE);
  }
  for (const auto& rescale : rescales_) rescale();
}

bool ControlHost::Route(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (message == WM_COMMAND && lparam) {
    const auto sink = commands_.find(reinterpret_cast<HWND>(lparam));
    if (sink == commands_.end()) return false;
    sink->second(HIWORD(wparam));
    result = 0;
    return true;
  }
  if (message == WM_NOTIFY && lparam) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lparam);
    const auto sink = notifies_.find(header.hwndFrom);
    if (sink == notifies_.end()) return false;
    result = sink->second(header);
    return true;
  }
  return false;
}

namespace {

// The shell's own windows: the taskbar, the desktop.
bool ShellHasForeground() {
  HWND front = GetForegroundWindow();
  if (!front || front == GetShellWindow() || front == GetDesktopWindow()) return true;
  wchar_t name[32] = {};
  GetClassNameW(front, name, 32);
  return wcscmp(name, L"Shell_TrayWnd") == 0;
}

}  // namespace

void ControlHost::Guarded(const std::function<void()>& callback) {
  if (!callback) return;
  HWND active = GetActiveWindow();
  // The error box speaks for the window the user was acting in.
  RunGuarded(boxes_, callback, FromHwnd(active));
  // When a box without an owner (a hotkey refused, say) closes, Wine hands the activation to
  // the taskbar rather than back to the dialog, which then takes no keys. It is taken back from
  // the shell only: a program the handler started keeps the foreground.
  if (active && IsWindow(active) && IsWindowVisible(active) && GetActiveWindow() != active &&
      ShellHasForeground()) {
    SetForegroundWindow(active);
  }
}

}  // namespace kopino::desktop::win32

#include "desktop/win32/window_win.h"

#include <algorithm>
#include <utility>

#include "desktop/handler_guard.h"
#include "desktop/win32/application_win.h"
#include "desktop/win32/dpi_win.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/key_state_win.h"
#include "desktop/win32/keyboard_win.h"
#include "desktop/win32/responds_win.h"
#include "desktop/win32/viewer_chain_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/work_area.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoWindow";

// The dialog frame has a caption bar but no system menu, so no caption buttons, and no sizing
// border. The other frame is a fixed single border with close and minimise buttons.
DWORD StyleFor(const WindowSpec& spec) {
  const DWORD frame = spec.dialog_frame ? WS_POPUP | WS_CAPTION
                                        : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  return frame | WS_CLIPCHILDREN;
}

DWORD ExStyleFor(const WindowSpec& spec) {
  DWORD ex_style = WS_EX_WINDOWEDGE;
  if (spec.dialog_frame) ex_style |= WS_EX_DLGMODALFRAME;
  if (spec.topmost) ex_style |= WS_EX_TOPMOST;
  return ex_style;
}

RECT WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

}  // namespace

Win32Window::Win32Window(const WindowContext& context, const WindowSpec& spec,
                         WindowMessages& messages)
    : context_(context),
      spec_(spec),
      messages_(messages),
      style_(StyleFor(spec)),
      ex_style_(ExStyleFor(spec)) {
  const std::wstring caption = WideFromUtf8(spec.caption);
  // Owned by the application's window: no task-bar button of its own.
  CreateOwnWindow({.window_class = kClassName,
                   .text = caption.c_str(),
                   .style = style_,
                   .ex_style = ex_style_,
                   .parent = context.application.hwnd(),
                   .instance = context.instance},
                  reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  dpi_ = WindowDpi(hwnd_);
  const SIZE outer =
      OuterSizeForClient(ScaleToDpi(spec.client.width, dpi_), ScaleToDpi(spec.client.height, dpi_),
                         style_, ex_style_, dpi_);
  ResizeOuter(outer.cx, outer.cy);
}

Win32Window::~Win32Window() {
  controls_.reset();  // the tray icon and the controls go while the window still exists
  DestroyOwnWindow();
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (LRESULT routed = 0; controls_ && controls_->Route(message, wparam, lparam, routed)) {
    return routed;
  }
  switch (message) {
    case WM_DRAWCLIPBOARD:
    case WM_CHANGECBCHAIN:
      Guarded([&] { DeliverViewerMessage(hwnd_, message, wparam, lparam); });
      return 0;
    case WM_HOTKEY:
      Guarded([&] { messages_.WMHotKey(static_cast<int>(wparam)); });
      return 0;
    case WM_KEYUP:
      KeyUp(wparam, lparam);
      return 0;
    case WM_SYSKEYUP:
      KeyUp(wparam, lparam);
      break;  // the default handling of Alt and F10 stays
    case WM_ACTIVATEAPP:
      context_.application.NoteActivateApp(wparam != FALSE, hwnd_);
      return 0;
    case Win32Application::kDeactivateNotice:
      Guarded([&] { context_.application.RaiseDeactivate(); });
      return 0;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_SYSCOMMAND:
      // Minimizing one of our windows minimizes the application.
      if ((wparam & 0xFFF0) == SC_MINIMIZE) {
        SendMessageW(context_.application.hwnd(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return 0;
      }
      break;
    case WM_ENDSESSION:
      // The user logs off or the system shuts down: the event loop ends without any close
      // handler, so nothing is written and nothing is released by Kopino itself.
      if (wparam) context_.application.Terminate();
      return 0;
    case WM_CLOSE:
      // Closing from the title bar hides; the window lives as long as its owner keeps it.
      Guarded([&] { messages_.WMClose(); });
      Hide();
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

template <typename Handler>
void Win32Window::Guarded(Handler&& handler) {
  // An error in one of this window's events speaks for it.
  RunGuarded(context_.boxes, std::forward<Handler>(handler), FromHwnd(hwnd_));
}

void Win32Window::KeyUp(WPARAM key, LPARAM flags) {
  const bool ctrl = CtrlHeldAtKeyUp(key, flags);
  Guarded([&] { messages_.KeyUp(static_cast<std::uint16_t>(key), ctrl); });
}

WindowHandle Win32Window::Handle() const {
  return FromHwnd(hwnd_);
}

void Win32Window::Show() {
  if (IsWindowVisible(hwnd_)) return;
  // Each showing remembers afresh: a window from an earlier one may have gone to the back.
  previous_foreground_ = nullptr;
  RememberForeground();
  if (!shown_before_ && spec_.centre_on_first_show) {
    const Size outer = OuterSize();
    // Truncating divisions; a window larger than the screen keeps its edge on the screen.
    MoveTo(std::max(0, (GetSystemMetrics(SM_CXSCREEN) - outer.width) / 2),
           std::max(0, (GetSystemMetrics(SM_CYSCREEN) - outer.height) / 2));
  }
  shown_before_ = true;
  context_.application.WindowShowing(hwnd_, true);
  ShowWindow(hwnd_, SW_SHOW);
}

void Win32Window::Hide() {
  if (!IsWindowVisible(hwnd_)) return;
  context_.application.WindowShowing(hwnd_, false);
  ShowWindow(hwnd_, SW_HIDE);
}

void Win32Window::HideActivating(HWND next) {
  constexpr UINT kOnlyShown = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  // Unlike ShowWindow, SetWindowPos leaves the activation where it is.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | kOnlyShown);
  if (SetForegroundWindow(next)) {
    context_.application.SettleEntryLater();
    return;
  }
  // Refused: the hidden window would keep the keyboard. Hidden again the ordinary way, which
  // hands the activation to a window the desktop picks.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | kOnlyShown);
  Hide();
}

void Win32Window::HandOffPaste() {
  const HWND previous = previous_foreground_;
  // Only when the popup is in front: if the user has clicked another program meanwhile, that one
  // keeps the activation.
  if (GetForegroundWindow() == hwnd_ && previous && IsWindow(previous) &&
      IsWindowVisible(previous)) {
    HideActivating(previous);
    AwaitActivation(previous);
  } else {
    Hide();
  }
  TypeCtrlV();
}

bool Win32Window::Visible() const {
  return IsWindowVisible(hwnd_) != FALSE;
}

void Win32Window::BringToFront() {
  RememberForeground();
  Show();
  SetForegroundWindow(hwnd_);
  if (GetForegroundWindow() == hwnd_) return;
  // Windows refuses the foreground to a background process unless it has just received input
  // such as a hotkey; joining the input of the window in front lets the request through.
  const HWND front = GetForegroundWindow();
  const DWORD front_thread = GetWindowThreadProcessId(front, nullptr);
  const DWORD own_thread = GetCurrentThreadId();
  if (front_thread == 0 || front_thread == own_thread) return;
  // Joined to a thread that does not answer, ours would wait for it as well.
  if (!Responds(front)) return;
  AttachThreadInput(own_thread, front_thread, TRUE);
  BringWindowToTop(hwnd_);
  SetForegroundWindow(hwnd_);
  AttachThreadInput(own_thread, front_thread, FALSE);
}

void Win32Window::RememberForeground() {
  HWND front = GetForegroundWindow();
  if (front && front != hwnd_) previous_foreground_ = front;
}

void Win32Window::KeepInsideWorkArea() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const Point at = Position();
  const Point inside = KeptInside(
      at, OuterSize(), {work.left, work.top, work.right - work.left, work.bottom - work.top});
  if (inside != at) MoveTo(inside.x, inside.y);
}

Point Win32Window::Position() const {
  const RECT outer = WindowRect(hwnd_);
  return {outer.left, outer.top};
}

void Win32Window::SetLeft(int left) {
  MoveTo(left, Position().y);
}

void Win32Window::SetTop(int top) {
  MoveTo(Position().x, top);
}

void Win32Window::MoveTo(int left, int top) {
  SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::ResizeOuter(int width, int height) {
  SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Size Win32Window::ClientSize() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return {ScaleFromDpi(client.right, dpi_), ScaleFromDpi(client.bottom, dpi_)};
}

void Win32Window::SetClientWidth(int width) {
  // The frame keeps its thickness; only the width changes, and SWP_NOMOVE keeps the left edge.
  RECT client{};
  GetClientRect(hwnd_, &client);
  const RECT outer = WindowRect(hwnd_);
  ResizeOuter(outer.right - outer.left + ScaleToDpi(width, dpi_) - client.right,
              outer.bottom - outer.top);
}

Size Win32Window::OuterSize() const {
  const RECT outer = WindowRect(hwnd_);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

ControlFactory& Win32Window::Controls() {
  if (!controls_) {
    controls_ = std::make_unique<Win32ControlFactory>(
        hwnd_, spec_, dpi_, context_.boxes, context_.application,
        [this](WPARAM key, LPARAM flags) { KeyUp(key, flags); });
  }
  return *controls_;
}

void Win32Window::DpiChanged(UINT dpi, const RECT& suggested) {
  const Size client = ClientSize();  // in 96-dpi pixels, measured at the old DPI
  dpi_ = dpi;
  if (controls_) controls_->Rescale(dpi_);
  const int width = ScaleToDpi(client.width, dpi_);
  const int height = ScaleToDpi(client.height, dpi_);
  const SIZE outer = OuterSizeForClient(width, height, style_, ex_style_, dpi_);
  // The suggested place; the size is the client area's, scaled.
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame drawn may not have the thickness computed for the new DPI (under Wine it keeps
  // the system's): the client area is made exact all the same.
  RECT now{};
  GetClientRect(hwnd_, &now);
  if (now.right != width || now.bottom != height) {
    ResizeOuter(outer.cx + width - now.right, outer.cy + height - now.bottom);
  }
}

}  // namespace kopino::desktop::win32

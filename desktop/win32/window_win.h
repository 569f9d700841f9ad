// A top-level window of Kopino's one window class. Its window procedure only dispatches: the
// hotkey notifications, key-ups and the title bar's close to WindowMessages, the clipboard
// viewer chain's notifications to the member that joined with the window, the controls'
// notifications and focus to its control factory, each through the handler guard.
//
// Units: ClientSize and SetClientWidth are in pixels at 96 dpi, like the layouts; Position,
// SetLeft, SetTop and OuterSize are screen pixels.
#pragma once

#include <windows.h>

#include <memory>

#include "desktop/services.h"
#include "desktop/win32/control_factory_win.h"
#include "desktop/win32/window_base_win.h"
#include "desktop/window.h"

namespace kopino::desktop::win32 {

class Win32Application;

// What every window of a desktop shares.
struct WindowContext {
  HINSTANCE instance;
  Win32Application& application;
  MessageBoxes& boxes;  // the error box of the handler guard
};

class Win32Window final : public Window, private WindowBase {
 public:
  Win32Window(const WindowContext& context, const WindowSpec& spec, WindowMessages& messages);
  ~Win32Window() override;
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  WindowHandle Handle() const override;
  void Show() override;
  void Hide() override;
  void HandOffPaste() override;
  bool Visible() const override;
  void BringToFront() override;
  void KeepInsideWorkArea() override;
  Point Position() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  Size ClientSize() const override;
  void SetClientWidth(int width) override;
  Size OuterSize() const override;
  // The controls, made on first use; they go before the window.
  ControlFactory& Controls() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  template <typename Handler>
  void Guarded(Handler&& handler);
  void KeyUp(WPARAM key, LPARAM flags);
  void RememberForeground();
  // Hides the window and hands the activation straight to `next`, which takes it while we go on.
  // Hide would first hand it to a window the desktop picks, which repaints, and only then could
  // `next` take it. The task-bar entry follows a moment later.
  void HideActivating(HWND next);
  void MoveTo(int left, int top);
  void ResizeOuter(int width, int height);
  void DpiChanged(UINT dpi, const RECT& suggested);

  WindowContext context_;
  WindowSpec spec_;
  WindowMessages& messages_;
  DWORD style_;
  DWORD ex_style_;
  UINT dpi_;
  std::unique_ptr<Win32ControlFactory> controls_;
  bool shown_before_ = false;
  // The window that was in front before this one came forward; gets the activation back.
  HWND previous_foreground_ = nullptr;
};

}  // namespace kopino::desktop::win32

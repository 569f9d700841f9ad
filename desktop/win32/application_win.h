// The application object: title, the message loop, the deactivation notice raised once when the
// application as a whole loses the foreground, and the application's own window.
//
// That window is a hidden top-level window of no size that owns every window of ours, so that
// none of them has a task-bar button: it carries the application's one task-bar entry, titled
// with the application's title, and is shown (without activation) only while one of our windows
// is shown. The system commands that reach it act on the whole application: minimize hides our
// windows and the entry, restore brings them back to the front, close asks the application to
// close. Activating it (a click on the entry) passes the activation to our window last active.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/application.h"
#include "desktop/services.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

class Win32Application final : public Application, private WindowBase {
 public:
  explicit Win32Application(HINSTANCE instance);
  ~Win32Application() override;
  Win32Application(const Win32Application&) = delete;
  Win32Application& operator=(const Win32Application&) = delete;

  void SetTitle(std::string_view title) override;
  std::string Title() const override { return title_; }
  void SetOnDeactivate(std::function<void()> handler) override {
    on_deactivate_ = std::move(handler);
  }
  void SetOnCloseRequest(std::function<void()> handler) override {
    on_close_request_ = std::move(handler);
  }
  bool Minimized() const override { return minimized_; }
  void Restore() override;
  void Run() override;
  void Terminate() override;

  // The close request's errors go to this error box.
  void SetErrorBox(MessageBoxes& boxes) { boxes_ = &boxes; }

  // The owner of every window of ours.
  using WindowBase::hwnd;

  // Called by our windows just before one of them shows or hides: the entry shows while one of
  // them is shown. It goes before the last window hides, so that the activation cannot fall on
  // it.
  void WindowShowing(HWND window, bool shown);

  // Called by a window hidden for a paste: the entry follows the windows shown a moment later.
  // Removing it waits for the window manager, and under X its work holds up the program taking
  // the paste.
  void SettleEntryLater();

  // Hides our shown windows and the entry; Restore shows them again.
  void Minimize();

  // Our window last active, if it is shown; else any shown window of ours; else null.
  HWND ActiveWindow() const;

  // Called by our windows on WM_ACTIVATEAPP. Every top-level window of ours gets it, so a
  // deactivation is noted once, and queued to `receiver` as a posted message: the handler in
  // progress (which may have caused it by hiding the popup) finishes first.
  void NoteActivateApp(bool active, HWND receiver);

  // The queued notice arrived: runs the deactivation handler.
  void RaiseDeactivate();

  // The message our windows receive the queued notice as.
  static constexpr UINT kDeactivateNotice = WM_APP + 1;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  std::vector<HWND> ShownWindows() const;
  void ShowEntry(bool shown);

  std::string title_;
  std::function<void()> on_deactivate_;
  std::function<void()> on_close_request_;
  MessageBoxes* boxes_ = nullptr;
  bool active_ = true;
  bool minimized_ = false;
  std::vector<HWND> hidden_by_minimize_;
};

}  // namespace kopino::desktop::win32

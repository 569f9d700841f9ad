// The application object: title, the message loop, and the deactivation notice raised once when
// the application as a whole loses the foreground.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "desktop/application.h"

namespace kopino::desktop::win32 {

class Win32Application final : public Application {
 public:
  void SetTitle(std::string_view title) override { title_ = title; }
  std::string Title() const override { return title_; }
  void SetOnDeactivate(std::function<void()> handler) override {
    on_deactivate_ = std::move(handler);
  }
  void Run() override;
  void Terminate() override;

  // Called by our windows on WM_ACTIVATEAPP. Every top-level window of ours gets it, so a
  // deactivation is noted once, and queued to `receiver` as a posted message: the handler in
  // progress (which may have caused it by hiding the popup) finishes first.
  void NoteActivateApp(bool active, HWND receiver);

  // The queued notice arrived: runs the deactivation handler.
  void RaiseDeactivate();

  // The message our windows receive the queued notice as.
  static constexpr UINT kDeactivateNotice = WM_APP + 1;

 private:
  std::string title_;
  std::function<void()> on_deactivate_;
  bool active_ = true;
};

}  // namespace kopino::desktop::win32

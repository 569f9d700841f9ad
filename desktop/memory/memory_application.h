// The in-memory application object: title, deactivation handler, and a Run that only
// delivers what is queued (the tests drive every event themselves).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "desktop/application.h"

namespace kopino::desktop::memory {

class MemoryDesktop;

class MemoryApplication final : public Application {
 public:
  explicit MemoryApplication(MemoryDesktop& desktop) : desktop_(desktop) {}

  void SetTitle(std::string_view title) override { title_ = title; }
  std::string Title() const override { return title_; }
  void SetOnDeactivate(std::function<void()> handler) override {
    on_deactivate_ = std::move(handler);
  }
  // Delivers the queued notices and returns.
  void Run() override;
  void Terminate() override { ++terminate_count_; }

  int RunCount() const { return run_count_; }
  bool Terminated() const { return terminate_count_ > 0; }
  int TerminateCount() const { return terminate_count_; }
  bool HasOnDeactivate() const { return static_cast<bool>(on_deactivate_); }

  // Runs the deactivation handler through the handler guard (nothing when none is set).
  void RaiseDeactivate();

 private:
  MemoryDesktop& desktop_;
  std::string title_;
  std::function<void()> on_deactivate_;
  int run_count_ = 0;
  int terminate_count_ = 0;
};

}  // namespace kopino::desktop::memory

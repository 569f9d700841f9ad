// The in-memory application object: title, deactivation and close handlers, the task-bar entry
// with minimize and restore, and a Run that only delivers what is queued (the tests drive every
// event themselves).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/application.h"
#include "desktop/types.h"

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
  void SetOnCloseRequest(std::function<void()> handler) override {
    on_close_request_ = std::move(handler);
  }
  void SetOnEndRequest(std::function<void()> handler) override {
    on_end_request_ = std::move(handler);
  }
  bool Minimized() const override { return minimized_; }
  void Restore() override;

  // The task bar's entries for this application: its title while one of its windows is shown.
  std::vector<std::string> TaskbarEntries() const;
  // The user minimizes the application (one of its windows, or its task-bar entry): its shown
  // windows hide, and with them the entry.
  void UserMinimizes();
  // The user closes the application from its task-bar entry: the close request, through the
  // handler guard.
  void UserClosesFromTaskbar();
  // The session asks the program to end (SIGTERM on Linux): the end request, through the
  // handler guard.
  void SessionEnds();

  // Delivers the queued notices, then runs the actions given to WhenRunning until one of them
  // ends the loop, and returns.
  void Run() override;
  void Terminate() override { ++terminate_count_; }

  int RunCount() const { return run_count_; }
  bool Terminated() const { return terminate_count_ > 0; }
  int TerminateCount() const { return terminate_count_; }
  bool HasOnDeactivate() const { return static_cast<bool>(on_deactivate_); }

  // Runs the deactivation handler through the handler guard (nothing when none is set).
  void RaiseDeactivate();

  // An action of the user or of other programs for the event loop to run, in order, once it
  // runs: how a test acts on a program whose start-up and end it does not drive itself.
  void WhenRunning(std::function<void()> action) { when_running_.push_back(std::move(action)); }

 private:
  MemoryDesktop& desktop_;
  std::string title_;
  std::function<void()> on_deactivate_;
  std::function<void()> on_close_request_;
  std::function<void()> on_end_request_;
  bool minimized_ = false;
  std::vector<WindowHandle> hidden_by_minimize_;
  std::deque<std::function<void()>> when_running_;
  int run_count_ = 0;
  int terminate_count_ = 0;
};

}  // namespace kopino::desktop::memory

/*
 * Plays the event loop and the task bar on top of the shared desktop's windows and queue. Handlers
 * the program has set run through Deliver, scripted actions through Nest. Minimizing records which
 * windows it hid, and Restore uses up that record.
 */
#include "tests/memory_desktop/memory_application.h"

#include <utility>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

void MemoryApplication::Run() {
  ++run_count_;
  desktop_.DeliverPosted();
  // Checked again after each action: an action may queue more, and one that terminates leaves the
  // rest unrun.
  while (!when_running_.empty() && !Terminated()) {
    auto action = std::move(when_running_.front());
    when_running_.pop_front();
    desktop_.Nest(action);
  }
}

void MemoryApplication::RaiseDeactivate() {
  if (!on_deactivate_) return;
  auto handler = on_deactivate_;  // the handler may rebind the event
  desktop_.Deliver(handler);
}

}  // namespace kopino::desktop::memory

namespace kopino::desktop::memory {

std::vector<std::string> MemoryApplication::TaskbarEntries() const {
  for (const MemoryWindow* window : desktop_.Windows()) {
    if (window->Visible()) return {title_};
  }
  return {};
}

void MemoryApplication::UserMinimizes() {
  desktop_.Nest([&] {
    if (minimized_) return;
    minimized_ = true;
    for (MemoryWindow* window : desktop_.Windows()) {
      if (!window->Visible()) continue;
      // Windows already hidden are not recorded, so Restore leaves them hidden.
      hidden_by_minimize_.push_back(window->Handle());
      window->Hide();
    }
  });
}

void MemoryApplication::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  MemoryWindow* front = nullptr;
  // The list is emptied before any window is shown; a handle whose window no longer exists is
  // skipped.
  for (WindowHandle handle : std::exchange(hidden_by_minimize_, {})) {
    MemoryWindow* window = desktop_.WindowOf(handle);
    if (window == nullptr) continue;
    window->Show();
    front = window;
  }
  // If A and then B were recorded and both remain, B ends up in front.
  if (front != nullptr) front->BringToFront();
}

void MemoryApplication::UserClosesFromTaskbar() {
  if (TaskbarEntries().empty()) throw DesktopMisuse{"the application has no task-bar entry"};
  if (on_close_request_) desktop_.Deliver(on_close_request_);
}

void MemoryApplication::SessionEnds() {
  if (on_end_request_) desktop_.Deliver(on_end_request_);
}

}  // namespace kopino::desktop::memory

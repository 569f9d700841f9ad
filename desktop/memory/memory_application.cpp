/*
 * Delivers posted notices, then runs the waiting actions in order until none is left or Terminate
 * has been called.
 */
#include "desktop/memory/memory_application.h"

#include "desktop/memory/memory_desktop.h"

namespace kopino::desktop::memory {

void MemoryApplication::Run() {
  ++run_count_;
  desktop_.DeliverPosted();
  while (!when_running_.empty() && !Terminated()) {
    // Taken off the queue before it runs, so a nested Run does not start it again.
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

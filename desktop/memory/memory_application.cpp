#include "desktop/memory/memory_application.h"

#include "desktop/memory/memory_desktop.h"

namespace kopino::desktop::memory {

void MemoryApplication::Run() {
  ++run_count_;
  desktop_.DeliverPosted();
}

void MemoryApplication::RaiseDeactivate() {
  if (!on_deactivate_) return;
  auto handler = on_deactivate_;  // the handler may rebind the event
  desktop_.Deliver(handler);
}

}  // namespace kopino::desktop::memory

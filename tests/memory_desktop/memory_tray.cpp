/*
 * Tracks living icons apart from shown ones, so that a shell restart can rebuild the second list
 * from the first.
 */
#include "tests/memory_desktop/memory_tray.h"

#include <algorithm>

#include "desktop/tray_icon.h"

namespace kopino::desktop::memory {

void MemoryTray::ShellRestarts() {
  shown_.clear();
  if (refusing_) return;
  shown_ = living_;
}

void MemoryTray::Add(MemoryTrayIcon& icon) {
  ++add_attempts_;
  // The refused attempt is already counted, but the icon enters neither list.
  if (refusing_) throw TrayIconRefusedError();
  living_.push_back(&icon);
  shown_.push_back(&icon);
}

void MemoryTray::Forget(MemoryTrayIcon& icon) {
  std::erase(living_, &icon);
  std::erase(shown_, &icon);
}

}  // namespace kopino::desktop::memory

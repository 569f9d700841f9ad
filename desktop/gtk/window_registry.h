// Our windows by handle, so that the services can deliver what the desktop tells a window
// (clipboard changes, hotkeys) to that window's handlers.
#pragma once

#include <map>

#include "desktop/types.h"
#include "desktop/window.h"

namespace kopino::desktop::gtk {

class WindowRegistry {
 public:
  void Add(WindowHandle handle, WindowMessages& messages) { windows_[handle] = &messages; }
  void Remove(WindowHandle handle) { windows_.erase(handle); }
  // Null for a window that is not ours or is gone.
  WindowMessages* Find(WindowHandle handle) const {
    const auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : it->second;
  }

 private:
  std::map<WindowHandle, WindowMessages*> windows_;
};

}  // namespace kopino::desktop::gtk

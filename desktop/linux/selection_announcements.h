// A clipboard whose changes the display system announces to every client that asks (XFixes on
// X11, data-control on Wayland): watching starts and stops those announcements, and each one
// runs the change handler from the main loop, our own writes' included, after the write has
// returned.
#pragma once

#include <functional>

namespace kopino::desktop::linux_desktop {

class SelectionAnnouncements {
 public:
  virtual ~SelectionAnnouncements() = default;
  virtual void WatchChanges(bool on) = 0;
  // `on_change` runs once for each change while watched.
  virtual void SetOnChange(std::function<void()> on_change) = 0;
};

}  // namespace kopino::desktop::linux_desktop

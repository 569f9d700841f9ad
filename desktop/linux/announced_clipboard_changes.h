// The clipboard's changes where the display system announces each one to every client that
// asks (XFixes on X11, data-control on Wayland): watching starts the announcements, and the
// first notification, for what the clipboard holds now, comes before Watch returns, as on
// Windows. The others come from the main loop, our own writes' after the write has returned.
#pragma once

#include <functional>

#include "desktop/linux/selection_announcements.h"
#include "desktop/services.h"

namespace kopino::desktop::linux_desktop {

class AnnouncedClipboardChanges final : public desktop::ClipboardChanges {
 public:
  // `announcements` is the display system's clipboard.
  AnnouncedClipboardChanges(linux_desktop::SelectionAnnouncements& announcements,
                            MessageBoxes& boxes);
  ~AnnouncedClipboardChanges() override;
  AnnouncedClipboardChanges(const AnnouncedClipboardChanges&) = delete;
  AnnouncedClipboardChanges& operator=(const AnnouncedClipboardChanges&) = delete;

  void Watch(WindowHandle window, std::function<void()> on_change) override;
  void StopWatching() override;

 private:
  void Notify();

  linux_desktop::SelectionAnnouncements& announcements_;
  MessageBoxes& boxes_;
  std::function<void()> on_change_;  // empty while not watching
};

}  // namespace kopino::desktop::linux_desktop

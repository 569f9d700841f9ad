/*
 * Passes clipboard announcements on to one handler at a time, with errors shown in the message
 * box; the announcements object must outlive this one.
 */
#include "desktop/linux/announced_clipboard_changes.h"

#include <utility>

#include "desktop/handler_guard.h"

namespace kopino::desktop::linux_desktop {

AnnouncedClipboardChanges::AnnouncedClipboardChanges(
    linux_desktop::SelectionAnnouncements& announcements, MessageBoxes& boxes)
    : announcements_(announcements), boxes_(boxes) {
  announcements_.SetOnChange([this] { Notify(); });
}

AnnouncedClipboardChanges::~AnnouncedClipboardChanges() {
  announcements_.WatchChanges(false);
  // The callback set in the constructor holds `this`, so it must go too.
  announcements_.SetOnChange({});
}

void AnnouncedClipboardChanges::Watch(WindowHandle, std::function<void()> on_change) {
  // The first handler stays until StopWatching; a further Watch changes nothing.
  if (on_change_) return;
  on_change_ = std::move(on_change);
  announcements_.WatchChanges(true);
  // The handler also runs once straight away, before any change is announced.
  Notify();
}

void AnnouncedClipboardChanges::StopWatching() {
  on_change_ = nullptr;
  announcements_.WatchChanges(false);
}

void AnnouncedClipboardChanges::Notify() {
  if (!on_change_) return;
  // A copy: the handler may stop watching, or watch anew, while it runs.
  const std::function<void()> handler = on_change_;
  RunGuarded(boxes_, handler);
}

}  // namespace kopino::desktop::linux_desktop

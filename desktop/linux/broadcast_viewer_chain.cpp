/*
 * Fans one source of changes out to a list of windows: the constructor installs NotifyMembers as
 * the source's handler, Join and Leave switch watching with the list, and both the join's own
 * notification and later changes go through Notify, which looks the window up at that moment.
 */
#include "desktop/linux/broadcast_viewer_chain.h"

#include <algorithm>

#include "desktop/handler_guard.h"

namespace kopino::desktop::linux_desktop {

BroadcastViewerChain::BroadcastViewerChain(ClipboardChanges& changes, FindWindow find,
                                           MessageBoxes& boxes)
    : changes_(changes), find_(std::move(find)), boxes_(boxes) {
  changes_.SetOnChange([this] { NotifyMembers(); });
}

BroadcastViewerChain::~BroadcastViewerChain() {
  // The handler captures this chain and `changes_` outlives it, so the handler is taken out before
  // the chain goes.
  changes_.WatchChanges(false);
  changes_.SetOnChange({});
}

WindowHandle BroadcastViewerChain::Join(WindowHandle self) {
  // A second join adds no second entry, so later changes still reach the window once, but it is
  // notified again.
  if (std::find(members_.begin(), members_.end(), self) == members_.end()) {
    members_.push_back(self);
  }
  changes_.WatchChanges(true);
  Notify(self);
  return kNoWindow;
}

void BroadcastViewerChain::Leave(WindowHandle self, WindowHandle) {
  std::erase(members_, self);
  if (members_.empty()) changes_.WatchChanges(false);
}

void BroadcastViewerChain::Notify(WindowHandle member) {
  if (WindowMessages* messages = find_(member)) {
    RunGuarded(
        boxes_, [&] { messages->WMDrawClipboard(); }, member);
  }
}

void BroadcastViewerChain::NotifyMembers() {
  // A copy: a member may leave, or another join, while it handles the change. One that has
  // left by its turn hears nothing.
  const std::vector<WindowHandle> members = members_;
  for (const WindowHandle member : members) {
    if (std::find(members_.begin(), members_.end(), member) != members_.end()) Notify(member);
  }
}

}  // namespace kopino::desktop::linux_desktop

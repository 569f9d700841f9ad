/*
 * Models a viewer chain whose links live in the viewers: only the first one is stored here.
 * Desktop notifications and pass-ons alike go through Send, which logs the message, looks up the
 * target and calls it inside desktop_.Nest. The receiving_ stack tells who is handling a
 * notification, and so who the sender of a pass-on is. Membership and reachability are separate,
 * so a window must be attached before its join can reach it.
 */
#include "tests/memory_desktop/memory_viewer_chain.h"

#include "tests/memory_desktop/fake_viewer.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

MemoryViewerChain::MemoryViewerChain(MemoryDesktop& desktop) : desktop_(desktop) {}
MemoryViewerChain::~MemoryViewerChain() = default;

WindowHandle MemoryViewerChain::Join(WindowHandle self) {
  const WindowHandle former = first_;
  first_ = self;
  // A set keeps a repeated join to one membership; first_ is then already `self`, so `former`
  // hands the caller itself.
  members_.insert(self);
  // The new member hears of the clipboard's content before the join returns.
  Send(kNoWindow, self, DrawClipboard());
  return former;
}

void MemoryViewerChain::Leave(WindowHandle self, WindowHandle next) {
  const bool member = members_.contains(self);
  leave_requests_.push_back({self, next, member});
  if (!member) return;
  members_.erase(self);
  if (first_ == self) first_ = next;
  // If `self` was first, `next` is notified directly; otherwise the message starts at the head and
  // the viewers must carry it on.
  if (first_ != kNoWindow) Send(kNoWindow, first_, ChangeCBChain(self, next));
}

void MemoryViewerChain::PassDrawClipboard(WindowHandle to) {
  Send(CurrentReceiver(), to, DrawClipboard());
}

void MemoryViewerChain::PassChangeCBChain(WindowHandle to, WindowHandle removed,
                                          WindowHandle next) {
  Send(CurrentReceiver(), to, ChangeCBChain(removed, next));
}

FakeViewer& MemoryViewerChain::AddOtherViewer() {
  const WindowHandle handle = desktop_.NewHandle();
  auto& viewer = *fakes_.emplace_back(std::make_unique<FakeViewer>(*this, handle));
  // Must precede the join, whose notification would otherwise be logged as undelivered and
  // dropped.
  Attach(handle, viewer);
  desktop_.Nest([&] { viewer.JoinChain(); });
  return viewer;
}

void MemoryViewerChain::DeliverDrawClipboard(WindowHandle to) {
  Send(kNoWindow, to, DrawClipboard());
}

std::vector<ChainMessage> MemoryViewerChain::PassedOnBy(WindowHandle from) const {
  std::vector<ChainMessage> passed;
  for (const auto& message : messages_) {
    if (message.from == from) passed.push_back(message);
  }
  return passed;
}

std::vector<ViewerNotification> MemoryViewerChain::ReceivedBy(WindowHandle to) const {
  std::vector<ViewerNotification> received;
  for (const auto& message : messages_) {
    if (message.to == to && message.delivered) received.push_back(message.notification);
  }
  return received;
}

void MemoryViewerChain::NotifyChange() {
  Send(kNoWindow, first_, DrawClipboard());
}

void MemoryViewerChain::Send(WindowHandle from, WindowHandle to,
                             const ViewerNotification& notification) {
  if (to == kNoWindow) return;
  const auto target = targets_.find(to);
  const bool alive = target != targets_.end();
  // Logged before delivery, so a send comes ahead of the pass-ons it causes.
  messages_.push_back({from, to, notification, alive});
  if (!alive) return;  // as a send to a destroyed window: nothing happens
  ViewerTarget& receiver = *target->second;
  receiving_.push_back(to);
  // Pops even when the handler throws, so CurrentReceiver does not go on naming a finished window.
  struct Done {
    std::vector<WindowHandle>& receiving;
    ~Done() { receiving.pop_back(); }
  } done{receiving_};
  desktop_.Nest([&] {
    if (notification.message == ViewerMessage::kDrawClipboard) {
      receiver.ReceiveDrawClipboard();
    } else {
      receiver.ReceiveChangeCBChain(notification.removed, notification.next);
    }
  });
}

WindowHandle MemoryViewerChain::CurrentReceiver() const {
  return receiving_.empty() ? kNoWindow : receiving_.back();
}

}  // namespace kopino::desktop::memory

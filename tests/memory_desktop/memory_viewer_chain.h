// The clipboard viewer chain as the desktop runs it: the desktop knows only the first viewer,
// each viewer keeps its successor and passes both notifications on itself. Every send is
// synchronous: the notification is handled (with everything it causes) before the send returns.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "tests/memory_desktop/viewer_target.h"
#include "desktop/services.h"

namespace kopino::desktop::memory {

class MemoryDesktop;
class FakeViewer;

enum class ViewerMessage { kDrawClipboard, kChangeCBChain };

// One notification with its parameters (both kNoWindow for a change notification).
struct ViewerNotification {
  ViewerMessage message = ViewerMessage::kDrawClipboard;
  WindowHandle removed = kNoWindow;
  WindowHandle next = kNoWindow;
  friend bool operator==(const ViewerNotification&, const ViewerNotification&) = default;
};
inline ViewerNotification DrawClipboard() {
  return {};
}
inline ViewerNotification ChangeCBChain(WindowHandle removed, WindowHandle next) {
  return {ViewerMessage::kChangeCBChain, removed, next};
}

// One send of a notification, in the order the sends began.
struct ChainMessage {
  WindowHandle from = kNoWindow;  // kNoWindow: the desktop itself
  WindowHandle to = kNoWindow;
  ViewerNotification notification;
  bool delivered = false;  // false when `to` no longer exists
  friend bool operator==(const ChainMessage&, const ChainMessage&) = default;
};

// A leave request, whether or not it changed anything.
struct LeaveRequest {
  WindowHandle self = kNoWindow;
  WindowHandle next = kNoWindow;
  bool was_member = false;
  friend bool operator==(const LeaveRequest&, const LeaveRequest&) = default;
};

class MemoryViewerChain final : public ViewerChain {
 public:
  explicit MemoryViewerChain(MemoryDesktop& desktop);
  ~MemoryViewerChain() override;

  // Join delivers the join's change notification to `self` before it returns. Joining twice
  // without leaving makes `self` its own successor, as on the real desktop.
  WindowHandle Join(WindowHandle self) override;
  // Takes `self` out when it is a member: when it is the first viewer `next` becomes first;
  // then the (new) first viewer is sent the chain change notification (self, next).
  void Leave(WindowHandle self, WindowHandle next) override;
  // From the window whose notification is being handled; a dead or empty target is a no-op.
  void PassDrawClipboard(WindowHandle to) override;
  void PassChangeCBChain(WindowHandle to, WindowHandle removed, WindowHandle next) override;

  // Another program's viewer, joined at once (it becomes the first viewer and, like any
  // member, receives the join notification and passes it on). Lives as long as the desktop.
  FakeViewer& AddOtherViewer();

  WindowHandle FirstViewer() const { return first_; }
  bool IsMember(WindowHandle window) const { return members_.contains(window); }

  // The desktop sends `to` a change notification, as after a clipboard change. For hooks that
  // make a notification arrive at one of our windows at a chosen moment.
  void DeliverDrawClipboard(WindowHandle to);

  // Every notification sent so far, by the desktop and by every viewer.
  const std::vector<ChainMessage>& Messages() const { return messages_; }
  // The notifications `from` passed on (our windows' pass-ons, typically).
  std::vector<ChainMessage> PassedOnBy(WindowHandle from) const;
  std::vector<ViewerNotification> ReceivedBy(WindowHandle to) const;
  const std::vector<LeaveRequest>& LeaveRequests() const { return leave_requests_; }
  void ClearLog() { messages_.clear(), leave_requests_.clear(); }

  // Used by the in-memory desktop: sends to the first viewer after a clipboard change, and
  // keeps track of the windows and viewers that notifications can reach.
  void NotifyChange();
  void Attach(WindowHandle window, ViewerTarget& target) { targets_[window] = &target; }
  void Detach(WindowHandle window) { targets_.erase(window); }
  void Send(WindowHandle from, WindowHandle to, const ViewerNotification& notification);

 private:
  WindowHandle CurrentReceiver() const;

  MemoryDesktop& desktop_;
  WindowHandle first_ = kNoWindow;
  std::set<WindowHandle> members_;
  std::map<WindowHandle, ViewerTarget*> targets_;
  std::vector<WindowHandle> receiving_;  // windows handling a notification, innermost last
  std::vector<std::unique_ptr<FakeViewer>> fakes_;
  std::vector<ChainMessage> messages_;
  std::vector<LeaveRequest> leave_requests_;
};

}  // namespace kopino::desktop::memory

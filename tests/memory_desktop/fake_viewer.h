// Another program's clipboard viewer: joins like a well-behaved program, keeps its successor,
// records what it receives and passes both notifications on. Tests script it with actions that
// run inside its handling of a notification, before it passes the notification on, so that
// notifications can arrive while one of our pass-ons waits.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "tests/memory_desktop/memory_viewer_chain.h"
#include "tests/memory_desktop/viewer_target.h"

namespace kopino::desktop::memory {

class FakeViewer final : public ViewerTarget {
 public:
  FakeViewer(MemoryViewerChain& chain, WindowHandle handle) : chain_(chain), handle_(handle) {}

  WindowHandle Handle() const { return handle_; }
  WindowHandle Next() const { return next_; }
  bool IsMember() const { return chain_.IsMember(handle_); }

  void JoinChain();   // becomes the first viewer, keeping the former first as its successor
  void LeaveChain();  // asks the desktop to take it out, naming its successor

  // Runs `action` once, at the start of the next notification of that kind, before passing
  // it on. Several actions run at successive notifications, in order.
  void OnNextDrawClipboard(std::function<void()> action);
  void OnNextChangeCBChain(std::function<void()> action);
  // A badly behaved viewer keeps notifications to itself.
  void SetPassesOn(bool passes_on) { passes_on_ = passes_on; }

  const std::vector<ViewerNotification>& Received() const { return received_; }
  int DrawClipboardsReceived() const;
  void ClearReceived() { received_.clear(); }

  void ReceiveDrawClipboard() override;
  void ReceiveChangeCBChain(WindowHandle removed, WindowHandle next) override;

 private:
  MemoryViewerChain& chain_;
  WindowHandle handle_;
  WindowHandle next_ = kNoWindow;
  bool passes_on_ = true;
  std::deque<std::function<void()>> on_draw_;
  std::deque<std::function<void()>> on_chain_change_;
  std::vector<ViewerNotification> received_;
};

}  // namespace kopino::desktop::memory

/*
 * Each notification is logged first, then runs at most one scripted action, and only then goes to
 * the successor, so an action can still change next_ or passes_on_ for the notification being
 * handled.
 */
#include "tests/memory_desktop/fake_viewer.h"

#include <algorithm>

namespace kopino::desktop::memory {

void FakeViewer::JoinChain() {
  next_ = chain_.Join(handle_);
}

void FakeViewer::LeaveChain() {
  chain_.Leave(handle_, next_);
}

void FakeViewer::OnNextDrawClipboard(std::function<void()> action) {
  on_draw_.push_back(std::move(action));
}

void FakeViewer::OnNextChangeCBChain(std::function<void()> action) {
  on_chain_change_.push_back(std::move(action));
}

int FakeViewer::DrawClipboardsReceived() const {
  return static_cast<int>(std::count(received_.begin(), received_.end(), DrawClipboard()));
}

void FakeViewer::ReceiveDrawClipboard() {
  received_.push_back(DrawClipboard());
  if (!on_draw_.empty()) {
    // Taken off the queue before it runs, so a notification arriving during the action gets the
    // following action, not this one again.
    auto action = std::move(on_draw_.front());
    on_draw_.pop_front();
    action();
  }
  if (passes_on_) chain_.Send(handle_, next_, DrawClipboard());
}

void FakeViewer::ReceiveChangeCBChain(WindowHandle removed, WindowHandle next) {
  received_.push_back(ChangeCBChain(removed, next));
  if (!on_chain_change_.empty()) {
    auto action = std::move(on_chain_change_.front());
    on_chain_change_.pop_front();
    action();
  }
  // The well-known rule every viewer follows: take the successor's successor, or pass it on.
  if (removed == next_) {
    // With successor B, a removal of B naming C makes C the successor and ends here, whatever
    // passes_on_ says.
    next_ = next;
  } else if (passes_on_) {
    chain_.Send(handle_, next_, ChangeCBChain(removed, next));
  }
}

}  // namespace kopino::desktop::memory

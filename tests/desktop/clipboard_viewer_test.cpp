// Kopino's membership of Windows' clipboard viewer chain (desktop/win32/clipboard_viewer.h):
// joining and leaving, chain changes, and passing each notification on, on a chain kept in
// memory. (Windows' own side of the chain is checked under Wine by the desktop contract.)
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "desktop/errors.h"
#include "desktop/win32/clipboard_viewer.h"

namespace kopino::desktop::win32 {
namespace {

// One notification sent to a viewer.
struct Sent {
  WindowHandle to = kNoWindow;
  bool chain_change = false;
  WindowHandle removed = kNoWindow;
  WindowHandle next = kNoWindow;
  friend bool operator==(const Sent&, const Sent&) = default;
};

// The chain as Windows keeps it: it knows only the first viewer, and a send within one thread
// is a call, so every notification is handled before the send returns.
class MemoryChain final : public ViewerChain {
 public:
  WindowHandle Join(WindowHandle self, ViewerMessages& messages) override {
    const WindowHandle former = first_;
    first_ = self;
    members_[self] = &messages;
    messages.WMDrawClipboard();  // before Join returns, as SetClipboardViewer does
    return former;
  }
  void Leave(WindowHandle self, WindowHandle next) override {
    leaves.push_back({self, true, self, next});
    if (members_.erase(self) == 0) return;
    if (first_ == self) first_ = next;
    SendChangeCBChain(first_, self, next);
  }
  // Ours: logged.
  void PassDrawClipboard(WindowHandle to) override {
    passed_by_us.push_back({to});
    SendDrawClipboard(to);
  }
  void PassChangeCBChain(WindowHandle to, WindowHandle removed, WindowHandle next) override {
    passed_by_us.push_back({to, true, removed, next});
    SendChangeCBChain(to, removed, next);
  }

  // A program changes the clipboard: the first viewer is told.
  void Copy() { SendDrawClipboard(first_); }

  void SendDrawClipboard(WindowHandle to) {
    if (ViewerMessages* member = Member(to)) member->WMDrawClipboard();
  }
  void SendChangeCBChain(WindowHandle to, WindowHandle removed, WindowHandle next) {
    if (ViewerMessages* member = Member(to)) member->WMChangeCBChain(removed, next);
  }

  WindowHandle First() const { return first_; }
  bool IsMember(WindowHandle window) const { return members_.contains(window); }

  std::vector<Sent> passed_by_us;
  std::vector<Sent> leaves;  // (self, next) of each leave request

 private:
  ViewerMessages* Member(WindowHandle window) const {
    const auto found = members_.find(window);
    return found == members_.end() ? nullptr : found->second;
  }

  WindowHandle first_ = kNoWindow;
  std::map<WindowHandle, ViewerMessages*> members_;
};

// Another program's viewer: keeps its successor and passes both notifications on, as every
// well-behaved viewer does. `on_next_change` runs inside its next change notification, before
// it passes that on.
class OtherViewer final : public ViewerMessages {
 public:
  OtherViewer(MemoryChain& chain, WindowHandle handle) : chain_(chain), handle_(handle) {}

  WindowHandle Handle() const { return handle_; }
  WindowHandle Next() const { return next_; }
  void JoinChain() { next_ = chain_.Join(handle_, *this); }
  void LeaveChain() { chain_.Leave(handle_, next_); }

  void WMDrawClipboard() override {
    ++changes;
    if (on_next_change) std::exchange(on_next_change, nullptr)();
    chain_.SendDrawClipboard(next_);
  }
  void WMChangeCBChain(WindowHandle removed, WindowHandle next) override {
    if (removed == next_) {
      next_ = next;
    } else {
      chain_.SendChangeCBChain(next_, removed, next);
    }
  }

  int changes = 0;
  std::function<void()> on_next_change;

 private:
  MemoryChain& chain_;
  WindowHandle handle_;
  WindowHandle next_ = kNoWindow;
};

// Only the error box is used.
class LoggedBoxes final : public MessageBoxes {
 public:
  void ShowMessage(std::string_view, WindowHandle) override {}
  void ShowError(std::string_view message, WindowHandle) override {
    errors.emplace_back(message);
    if (on_error) on_error();
  }
  bool Confirm(std::string_view, std::string_view) override { return false; }

  std::vector<std::string> errors;
  std::function<void()> on_error;
};

constexpr WindowHandle kSelf = 0x100;

class ClipboardViewerTest : public ::testing::Test {
 protected:
  void Watch() {
    viewer.Watch(kSelf, [this] {
      ++changes;
      if (on_change) on_change();
    });
  }
  // Another program's viewer joins first, then we join in front of it. Its count starts at 0.
  OtherViewer& StartWithViewerBehind() {
    OtherViewer& behind = AddOtherViewer();
    Watch();
    behind.changes = 0;
    return behind;
  }
  OtherViewer& AddOtherViewer() {
    OtherViewer& other = others_.emplace_back(chain, 0x200 + 0x10 * others_.size());
    other.JoinChain();
    return other;
  }

  MemoryChain chain;
  LoggedBoxes boxes;
  ClipboardViewer viewer{chain, boxes};
  int changes = 0;
  std::function<void()> on_change;

 private:
  std::deque<OtherViewer> others_;
};

TEST_F(ClipboardViewerTest, JoiningNotifiesUsAndKeepsTheFormerFirstViewerAsOurSuccessor) {
  OtherViewer& behind = StartWithViewerBehind();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(chain.First(), kSelf);
  EXPECT_EQ(viewer.NextViewer(), behind.Handle());
  // The join's notification came before Join returned and went nowhere.
  EXPECT_TRUE(chain.passed_by_us.empty());
}

TEST_F(ClipboardViewerTest, ResumeTakesTheFirstPlaceAgainInFrontOfTheSameSuccessor) {
  OtherViewer& behind = StartWithViewerBehind();
  chain.Copy();
  viewer.StopWatching();
  EXPECT_FALSE(chain.IsMember(kSelf));
  chain.Copy();
  chain.Copy();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(behind.changes, 3);  // the others' chain went on without us

  Watch();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(viewer.NextViewer(), behind.Handle());
}

TEST_F(ClipboardViewerTest, ResumeSendsNothingToASuccessorThatLeftMeanwhile) {
  OtherViewer& gone = StartWithViewerBehind();
  viewer.StopWatching();
  gone.LeaveChain();
  gone.changes = 0;
  chain.passed_by_us.clear();
  Watch();
  EXPECT_EQ(gone.changes, 0);
  EXPECT_TRUE(chain.passed_by_us.empty());
  EXPECT_EQ(viewer.NextViewer(), kNoWindow);
}

// Chain: we, then `a`, then `b`.
class ChainChangeTest : public ClipboardViewerTest {
 protected:
  ChainChangeTest() : b(AddOtherViewer()), a(AddOtherViewer()) {
    Watch();
    chain.passed_by_us.clear();
    changes = 0;
    a.changes = 0;
    b.changes = 0;
  }
  OtherViewer& b;
  OtherViewer& a;
};

TEST_F(ChainChangeTest, OurSuccessorLeavingIsTakenInAndNotPassedOn) {
  a.LeaveChain();  // the desktop tells us, the first viewer: (a, b)
  EXPECT_EQ(viewer.NextViewer(), b.Handle());
  EXPECT_TRUE(chain.passed_by_us.empty());

  chain.Copy();
  EXPECT_EQ(b.changes, 1);
  EXPECT_EQ(a.changes, 0);
}

TEST_F(ChainChangeTest, AnotherViewerLeavingIsPassedOnUnchanged) {
  b.LeaveChain();  // the desktop tells us: (b, none)
  EXPECT_EQ(viewer.NextViewer(), a.Handle());
  EXPECT_EQ(chain.passed_by_us, (std::vector<Sent>{{a.Handle(), true, b.Handle(), kNoWindow}}));
  EXPECT_EQ(a.Next(), kNoWindow);
}

TEST_F(ChainChangeTest, ChainChangeWhileThePassOnWaitsCountsFromTheNextNotification) {
  // While `a` handles our pass-on, it leaves the chain; we hear of it inside our own send.
  a.on_next_change = [&] { a.LeaveChain(); };
  chain.Copy();
  EXPECT_EQ(viewer.NextViewer(), b.Handle());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(chain.passed_by_us, std::vector<Sent>{{a.Handle()}});  // the one notification, once

  chain.Copy();
  EXPECT_EQ(a.changes, 1);
  EXPECT_EQ(b.changes, 2);  // the first through `a`, the second from us
}

TEST_F(ClipboardViewerTest, LastInTheChainSendsNothingOn) {
  Watch();
  EXPECT_EQ(viewer.NextViewer(), kNoWindow);
  chain.Copy();
  viewer.WMChangeCBChain(0x999, 0x777);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(chain.passed_by_us.empty());
}

TEST_F(ClipboardViewerTest, LeaveNamesOurSuccessor) {
  OtherViewer& behind = StartWithViewerBehind();
  viewer.StopWatching();
  EXPECT_EQ(chain.First(), behind.Handle());
  EXPECT_EQ(chain.leaves.back().next, behind.Handle());
  chain.Copy();
  EXPECT_EQ(changes, 1);
}

// Stop and resume can meet under an open box: a second join or a leave without membership asks
// nothing of the desktop, so the chain never gets us twice and never loops back to us.
TEST_F(ClipboardViewerTest, JoinAndLeaveKeepOneMembership) {
  OtherViewer& behind = StartWithViewerBehind();

  Watch();
  EXPECT_EQ(viewer.NextViewer(), behind.Handle());
  chain.Copy();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(behind.changes, 1);

  viewer.StopWatching();
  viewer.StopWatching();
  EXPECT_EQ(chain.leaves.size(), 1u);
  EXPECT_EQ(chain.First(), behind.Handle());
}

TEST_F(ClipboardViewerTest, ANotificationIsNeverPassedBackToUs) {
  chain.Join(kSelf, viewer);  // a membership the viewer does not know of
  Watch();                    // the desktop names us as our own successor
  EXPECT_EQ(viewer.NextViewer(), kNoWindow);
  chain.Copy();
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(chain.passed_by_us.empty());
}

TEST_F(ClipboardViewerTest, TheNotificationOfOurOwnWriteIsPassedOnToo) {
  OtherViewer& behind = StartWithViewerBehind();
  bool written = false;
  on_change = [&] {
    if (!std::exchange(written, true)) chain.Copy();  // our write, announced inside
  };
  chain.Copy();
  EXPECT_EQ(changes, 3);  // the join's, the copy's, our write's
  EXPECT_EQ(behind.changes, 2);
}

struct FailureCase {
  const char* name;
  std::function<void()> fail;
  std::string error_box;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class HandlerFailureTest : public ClipboardViewerTest,
                           public ::testing::WithParamInterface<FailureCase> {};

// The program that copied waits for its notification, and so do the viewers behind us, until it
// has been passed on: the error box comes after that.
TEST_P(HandlerFailureTest, IsShownOnlyOnceTheNotificationIsPassedOn) {
  OtherViewer& behind = StartWithViewerBehind();
  on_change = GetParam().fail;
  int passed_on_before_the_box = -1;
  boxes.on_error = [&] { passed_on_before_the_box = behind.changes; };

  chain.Copy();

  EXPECT_EQ(passed_on_before_the_box, 1);
  EXPECT_EQ(boxes.errors, std::vector<std::string>{GetParam().error_box});
  EXPECT_EQ(behind.changes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HandlerFailureTest,
    ::testing::Values(FailureCase{"ClipboardHeldOpen", [] { throw ClipboardError(); },
                                  std::string(kClipboardOpenFailed)},
                      FailureCase{"EvaluatorThrows",
                                  [] { throw std::overflow_error("浮動小数点数のオーバーフロー"); },
                                  "浮動小数点数のオーバーフロー"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop::win32

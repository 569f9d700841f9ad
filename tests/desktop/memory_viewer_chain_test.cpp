/*
 * Checks the old style of clipboard notification, in which each viewer must hand every message to
 * the next one itself. A viewer joins at the front and keeps the handle of its successor; copies
 * then travel from window to window as nested calls. The tests mix a window of ours with simulated
 * foreign viewers and compare event logs, the chain's message log and the stored successors.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {
namespace {

// One of our windows in the chain, behaving as every well-behaved viewer does and logging what
// it handles, so that the order of delivery is visible.
class OurViewer : public WindowMessages {
 public:
  explicit OurViewer(MemoryDesktop& desktop)
      : desktop_(desktop), window_(desktop.NewWindow(WindowSpec{}, *this)) {}

  WindowHandle Handle() const { return window_->Handle(); }
  // The join notification arrives before Join returns, so next still has its old value while it is
  // handled. On a first join that is kNoWindow, and the notification is passed to nobody.
  void Join() { next = desktop_.viewer_chain().Join(Handle()); }
  // Leave does not reset next, so a later call still hands over the former successor.
  void Leave() { desktop_.viewer_chain().Leave(Handle(), next); }
  void Destroy() { window_.reset(); }

  void WMDrawClipboard() override {
    events.push_back("draw " + desktop_.clipboard().ReadText().value_or(""));
    // This returns only after the rest of the chain has handled the message. Anything that happens
    // there, such as another copy or a viewer leaving, is logged between "draw" and "passed".
    desktop_.viewer_chain().PassDrawClipboard(next);
    events.push_back("passed");
  }
  void WMChangeCBChain(WindowHandle removed, WindowHandle successor) override {
    events.push_back("chain change");
    // If our own successor is leaving, we take over its successor and the message ends here.
    // Otherwise the viewer to be relinked is further along, so the message must go on.
    if (removed == next) {
      next = successor;
    } else {
      desktop_.viewer_chain().PassChangeCBChain(next, removed, successor);
    }
  }

  WindowHandle next = kNoWindow;
  std::vector<std::string> events;

 private:
  MemoryDesktop& desktop_;
  std::unique_ptr<Window> window_;
};

class MemoryViewerChainTest : public testing::Test {
 protected:
  MemoryDesktop desktop;
  MemoryViewerChain& chain = desktop.viewer_chain();
  OurViewer us{desktop};
};

TEST_F(MemoryViewerChainTest, JoinDeliversTheJoinNotificationBeforeItReturns) {
  desktop.clipboard().OtherProgramCopies("at start");
  us.Join();
  us.events.push_back("join returned");
  EXPECT_EQ(us.events, (std::vector<std::string>{"draw at start", "passed", "join returned"}));
  EXPECT_EQ(chain.FirstViewer(), us.Handle());
}

TEST_F(MemoryViewerChainTest, OurOwnWriteNotifiesUsBeforeWriteTextReturns) {
  FakeViewer& other = chain.AddOtherViewer();
  us.Join();
  us.events.clear();
  // The other viewer was notified when it joined, and that must not count towards the write.
  other.ClearReceived();

  desktop.clipboard().WriteText("mine");
  us.events.push_back("write returned");

  EXPECT_EQ(us.events, (std::vector<std::string>{"draw mine", "passed", "write returned"}));
  EXPECT_EQ(other.Received(), std::vector{DrawClipboard()});
}

// Each new member goes to the front, so the order is us, newer, older. The expected log shows one
// hop per link, starting with the desktop's own message, whose sender is kNoWindow.
TEST_F(MemoryViewerChainTest, NotificationsTravelTheChainInOrder) {
  FakeViewer& older = chain.AddOtherViewer();
  FakeViewer& newer = chain.AddOtherViewer();
  us.Join();
  ASSERT_EQ(us.next, newer.Handle());
  ASSERT_EQ(newer.Next(), older.Handle());
  chain.ClearLog();

  desktop.clipboard().OtherProgramCopies("x");

  EXPECT_EQ(chain.Messages(), (std::vector<ChainMessage>{
                                  {kNoWindow, us.Handle(), DrawClipboard(), true},
                                  {us.Handle(), newer.Handle(), DrawClipboard(), true},
                                  {newer.Handle(), older.Handle(), DrawClipboard(), true},
                              }));
  EXPECT_EQ(older.DrawClipboardsReceived(), 2) << "its own join, then the copy";
}

// The other viewer copies again while it handles "first". That copy starts at the front, so we
// draw "second" inside our first pass-on, and the two "passed" entries follow as the calls unwind.
TEST_F(MemoryViewerChainTest, ACopyWhileOurPassOnWaitsReachesUsBeforeThePassOnReturns) {
  FakeViewer& other = chain.AddOtherViewer();
  us.Join();
  us.events.clear();
  other.OnNextDrawClipboard([&] { desktop.clipboard().OtherProgramCopies("second"); });

  desktop.clipboard().OtherProgramCopies("first");

  EXPECT_EQ(us.events, (std::vector<std::string>{"draw first", "draw second", "passed", "passed"}));
  EXPECT_EQ(desktop.clipboard().Text(), "second");
}

// The viewer leaves while it handles our message, so the chain change reaches us inside our own
// pass-on and next already names the older viewer when that call returns. The second copy proves
// that the new link works.
TEST_F(MemoryViewerChainTest, AViewerLeavingWhileOurPassOnWaitsGivesUsItsSuccessor) {
  FakeViewer& older = chain.AddOtherViewer();
  FakeViewer& leaving = chain.AddOtherViewer();
  us.Join();
  us.events.clear();
  leaving.OnNextDrawClipboard([&] { leaving.LeaveChain(); });

  desktop.clipboard().OtherProgramCopies("x");

  EXPECT_EQ(us.events, (std::vector<std::string>{"draw x", "chain change", "passed"}));
  EXPECT_EQ(us.next, older.Handle());
  EXPECT_FALSE(leaving.IsMember());

  leaving.ClearReceived();
  older.ClearReceived();
  desktop.clipboard().OtherProgramCopies("y");
  EXPECT_TRUE(leaving.Received().empty());
  EXPECT_EQ(older.Received(), std::vector{DrawClipboard()});
}

// Every request is recorded with the successor it named and whether it had an effect. Only the
// middle one does; the last still names the other viewer, because next keeps its value after
// leaving.
TEST_F(MemoryViewerChainTest, LeaveChangesNothingForANonMember) {
  FakeViewer& other = chain.AddOtherViewer();
  other.ClearReceived();
  chain.ClearLog();

  us.Leave();  // never joined
  us.Join();
  us.Leave();
  const auto messages_after_real_leave = chain.Messages().size();
  us.Leave();  // left already

  EXPECT_EQ(chain.Messages().size(), messages_after_real_leave);
  EXPECT_EQ(chain.FirstViewer(), other.Handle()) << "the leaving first viewer's successor";
  EXPECT_EQ(chain.LeaveRequests(),
            (std::vector<LeaveRequest>{{us.Handle(), kNoWindow, false},
                                       {us.Handle(), other.Handle(), true},
                                       {us.Handle(), other.Handle(), false}}));
  other.ClearReceived();
  us.events.clear();
  desktop.clipboard().OtherProgramCopies("after");
  EXPECT_TRUE(us.events.empty());
  EXPECT_EQ(other.Received(), std::vector{DrawClipboard()});
}

TEST_F(MemoryViewerChainTest, APassOnToADestroyedWindowIsLost) {
  us.Join();
  FakeViewer& other = chain.AddOtherViewer();  // passes on to us
  us.Destroy();                                // without leaving, like a crashed program
  chain.ClearLog();

  desktop.clipboard().OtherProgramCopies("x");

  // The other viewer still holds our old handle, so its message is sent but marked as not
  // delivered.
  EXPECT_EQ(chain.PassedOnBy(other.Handle()).at(0).delivered, false);
}

TEST_F(MemoryViewerChainTest, JoiningTwiceWithoutLeavingLoopsTheChain) {
  us.Join();
  us.Join();  // now its own successor
  // The second Join returns the viewer that was first, which is this same window. Each
  // notification would now be passed to ourselves without end, and the in-memory desktop reports
  // that as DesktopMisuse.
  ASSERT_EQ(us.next, us.Handle());
  EXPECT_THROW(desktop.clipboard().OtherProgramCopies("x"), DesktopMisuse);
}

}  // namespace
}  // namespace kopino::desktop::memory

// The watcher's membership of the clipboard viewer chain: join, leave, chain changes and
// passing notifications on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "watcher_fixture.h"

namespace kopino::clip {
namespace {

using Texts = std::vector<std::string>;
using desktop::kNoWindow;
using desktop::memory::ChainMessage;
using desktop::memory::ChangeCBChain;
using desktop::memory::ViewerNotification;

std::vector<ViewerNotification> Notifications(const std::vector<ChainMessage>& messages) {
  std::vector<ViewerNotification> notifications;
  for (const ChainMessage& message : messages) notifications.push_back(message.notification);
  return notifications;
}

TEST_F(WatcherTest, JoinCapturesWhatIsOnTheClipboard) {
  Copy("there before");
  FakeViewer& behind = StartWithViewerBehind();
  EXPECT_EQ(Entries(), Texts{"there before"});
  EXPECT_EQ(watcher.NextViewer(), behind.Handle());
  // The join's notification came before Join returned and went nowhere.
  EXPECT_EQ(behind.DrawClipboardsReceived(), 0);
}

TEST_F(WatcherTest, ResumeCapturesOnlyTheLastTextCopiedWhileStopped) {
  FakeViewer& behind = StartWithViewerBehind();
  Copy("a");
  watcher.Leave(Self());
  EXPECT_FALSE(chain.IsMember(Self()));
  Copy("x");
  Copy("y");
  EXPECT_EQ(Entries(), Texts{"a"});
  EXPECT_EQ(behind.DrawClipboardsReceived(), 3);  // the others' chain went on without us

  watcher.Join(Self());
  EXPECT_EQ(Entries(), (Texts{"y", "a"}));
  EXPECT_EQ(watcher.LastText(), "y");
  EXPECT_EQ(watcher.NextViewer(), behind.Handle());
}

TEST_F(WatcherTest, ResumeSendsNothingToASuccessorThatLeftMeanwhile) {
  FakeViewer& gone = StartWithViewerBehind();
  watcher.Leave(Self());
  gone.LeaveChain();
  gone.ClearReceived();
  watcher.Join(Self());
  EXPECT_EQ(gone.DrawClipboardsReceived(), 0);
  EXPECT_EQ(watcher.NextViewer(), kNoWindow);
}

// Chain: we, then `a`, then `b`.
class ChainChangeTest : public WatcherTest {
 protected:
  ChainChangeTest() : b(chain.AddOtherViewer()), a(chain.AddOtherViewer()) {
    watcher.Join(Self());
    chain.ClearLog();
    a.ClearReceived();
    b.ClearReceived();
  }
  FakeViewer& b;
  FakeViewer& a;
};

TEST_F(ChainChangeTest, OurSuccessorLeavingIsTakenInAndNotPassedOn) {
  a.LeaveChain();  // the desktop tells us, the first viewer: (a, b)
  EXPECT_EQ(watcher.NextViewer(), b.Handle());
  EXPECT_TRUE(chain.PassedOnBy(Self()).empty());

  Copy("x");
  EXPECT_EQ(b.DrawClipboardsReceived(), 1);
  EXPECT_EQ(a.DrawClipboardsReceived(), 0);
}

TEST_F(ChainChangeTest, AnotherViewerLeavingIsPassedOnUnchanged) {
  b.LeaveChain();  // the desktop tells us: (b, none)
  EXPECT_EQ(watcher.NextViewer(), a.Handle());
  EXPECT_EQ(Notifications(chain.PassedOnBy(Self())),
            std::vector<ViewerNotification>{ChangeCBChain(b.Handle(), kNoWindow)});
  EXPECT_EQ(a.Next(), kNoWindow);
}

TEST_F(ChainChangeTest, ChainChangeWhileThePassOnWaitsCountsFromTheNextNotification) {
  // While `a` handles our pass-on, it leaves the chain; we hear of it inside our own send.
  a.OnNextDrawClipboard([&] { a.LeaveChain(); });
  Copy("x");
  EXPECT_EQ(watcher.NextViewer(), b.Handle());
  EXPECT_EQ(Entries(), Texts{"x"});
  EXPECT_EQ(chain.PassedOnBy(Self()).size(), 1u);  // the one notification, sent once

  Copy("y");
  EXPECT_EQ(a.DrawClipboardsReceived(), 1);
  EXPECT_EQ(b.DrawClipboardsReceived(), 2);  // x through `a`, y from us
}

TEST_F(WatcherTest, LastInTheChainSendsNothingOn) {
  watcher.Join(Self());
  EXPECT_EQ(watcher.NextViewer(), kNoWindow);
  Copy("a");
  watcher.WMChangeCBChain(0x999, 0x777);
  EXPECT_EQ(Entries(), Texts{"a"});
  EXPECT_TRUE(chain.PassedOnBy(Self()).empty());
}

TEST_F(WatcherTest, LeaveNamesOurSuccessor) {
  FakeViewer& behind = StartWithViewerBehind();
  watcher.Leave(Self());
  EXPECT_EQ(chain.FirstViewer(), behind.Handle());
  EXPECT_EQ(chain.LeaveRequests().back().next, behind.Handle());
  Copy("after");
  EXPECT_TRUE(Entries().empty());
}

// Stop and resume can meet under an open box: a second join or a leave without membership asks
// nothing of the desktop, so the chain never gets us twice and never loops back to us.
TEST_F(WatcherTest, JoinAndLeaveKeepOneMembership) {
  FakeViewer& behind = StartWithViewerBehind();

  watcher.Join(Self());
  EXPECT_EQ(watcher.NextViewer(), behind.Handle());
  Copy("x");
  EXPECT_EQ(Entries(), Texts{"x"});
  EXPECT_EQ(behind.DrawClipboardsReceived(), 1);

  watcher.Leave(Self());
  watcher.Leave(Self());
  EXPECT_EQ(chain.LeaveRequests().size(), 1u);
  EXPECT_EQ(chain.FirstViewer(), behind.Handle());
}

TEST_F(WatcherTest, ANotificationIsNeverPassedBackToUs) {
  chain.Join(Self());    // a membership the watcher does not know of
  watcher.Join(Self());  // the desktop names us as our own successor
  EXPECT_EQ(watcher.NextViewer(), kNoWindow);
  Copy("x");
  EXPECT_EQ(Entries(), Texts{"x"});
  EXPECT_TRUE(chain.PassedOnBy(Self()).empty());
}

}  // namespace
}  // namespace kopino::clip

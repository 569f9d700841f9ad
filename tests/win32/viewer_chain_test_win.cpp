// The clipboard viewer chain: two of our windows in one chain, a notification that arrives
// while one is being passed on, a chain change, and a hung next viewer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/win32/handles_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::ForeignWindow;
using testing::PumpFor;
using testing::PumpUntil;
using testing::Thread;

// A viewer that behaves the way every member of the chain must: record, pass on, and keep its
// successor up to date.
class Viewer : public WindowMessages {
 public:
  Viewer(Desktop& desktop, const char* name)
      : desktop_(desktop), window_(desktop.NewWindow(testing::NamedWindow(name), *this)) {}
  ~Viewer() override { Leave(); }

  WindowHandle handle() const { return window_->Handle(); }
  void Join() {
    next = desktop_.viewer_chain().Join(handle());
    joined_ = true;
  }
  void Leave() {
    if (joined_) desktop_.viewer_chain().Leave(handle(), next);
    joined_ = false;
  }

  void WMDrawClipboard() override {
    Clipboard& clipboard = desktop_.clipboard();
    seen.push_back(clipboard.OffersText() ? clipboard.ReadText() : "<no text>");
    if (on_draw) on_draw(seen.back());
    desktop_.viewer_chain().PassDrawClipboard(next);
  }
  void WMChangeCBChain(WindowHandle removed, WindowHandle after) override {
    if (removed == next) {
      next = after;
    } else {
      desktop_.viewer_chain().PassChangeCBChain(next, removed, after);
    }
  }

  WindowHandle next = kNoWindow;
  std::vector<std::string> seen;
  std::function<void(const std::string&)> on_draw;

 private:
  Desktop& desktop_;
  std::unique_ptr<Window> window_;
  bool joined_ = false;
};

class ViewerChainTest : public ::testing::Test {
 protected:
  std::unique_ptr<Desktop> desktop_ = MakeWin32Desktop(GetModuleHandleW(nullptr));
};

TEST_F(ViewerChainTest, TwoViewersSeeEveryChangeAndSurviveAChainChange) {
  Viewer first(*desktop_, "first");
  Viewer second(*desktop_, "second");
  desktop_->clipboard().WriteText("on join");

  const WindowHandle before = first.next;
  first.Join();
  ASSERT_TRUE(PumpUntil([&] { return first.seen.size() == 1; }))
      << "joining sends the new viewer one notification";
  EXPECT_EQ(first.seen[0], "on join");

  second.Join();
  EXPECT_EQ(second.next, first.handle()) << "Join returns the former first viewer";
  PumpFor(100);
  first.seen.clear();
  second.seen.clear();

  // The first viewer (second) gets the change and passes it on to first. While first handles
  // it, it writes the clipboard again (as the on-copy mode does): that notification arrives
  // nested, while second is still passing the first one on.
  first.on_draw = [&](const std::string& text) {
    if (text == "1+2") desktop_->clipboard().WriteText("3");
  };
  desktop_->clipboard().WriteText("1+2");
  PumpUntil([&] { return first.seen.size() >= 2; });
  EXPECT_EQ(second.seen, (std::vector<std::string>{"1+2", "3"}));
  EXPECT_EQ(first.seen, (std::vector<std::string>{"1+2", "3"}));
  first.on_draw = nullptr;

  // first leaves: second, the first viewer, learns first's successor and stops passing to it.
  first.Leave();
  PumpFor(100);
  EXPECT_EQ(second.next, before);
  first.seen.clear();
  second.seen.clear();
  desktop_->clipboard().WriteText("after leave");
  PumpUntil([&] { return !second.seen.empty(); });
  PumpFor(100);
  EXPECT_EQ(second.seen, std::vector<std::string>{"after leave"});
  EXPECT_TRUE(first.seen.empty());
}

TEST_F(ViewerChainTest, LeavingTwiceOrWithoutJoiningChangesNothing) {
  Viewer member(*desktop_, "member");
  Viewer outsider(*desktop_, "outsider");
  member.Join();
  PumpFor(100);
  desktop_->viewer_chain().Leave(outsider.handle(), kNoWindow);
  PumpFor(100);
  member.seen.clear();
  desktop_->clipboard().WriteText("still a member");
  EXPECT_TRUE(PumpUntil([&] { return !member.seen.empty(); }));
}

// A next viewer that stopped pumping messages holds the pass-on only for its timeout, and
// notifications sent to us meanwhile are still handled.
TEST_F(ViewerChainTest, PassingOnToAHungViewerGivesUp) {
  ForeignWindow hung(L"hung viewer");
  hung.Freeze();

  Viewer self(*desktop_, "self");
  self.next = FromHwnd(hung.hwnd());
  int delivered_meanwhile = 0;
  self.on_draw = [&](const std::string&) { ++delivered_meanwhile; };

  // Another program sends us a notification half a second into the wait.
  const HWND target = reinterpret_cast<HWND>(self.handle());
  Thread sender([target] {
    Sleep(500);
    DWORD_PTR ignored;
    SendMessageTimeoutW(target, WM_DRAWCLIPBOARD, 0, 0, SMTO_NORMAL, 10000, &ignored);
  });

  const ULONGLONG start = GetTickCount64();
  desktop_->viewer_chain().PassDrawClipboard(FromHwnd(hung.hwnd()));
  const ULONGLONG waited = GetTickCount64() - start;

  EXPECT_LT(waited, 20000u) << "the pass-on returned at all";
  EXPECT_EQ(delivered_meanwhile, 1) << "a notification sent during the wait was handled";
  hung.Thaw();
}

}  // namespace
}  // namespace kopino::desktop::win32

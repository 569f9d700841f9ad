// The clipboard viewer chain with a hung next viewer. (Joining, leaving and passing on, which
// Windows does, are in the desktop contract, tests/desktop/contract; the rules of our own
// membership in tests/desktop/clipboard_viewer_test.cpp.)
#include <gtest/gtest.h>

#include <memory>

#include "desktop/win32/handles_win.h"
#include "desktop/win32/viewer_chain_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::ForeignWindow;
using testing::Thread;
using testing::WaitFor;

class ViewerChainTest : public ::testing::Test {
 protected:
  std::unique_ptr<Desktop> desktop_ = MakeWin32Desktop(GetModuleHandleW(nullptr));
};

// A next viewer that stopped pumping messages holds the pass-on only for its timeout, and
// notifications sent to us meanwhile are still handled.
TEST_F(ViewerChainTest, PassingOnToAHungViewerGivesUp) {
  ForeignWindow hung(L"hung viewer");
  hung.Freeze();

  // A window of ours in the chain, counting the change notifications it gets.
  WindowMessages no_messages;
  const std::unique_ptr<Window> self =
      desktop_->NewWindow(testing::NamedWindow("self"), no_messages);
  int notifications = 0;
  desktop_->clipboard_changes().Watch(self->Handle(), [&] { ++notifications; });
  ASSERT_TRUE(WaitFor([&] { return notifications == 1; }, "the join's notification"));

  // Another program sends us a notification half a second into the wait.
  const HWND target = ToHwnd(self->Handle());
  Thread sender([target] {
    Sleep(500);
    DWORD_PTR ignored;
    SendMessageTimeoutW(target, WM_DRAWCLIPBOARD, 0, 0, SMTO_NORMAL, 10000, &ignored);
  });

  const ULONGLONG start = GetTickCount64();
  Win32ViewerChain().PassDrawClipboard(FromHwnd(hung.hwnd()));
  const ULONGLONG waited = GetTickCount64() - start;

  EXPECT_LT(waited, 20000u) << "the pass-on returned at all";
  EXPECT_EQ(notifications, 2) << "a notification sent during the wait was handled";
  desktop_->clipboard_changes().StopWatching();
  hung.Thaw();
}

}  // namespace
}  // namespace kopino::desktop::win32

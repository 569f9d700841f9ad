// The clipboard viewer chain with a hung next viewer. (Joining, leaving and passing on, which
// both desktops must do alike, are in the desktop contract, tests/desktop/contract.)
#include <gtest/gtest.h>

#include <memory>

#include "desktop/win32/handles_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::ForeignWindow;
using testing::Thread;

// A window of ours that counts the change notifications it gets and passes them on.
class Viewer : public WindowMessages {
 public:
  Viewer(Desktop& desktop, const char* name)
      : desktop_(desktop), window_(desktop.NewWindow(testing::NamedWindow(name), *this)) {}

  WindowHandle handle() const { return window_->Handle(); }

  void WMDrawClipboard() override {
    ++notifications;
    desktop_.viewer_chain().PassDrawClipboard(next);
  }

  WindowHandle next = kNoWindow;
  int notifications = 0;

 private:
  Desktop& desktop_;
  std::unique_ptr<Window> window_;
};

class ViewerChainTest : public ::testing::Test {
 protected:
  std::unique_ptr<Desktop> desktop_ = MakeWin32Desktop(GetModuleHandleW(nullptr));
};

// A next viewer that stopped pumping messages holds the pass-on only for its timeout, and
// notifications sent to us meanwhile are still handled.
TEST_F(ViewerChainTest, PassingOnToAHungViewerGivesUp) {
  ForeignWindow hung(L"hung viewer");
  hung.Freeze();

  Viewer self(*desktop_, "self");
  self.next = FromHwnd(hung.hwnd());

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
  EXPECT_EQ(self.notifications, 1) << "a notification sent during the wait was handled";
  hung.Thaw();
}

}  // namespace
}  // namespace kopino::desktop::win32

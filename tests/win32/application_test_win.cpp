// The application's own window: the one task-bar entry of our windows, minimize and restore, the
// close request, and the popup kept inside the work area; bringing a window to the front joins
// only the input of a program that responds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop/win32/handles_win.h"
#include "desktop/win32/responds_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::WaitFor;

// Both test windows share one client size; they differ in caption and frame only.
WindowSpec Spec(const char* caption, bool dialog_frame) {
  WindowSpec spec;
  spec.caption = caption;
  spec.client = {137, 201};
  spec.dialog_frame = dialog_frame;
  return spec;
}

// The task bar's rule: a shown top-level window that is no tool window gets a button when it
// has no owner or asks for one.
bool HasTaskbarButton(HWND window) {
  const LONG_PTR ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (!IsWindowVisible(window) || (ex_style & WS_EX_TOOLWINDOW)) return false;
  // An owned window passes only through WS_EX_APPWINDOW, so a popup or dialog owned by the
  // application's window gets no button of its own unless it carries that style.
  return GetWindow(window, GW_OWNER) == nullptr || (ex_style & WS_EX_APPWINDOW);
}

// The buffer starts zeroed, so a window without a title gives an empty string; a title over 63
// characters is cut.
std::wstring Title(HWND window) {
  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  return text;
}

// Counts every WM_HOTKEY whatever its id, so a test can post one as a marker and wait for it to
// arrive.
struct HotkeyCounter : WindowMessages {
  void WMHotKey(int) override { ++hotkeys; }
  int hotkeys = 0;
};

// Member order matters here: the desktop and the message sink are built before the two windows
// that use them, and destroyed after them. Each test gets a fresh set, so the hotkey count starts
// at 0.
class ApplicationTest : public ::testing::Test {
 protected:
  // The title is set once the windows already exist, as member initializers run before this body.
  ApplicationTest() { desktop_->application().SetTitle("Kopino"); }
  ~ApplicationTest() override {
    popup_->Hide();
    dialog_->Hide();
  }

  HWND popup() const { return ToHwnd(popup_->Handle()); }
  HWND dialog() const { return ToHwnd(dialog_->Handle()); }
  // The application's window is reached as the popup's owner; without an owner this is null, which
  // Buttons() skips.
  HWND application() const { return GetWindow(popup(), GW_OWNER); }
  // The titles of our windows that have a task-bar button.
  std::wstring Buttons() const {
    // Titles are joined in a fixed order, so comparing with "[Kopino]" checks both that there is
    // exactly one button and whose it is; a second button would append another bracketed title.
    std::wstring titles;
    for (HWND window : {application(), popup(), dialog()}) {
      if (window && HasTaskbarButton(window)) titles += L"[" + Title(window) + L"]";
    }
    return titles;
  }

  std::unique_ptr<Desktop> desktop_ = MakeWin32Desktop(GetModuleHandleW(nullptr));
  HotkeyCounter messages_;
  std::unique_ptr<Window> popup_ = desktop_->NewWindow(Spec("Select", true), messages_);
  std::unique_ptr<Window> dialog_ = desktop_->NewWindow(Spec("Option", false), messages_);
};

TEST_F(ApplicationTest, OneKopinoButtonWhileAWindowIsShown) {
  ASSERT_NE(application(), nullptr) << "our windows have an owner";
  EXPECT_EQ(GetWindow(dialog(), GW_OWNER), application());
  EXPECT_EQ(Buttons(), L"");
  popup_->BringToFront();
  EXPECT_EQ(Buttons(), L"[Kopino]");
  dialog_->Show();
  EXPECT_EQ(Buttons(), L"[Kopino]");
  popup_->Hide();
  EXPECT_EQ(Buttons(), L"[Kopino]");
  dialog_->Hide();
  EXPECT_EQ(Buttons(), L"");
  RECT place{};
  GetWindowRect(application(), &place);
  EXPECT_TRUE(IsRectEmpty(&place)) << "the application's window covers nothing";
}

TEST_F(ApplicationTest, HidingTheLastWindowDoesNotActivateTheApplicationsWindow) {
  dialog_->BringToFront();
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog(); }, "the dialog in front"));
  dialog_->Hide();
  // A message posted after the hide arrives after whatever the hide set off.
  PostMessageW(popup(), WM_HOTKEY, 1, 0);
  ASSERT_TRUE(WaitFor([&] { return messages_.hotkeys == 1; }, "the message posted after the hide"));
  // GetActiveWindow looks at the calling thread only, so the check holds whichever program has
  // come to the front meanwhile.
  EXPECT_NE(GetActiveWindow(), application());
  EXPECT_FALSE(IsWindowVisible(application()));
}

TEST_F(ApplicationTest, MinimizingAWindowMinimizesTheApplicationUntilRestore) {
  dialog_->BringToFront();
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog(); }, "the dialog in front"));
  // The dialog's minimise button.
  SendMessageW(dialog(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // SendMessageW returns once the command has been handled, so the state can be checked without
  // waiting; only the change of foreground window is waited for.
  EXPECT_TRUE(desktop_->application().Minimized());
  EXPECT_FALSE(dialog_->Visible());
  EXPECT_EQ(Buttons(), L"");

  desktop_->application().Restore();
  EXPECT_FALSE(desktop_->application().Minimized());
  EXPECT_TRUE(dialog_->Visible());
  // A window can be visible and still iconic, so being shown again would not prove that it was
  // restored.
  EXPECT_FALSE(IsIconic(dialog()));
  EXPECT_EQ(Buttons(), L"[Kopino]");
  EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog(); }, "the dialog in front"));
}

TEST_F(ApplicationTest, TheEntrysRestoreCommandRestores) {
  dialog_->Show();
  SendMessageW(application(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_FALSE(dialog_->Visible());
  SendMessageW(application(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(dialog_->Visible());
  EXPECT_EQ(Buttons(), L"[Kopino]");
}

TEST_F(ApplicationTest, TheEntrysCloseAsksTheApplicationAndDestroysNothing) {
  int requests = 0;
  desktop_->application().SetOnCloseRequest([&] { ++requests; });
  dialog_->Show();
  SendMessageW(application(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(IsWindow(application()));
  EXPECT_TRUE(dialog_->Visible()) << "what closes is the application's choice";
}

TEST_F(ApplicationTest, KeepInsideWorkAreaMovesAWindowBackOntoTheScreen) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The outer size, frame included, is what has to fit. With a work area of 0,0 to 1920,1040 and
  // an outer size of 150 by 240, the second case starts at 1910,1030 and must end at 1770,800; the
  // third already fits and must not move.
  const Size outer = popup_->OuterSize();
  struct Case {
    int left, top, kept_left, kept_top;
  };
  const Case cases[] = {
      {-3000, -3000, work.left, work.top},
      {work.right - 10, work.bottom - 10, work.right - outer.width, work.bottom - outer.height},
      {work.left + 5, work.top + 7, work.left + 5, work.top + 7},
  };
  for (const Case& c : cases) {
    popup_->SetLeft(c.left);
    popup_->SetTop(c.top);
    popup_->KeepInsideWorkArea();
    EXPECT_EQ(popup_->Position(), (Point{c.kept_left, c.kept_top})) << c.left << "," << c.top;
  }
}

TEST(RespondsTest, AProgramThatStoppedHandlingMessagesDoesNotRespond) {
  testing::ForeignWindow program;
  EXPECT_TRUE(Responds(program.hwnd()));
  program.Freeze();
  EXPECT_FALSE(Responds(program.hwnd())) << "BringToFront would join its input and hang";
  program.Thaw();
  // Asking again after the thaw shows that the answer follows the program's present state and is
  // not remembered from the freeze.
  EXPECT_TRUE(Responds(program.hwnd()));
}

}  // namespace
}  // namespace kopino::desktop::win32

// Message boxes as the user sees them, and the event loop going on while one is open.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "desktop/win32/handles_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::BoxAnswerer;

class MessageBoxesTest : public ::testing::Test {
 protected:
  // ShowMessage and ShowError take no title, so the boxes the answerers look for as "Kopino" get
  // theirs from here.
  MessageBoxesTest() { desktop_->application().SetTitle("Kopino"); }

  std::unique_ptr<Desktop> desktop_ = MakeWin32Desktop(GetModuleHandleW(nullptr));
  // Must stay below desktop_: members are initialized in the order of declaration.
  MessageBoxes& boxes_ = desktop_->message_boxes();
};

TEST_F(MessageBoxesTest, PlainMessageHasNoIconAndOneOk) {
  // Set up before the box opens, as this thread is busy inside ShowMessage until the box is
  // answered.
  BoxAnswerer answerer(L"Kopino", IDOK);
  boxes_.ShowMessage("このキーには設定できません");
  const auto box = answerer.Seen();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"このキーには設定できません");
  EXPECT_EQ(box->icon, nullptr);
  EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
}

TEST_F(MessageBoxesTest, ErrorBoxHasTheErrorIconAndAFullStop) {
  BoxAnswerer answerer(L"Kopino", IDOK);
  boxes_.ShowError("クリップボードを開くことができません");
  const auto box = answerer.Seen();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"クリップボードを開くことができません.");
  // With a null instance LoadIconW returns a shared system icon, so comparing handles is enough.
  EXPECT_EQ(box->icon, LoadIconW(nullptr, IDI_ERROR));
  EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
}

struct Answer {
  const char* name;
  int button;
  bool confirmed;
};

class ConfirmAnswers : public MessageBoxesTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ConfirmAnswers, OnlyYesConfirms) {
  BoxAnswerer answerer(L"確認", GetParam().button);
  EXPECT_EQ(boxes_.Confirm("履歴を消去しますか", "確認"), GetParam().confirmed);
  const auto box = answerer.Seen();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"履歴を消去しますか");
  EXPECT_EQ(box->icon, LoadIconW(nullptr, IDI_QUESTION));
  // With No as the default button, a stray Enter does not confirm.
  EXPECT_EQ(box->default_button, IDNO);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ConfirmAnswers,
                         ::testing::Values(Answer{"yes", IDYES, true}, Answer{"no", IDNO, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HotkeyCounter : WindowMessages {
  void WMHotKey(int) override { ++hotkeys; }
  // Atomic, so that the answerer's callback may read it on another thread than the one handling
  // the message.
  std::atomic<int> hotkeys = 0;
};

// While a box is open, hotkeys and clipboard notifications are still handled.
TEST_F(MessageBoxesTest, EventsAreHandledWhileABoxIsOpen) {
  HotkeyCounter counter;
  auto window = desktop_->NewWindow(testing::NamedWindow("main"), counter);
  const HWND target = ToHwnd(window->Handle());
  // Stays -1 if the callback never runs, which tells that apart from 0, a callback that saw no
  // hotkey.
  int seen_while_open = -1;
  BoxAnswerer answerer(L"Kopino", IDOK, [&] {
    // Posting only queues the message for the window's thread, so it is handled under the box only
    // if messages are still dispatched there.
    PostMessageW(target, WM_HOTKEY, 0x2001, 0);
    testing::WaitFor([&] { return counter.hotkeys > 0; }, "the hotkey handled under the box");
    // Copied before the box is answered: a hotkey handled only after it closes must not count.
    seen_while_open = counter.hotkeys;
  });
  boxes_.ShowMessage("open");
  answerer.Seen();
  EXPECT_EQ(seen_while_open, 1);
}

}  // namespace
}  // namespace kopino::desktop::win32

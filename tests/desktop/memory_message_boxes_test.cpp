/*
 * Checks the boxes the in-memory desktop records in place of showing them. Errors that escape a
 * handler become error boxes, confirmations answer from a script, and other notifications are
 * still handled while a box is open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {
namespace {

// A window whose hotkey handler fails the way a clipboard read does when another program
// holds the clipboard.
struct FailingWindow : WindowMessages {
  // The id is stored before the throw, so failed calls are counted too.
  void WMHotKey(int id) override {
    hotkeys.push_back(id);
    if (fail) throw ClipboardError();
  }
  bool fail = true;
  std::vector<int> hotkeys;
};

class MemoryMessageBoxesTest : public testing::Test {
 protected:
  void SetUp() override { desktop.application().SetTitle("Kopino"); }

  MemoryDesktop desktop;
  MemoryMessageBoxes& boxes = desktop.message_boxes();
  FailingWindow messages;
  std::unique_ptr<Window> window = desktop.NewWindow({}, messages);
};

// The first press throws and yields one box, with a full stop added to the error's text and the
// application's title as caption. The second press is handled normally, so the id appears twice
// but the box once.
TEST_F(MemoryMessageBoxesTest, AnErrorEscapingAHandlerIsShownAndTheNextEventIsHandled) {
  ASSERT_TRUE(desktop.hotkeys().Register(window->Handle(), 1, '3'));

  desktop.hotkeys().PressHotkey('3');
  messages.fail = false;
  desktop.hotkeys().PressHotkey('3');

  EXPECT_EQ(boxes.Shown(),
            (std::vector<ShownBox>{
                {BoxKind::kError, "クリップボードを開くことができません.", "Kopino", false}}));
  EXPECT_EQ(messages.hotkeys, (std::vector<int>{1, 1}));
}

// Confirm uses the caption it is given, while ShowMessage takes the application's title. The last
// field of each entry is the answer, which is false for a plain message.
TEST_F(MemoryMessageBoxesTest, ConfirmationsTakeTheScriptedAnswersThenNo) {
  boxes.AnswerNextConfirm(true);
  EXPECT_TRUE(boxes.Confirm("履歴のクリアを実行します", "確認"));
  EXPECT_FALSE(boxes.Confirm("履歴のクリアを実行します", "確認")) << "nothing scripted: No";
  boxes.ShowMessage("ホットキーの割り当てに失敗しました。");

  EXPECT_EQ(boxes.Shown(),
            (std::vector<ShownBox>{
                {BoxKind::kConfirm, "履歴のクリアを実行します", "確認", true},
                {BoxKind::kConfirm, "履歴のクリアを実行します", "確認", false},
                {BoxKind::kMessage, "ホットキーの割り当てに失敗しました。", "Kopino", false}}));
}

TEST_F(MemoryMessageBoxesTest, NotificationsAreHandledWhileABoxIsOpen) {
  int draws = 0;
  desktop.clipboard_changes().Watch(window->Handle(), [&] { ++draws; });
  // Watch raises a notification of its own, so the baseline is taken after it.
  const int draws_before = draws;
  // Starts at -1 so that the check fails if the hook never runs.
  int draws_while_open = -1;
  boxes.WhileNextBoxIsOpen([&] {
    desktop.clipboard().OtherProgramCopies("copied under the box");
    draws_while_open = draws;
  });

  boxes.AnswerNextConfirm(true);
  EXPECT_TRUE(boxes.Confirm("履歴のクリアを実行します", "確認"));

  EXPECT_EQ(draws_while_open, draws_before + 1);
}

}  // namespace
}  // namespace kopino::desktop::memory

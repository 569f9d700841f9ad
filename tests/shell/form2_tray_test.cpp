// The tray menu: Options with its snapshot of the history, Clear history with its
// confirmation, Stop and resume with the check mark.
#include <string>

#include "clip/display_line.h"
#include "tests/memory_desktop/memory_user.h"
#include "shell_fixture.h"

namespace kopino::shell {
namespace {

using desktop::memory::MouseButton;
using desktop::memory::UserClicksTrayIcon;

// The right click has to come first: OpenAt() is still empty then, while after the left click it
// holds {1000, 750} and could no longer show that the right button did nothing.
TEST_F(ShellTest, TheLeftButtonOpensTheMenuAtTheMouseTheRightButtonNothing) {
  Start();
  const auto& menu = dynamic_cast<desktop::memory::MemoryPopupMenu&>(form2->PopupMenu1);

  UserClicksTrayIcon(form2->TrayIcon1, MouseButton::kRight, {1000, 750});
  EXPECT_FALSE(menu.OpenAt());
  UserClicksTrayIcon(form2->TrayIcon1, MouseButton::kLeft, {1000, 750});
  EXPECT_EQ(menu.OpenAt(), (desktop::Point{1000, 750}));

  desktop::memory::UserPressesMenuKey(form2->PopupMenu1, 'O');
  EXPECT_TRUE(form2->Visible()) << "the accelerator O chose Options";
}

TEST_F(ShellTest, OptionsShowsTheDialogCentredTheFirstTimeAndWhereItWasLater) {
  Start();

  Tray(O1);
  EXPECT_TRUE(form2->Visible());
  EXPECT_TRUE(Form2Window().Active());
  EXPECT_EQ(Form2Window().Position(), Centred(Form2Window()));

  Form2Window().SetLeft(30);  // the user drags it away
  CloseFromTitleBar();
  // The first choice reopens a closed dialog, the second meets one already open; centring again in
  // either case would overwrite the 30.
  Tray(O1);
  Tray(O1);
  EXPECT_EQ(Form2Window().Position().x, 30);
}

TEST_F(ShellTest, OptionsCopiesTheHistoryAsItIsThen) {
  Start();
  CopyAll({"newest", "line one\r\nline two", "oldest"});

  Tray(O1);
  Copy("copied while the dialog is open");
  // The history is cleared directly, not through the tray: no confirmation is asked, and the
  // dialog's list keeps its copy, which the tray's clearing would have emptied too.
  form1->ClearHistory();

  const auto& items = dynamic_cast<desktop::memory::MemoryListBox&>(Dialog().ListBox1).Items();
  EXPECT_EQ(items, (Texts{"newest", clip::DisplayLine("line one\r\nline two"), "oldest"}))
      << "a snapshot: neither the capture nor the clearing reaches it";

  // Choosing again takes a fresh snapshot, and by now the history holds neither the three entries
  // nor the later copy.
  Tray(O1);
  EXPECT_EQ(Shown(Dialog().ListBox1).Count(), 0);
}

TEST_F(ShellTest, ADoubleClickShowsTheWholeEntryInTheViewer) {
  Start();
  // 12 + 1000 + 11 = 1023 characters over three lines, so a viewer that cut the entry at a line
  // break or at a short length would fail the comparison.
  const std::string long_entry = "first line\r\n" + std::string(1000, 'x') + "\r\nlast line";
  CopyAll({"short", long_entry});
  Tray(O1);

  desktop.UserDoubleClicks(Dialog().ListBox1, 1);

  EXPECT_EQ(Shown(Dialog().Memo1).Text(), long_entry);
  EXPECT_NE(Shown(Dialog().ListBox1).Item(1), long_entry) << "the list shows one line of it";
}

TEST_F(ShellTest, ADoubleClickWithNothingSelectedLeavesTheViewerAlone) {
  Start();
  CopyAll({"entry"});
  Tray(O1);
  desktop.UserDoubleClicks(Dialog().ListBox1, 0);

  // The handler is called directly because the simulated double click names an item, and this case
  // needs an index of -1. The viewer already shows "entry", so a handler that blanked it would be
  // noticed.
  Dialog().ListBox1.SetItemIndex(-1);
  form2->ListBox1DblClick();

  EXPECT_EQ(Shown(Dialog().Memo1).Text(), "entry");
}

TEST_F(ShellTest, ClearHistoryAnsweredYesEmptiesTheHistoryAndLastText) {
  Start();
  CopyAll({"b", "a"});
  ASSERT_EQ(form1->LastText(), "b");
  // The answer is queued before the menu choice because the question is asked and answered inside
  // that call.
  desktop.message_boxes().AnswerNextConfirm(true);

  Tray(N2);

  ASSERT_EQ(desktop.message_boxes().Shown().size(), 1u);
  const auto& box = desktop.message_boxes().Shown()[0];
  EXPECT_EQ(box.kind, desktop::memory::BoxKind::kConfirm);
  EXPECT_EQ(box.text, "履歴のクリアを実行します");
  EXPECT_EQ(box.caption, "確認");
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(form1->LastText(), "");

  // "b" was the last text before the clearing; had it been kept for comparison, this copy would be
  // taken for a repeat and the history would stay empty.
  Copy("b");
  EXPECT_EQ(Entries(), Texts{"b"}) << "the same text counts as new again";
}

TEST_F(ShellTest, ClearHistoryAnsweredNoChangesNothing) {
  Start();
  CopyAll({"b", "a"});
  desktop.message_boxes().AnswerNextConfirm(false);

  Tray(N2);

  EXPECT_EQ(Entries(), (Texts{"b", "a"}));
  EXPECT_EQ(form1->LastText(), "b");
}

// The popup's pane keeps its last text out of sight once closed, and the dialog keeps its copy
// of the history and the memo's text: after Clear history none of them holds a cleared text.
TEST_F(ShellTest, ClearHistoryLeavesNoClearedTextInAnyWindow) {
  Start();
  CopyAll({"secret one", "secret two"});
  desktop.hotkeys().PressHotkey(kKeyD);
  desktop.KeyUp(kKeyD, true);
  desktop.KeyUp(desktop::vk::kSpace, true);
  desktop.ActivateOtherProgram();  // the popup closes, its pane still holding the entry
  Tray(O1);
  desktop.UserDoubleClicks(Dialog().ListBox1, 1);
  // Both texts must be there before the clearing, or the checks for empty text below would pass
  // without proving anything.
  ASSERT_FALSE(
      Form1Window().Controls().All<desktop::memory::MemoryLabel>().at(0)->Caption().empty());
  ASSERT_FALSE(Shown(Dialog().Memo1).Text().empty());
  desktop.message_boxes().AnswerNextConfirm(true);

  Tray(N2);

  EXPECT_EQ(Form1Window().Controls().All<desktop::memory::MemoryLabel>().at(0)->Caption(), "");
  EXPECT_EQ(Shown(Dialog().ListBox1).Count(), 0);
  EXPECT_EQ(Shown(Dialog().Memo1).Text(), "");
  // The memo is already empty here. Running the handler again would bring an entry back if the
  // dialog still held whole entries apart from its visible list.
  form2->ListBox1DblClick();
  EXPECT_EQ(Shown(Dialog().Memo1).Text(), "") << "nothing left behind the list either";

  Copy("after");
  Tray(O1);
  EXPECT_EQ(Shown(Dialog().ListBox1).Count(), 1);
}

// Before the popup or the dialog was ever shown, neither has controls to clear: Clear history
// empties the history, and both show only what comes after when they are first shown.
TEST_F(ShellTest, ClearHistoryBeforeAnyWindowWasShown) {
  Start();
  CopyAll({"secret one", "secret two"});
  desktop.message_boxes().AnswerNextConfirm(true);

  Tray(N2);

  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(form1->LastText(), "");
  Copy("after");
  Tray(O1);
  EXPECT_EQ(Shown(Dialog().ListBox1).Items(), (Texts{"after"}));
  EXPECT_EQ(Shown(Dialog().Memo1).Text(), "");
  desktop.hotkeys().PressHotkey(kKeyD);
  EXPECT_EQ(Form1Window().Controls().All<desktop::memory::MemoryListBox>().at(0)->Items(),
            (Texts{"after"}));
}

TEST_F(ShellTest, StopReleasesTheKeysAndTheChainAndResumeTakesThemAgain) {
  Start();
  Copy("before");

  Tray(S1);

  EXPECT_TRUE(Shown(form2->PopupMenu1).Checked(MenuId(S1)));
  EXPECT_FALSE(form1->Active());
  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_FALSE(InChain());
  // This text stays on the clipboard although it is not captured, which is why resuming finds it
  // below without another copy.
  Copy("while stopped");
  EXPECT_EQ(Entries(), Texts{"before"});
  EXPECT_FALSE(desktop.hotkeys().PressHotkey(kKeyD)) << "Ctrl+D reaches the program in front";

  Tray(S1);

  EXPECT_FALSE(Shown(form2->PopupMenu1).Checked(MenuId(S1)));
  EXPECT_TRUE(form1->Active());
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}));
  EXPECT_TRUE(InChain());
  EXPECT_EQ(Entries(), (Texts{"while stopped", "before"})) << "joining captured the clipboard";
}

TEST_F(ShellTest, ResumingGoesOnWhenAHotkeyIsTaken) {
  Start();
  Tray(S1);
  // The other program can take the key only now, while the stop has released it.
  desktop.hotkeys().HoldHotkeyByOtherProgram(kKeyD);

  Tray(S1);

  EXPECT_EQ(Boxes(), Texts{"ホットキーの割り当てに失敗しました。"});
  EXPECT_FALSE(Shown(form2->PopupMenu1).Checked(MenuId(S1)));
  EXPECT_TRUE(form1->Active());
  // The refused key does not end the registration: the digit key is still taken.
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kDigit3}));
}

}  // namespace
}  // namespace kopino::shell

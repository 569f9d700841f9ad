// The tray menu: Options with its snapshot of the history, Clear history with its
// confirmation, Stop and resume with the check mark.
#include <string>

#include "clip/display_line.h"
#include "shell_fixture.h"
#include "tests/memory_desktop/memory_user.h"

namespace kopino::shell {
namespace {

using desktop::memory::MouseButton;
using desktop::memory::UserClicksTrayIcon;

TEST_F(ShellTest, TheLeftButtonOpensTheMenuAtTheMouseTheRightButtonNothing) {
  Start();
  // The cast is to a reference, so a menu of another type would throw std::bad_cast here instead
  // of giving a null pointer to check.
  const auto& menu = dynamic_cast<desktop::memory::MemoryPopupMenu&>(tray->menu());

  // With the right click first, an empty OpenAt() can only mean that it opened nothing; after the
  // left click the point would already be set.
  UserClicksTrayIcon(tray->icon(), MouseButton::kRight, {1000, 750});
  EXPECT_FALSE(menu.OpenAt());
  UserClicksTrayIcon(tray->icon(), MouseButton::kLeft, {1000, 750});
  EXPECT_EQ(menu.OpenAt(), (desktop::Point{1000, 750}));

  desktop::memory::UserPressesMenuKey(tray->menu(), 'O');
  EXPECT_TRUE(dialog->Visible()) << "the accelerator O chose Options";
}

TEST_F(ShellTest, OptionsShowsTheDialogCentredTheFirstTimeAndWhereItWasLater) {
  Start();

  Tray(kOptions);
  EXPECT_TRUE(dialog->Visible());
  EXPECT_TRUE(OptionWindow().Active());
  // Centred halves the space the window leaves: 400 wide on a screen of 1000 gives x = 300. It is
  // computed after the showing, from the window's present size.
  EXPECT_EQ(OptionWindow().Position(), Centred(OptionWindow()));

  OptionWindow().SetLeft(30);  // the user drags it away
  CloseFromTitleBar();
  Tray(kOptions);
  Tray(kOptions);
  EXPECT_EQ(OptionWindow().Position().x, 30);
}

TEST_F(ShellTest, OptionsCopiesTheHistoryAsItIsThen) {
  Start();
  // CopyAll walks this list backwards, so "oldest" is copied first and the history reads in the
  // order written here. The entry with a line break shows that the list goes through DisplayLine.
  CopyAll({"newest", "line one\r\nline two", "oldest"});

  Tray(kOptions);
  Copy("copied while the dialog is open");
  // ClearHistory on the state bypasses the tray command, so no box is shown and the open dialog
  // keeps its copy; the tray's own clearing empties the dialog's list as well.
  state->ClearHistory();

  const auto& items = dynamic_cast<desktop::memory::MemoryListBox&>(Dialog().history_list).Items();
  EXPECT_EQ(items, (Texts{"newest", clip::DisplayLine("line one\r\nline two"), "oldest"}))
      << "a snapshot: neither the capture nor the clearing reaches it";

  Tray(kOptions);
  EXPECT_EQ(Shown(Dialog().history_list).Count(), 0);
}

TEST_F(ShellTest, ADoubleClickShowsTheWholeEntryInTheViewer) {
  Start();
  const std::string long_entry = "first line\r\n" + std::string(1000, 'x') + "\r\nlast line";
  CopyAll({"short", long_entry});
  Tray(kOptions);

  // The history starts with the newest entry, so "short" is item 0 and the long entry item 1.
  desktop.UserDoubleClicks(Dialog().history_list, 1);

  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), long_entry);
  EXPECT_NE(Shown(Dialog().history_list).Item(1), long_entry) << "the list shows one line of it";
}

TEST_F(ShellTest, ADoubleClickWithNothingSelectedLeavesTheViewerAlone) {
  Start();
  CopyAll({"entry"});
  Tray(kOptions);
  desktop.UserDoubleClicks(Dialog().history_list, 0);

  // An index of -1 means no selection. ShowWholeEntry is called directly since the simulated
  // double click takes an item; the text from the first double click shows whether the viewer was
  // left alone.
  Dialog().history_list.SetItemIndex(-1);
  dialog->ShowWholeEntry();

  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), "entry");
}

TEST_F(ShellTest, ClearHistoryAnsweredYesEmptiesTheHistoryAndLastText) {
  Start();
  CopyAll({"b", "a"});
  ASSERT_EQ(state->LastText(), "b");
  desktop.message_boxes().AnswerNextConfirm(true);

  Tray(kClearHistory);

  ASSERT_EQ(desktop.message_boxes().Shown().size(), 1u);
  const auto& box = desktop.message_boxes().Shown()[0];
  EXPECT_EQ(box.kind, desktop::memory::BoxKind::kConfirm);
  EXPECT_EQ(box.text, "履歴のクリアを実行します");
  EXPECT_EQ(box.caption, "確認");
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(state->LastText(), "");

  Copy("b");
  EXPECT_EQ(Entries(), Texts{"b"}) << "the same text counts as new again";
}

TEST_F(ShellTest, ClearHistoryAnsweredNoChangesNothing) {
  Start();
  CopyAll({"b", "a"});
  desktop.message_boxes().AnswerNextConfirm(false);

  Tray(kClearHistory);

  EXPECT_EQ(Entries(), (Texts{"b", "a"}));
  EXPECT_EQ(state->LastText(), "b");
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
  Tray(kOptions);
  desktop.UserDoubleClicks(Dialog().history_list, 1);
  // Without text in the pane and the viewer beforehand, the later checks for empty text would hold
  // even if the clearing never touched them.
  ASSERT_FALSE(
      SelectWindow().Controls().All<desktop::memory::MemoryLabel>().at(0)->Caption().empty());
  ASSERT_FALSE(Shown(Dialog().entry_viewer).Text().empty());
  desktop.message_boxes().AnswerNextConfirm(true);

  Tray(kClearHistory);

  EXPECT_EQ(SelectWindow().Controls().All<desktop::memory::MemoryLabel>().at(0)->Caption(), "");
  EXPECT_EQ(Shown(Dialog().history_list).Count(), 0);
  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), "");
  // A second ShowWholeEntry would refill the viewer if the dialog had kept the whole entries after
  // emptying its list.
  dialog->ShowWholeEntry();
  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), "") << "nothing left behind the list either";

  Copy("after");
  Tray(kOptions);
  EXPECT_EQ(Shown(Dialog().history_list).Count(), 1);
}

// Before the popup or the dialog was ever shown, neither has controls to clear: Clear history
// empties the history, and both show only what comes after when they are first shown.
TEST_F(ShellTest, ClearHistoryBeforeAnyWindowWasShown) {
  Start();
  CopyAll({"secret one", "secret two"});
  desktop.message_boxes().AnswerNextConfirm(true);

  Tray(kClearHistory);

  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(state->LastText(), "");
  Copy("after");
  // Dialog() throws std::logic_error until the first Options has made the controls, so its
  // contents are checked only after this.
  Tray(kOptions);
  EXPECT_EQ(Shown(Dialog().history_list).Items(), (Texts{"after"}));
  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), "");
  desktop.hotkeys().PressHotkey(kKeyD);
  EXPECT_EQ(SelectWindow().Controls().All<desktop::memory::MemoryListBox>().at(0)->Items(),
            (Texts{"after"}));
}

TEST_F(ShellTest, StopReleasesTheKeysAndTheWatchAndResumeTakesThemAgain) {
  Start();
  Copy("before");

  Tray(kStop);

  EXPECT_TRUE(Shown(tray->menu()).Checked(MenuId(kStop)));
  EXPECT_FALSE(state->Active());
  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_FALSE(Watching());
  // The copy is not captured, yet it stays on the clipboard; taking up the watch again later adds
  // it ahead of "before".
  Copy("while stopped");
  EXPECT_EQ(Entries(), Texts{"before"});
  EXPECT_FALSE(desktop.hotkeys().PressHotkey(kKeyD)) << "Ctrl+D reaches the program in front";

  Tray(kStop);

  EXPECT_FALSE(Shown(tray->menu()).Checked(MenuId(kStop)));
  EXPECT_TRUE(state->Active());
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}));
  EXPECT_TRUE(Watching());
  EXPECT_EQ(Entries(), (Texts{"while stopped", "before"})) << "joining captured the clipboard";
}

TEST_F(ShellTest, ResumingGoesOnWhenAHotkeyIsTaken) {
  Start();
  Tray(kStop);
  // Ctrl+D has to be free to be taken, hence the stop before it; the resume then meets the
  // refusal.
  desktop.hotkeys().HoldHotkeyByOtherProgram(kKeyD);

  Tray(kStop);

  EXPECT_EQ(Boxes(), Texts{"ホットキーの割り当てに失敗しました。"});
  EXPECT_FALSE(Shown(tray->menu()).Checked(MenuId(kStop)));
  EXPECT_TRUE(state->Active());
  // One refusal costs only that key: the digit key is still registered and the functions count as
  // on.
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kDigit3}));
}

}  // namespace
}  // namespace kopino::shell

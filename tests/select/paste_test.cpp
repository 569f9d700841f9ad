// The paste: the entry on the clipboard, Ctrl+V typed into the program that was in front, the
// entry at the top of the history; on-paste mode; a paste that fails.
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "desktop/errors.h"
#include "select_fixture.h"
#include "tests/memory_desktop/memory_keyboard.h"

namespace kopino::select {
namespace {

using desktop::memory::Keystroke;
using desktop::vk::kControl;
using desktop::vk::kSpace;
using desktop::vk::kV;

// One Tap moves the selection from alpha to beta. The paste must then put beta on the clipboard,
// type into the editor and move beta to the top, with alpha and gamma keeping their order.
TEST_F(SelectTest, PasteTypesCtrlVIntoTheProgramThatWasInFront) {
  StartWithHistory({"alpha", "beta", "gamma"});
  // Noted before the popup opens, because the popup takes the front and the editor must get it
  // back.
  const auto editor = desktop.OtherProgramWindow();
  OpenAndArm();
  Tap();
  ReleaseCtrl();

  EXPECT_EQ(desktop.clipboard().WrittenByUs(), Texts{"beta"});
  // The second field is false for a press and true for a release. V goes down and up while Ctrl is
  // held, and each stroke must land in the editor, so the popup has to give up the front before
  // typing starts.
  EXPECT_EQ(desktop.keyboard().Synthesized(), (std::vector<Keystroke>{{kControl, false, editor},
                                                                      {kV, false, editor},
                                                                      {kV, true, editor},
                                                                      {kControl, true, editor}}));
  EXPECT_EQ(desktop.Foreground(), editor);
  EXPECT_EQ(Entries(), (Texts{"beta", "alpha", "gamma"}));
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(state->LastText(), "beta");
  EXPECT_EQ(State(), kClosed);
}

// Windows queues a key to the window that has the focus when it is typed. Enter typed in the
// moment between the release of Ctrl and the popup's hiding reaches the list after the paste
// closed the popup: it must not paste a second time.
TEST_F(SelectTest, AKeyTypedWhileThePasteRunsIsNoSecondPaste) {
  StartWithHistory({"alpha", "beta"});
  constexpr std::uint16_t kEnter = 0x0D;
  bool typed_into_the_popup = false;
  // The hook runs inside the paste, right after its clipboard write is announced, when the popup
  // still has the focus.
  desktop.clipboard_changes().AfterNextNotification(
      [&] { typed_into_the_popup = KeyUp(kEnter, false); });
  OpenAndArm();

  ReleaseCtrl();

  // Checks the premise first: if Enter had not gone to the popup, the single Ctrl+V below would
  // prove nothing.
  ASSERT_TRUE(typed_into_the_popup) << "the paste's write is announced before the popup hides";
  EXPECT_EQ(CtrlVs(), 1);
  EXPECT_EQ(desktop.clipboard().WritesByUs(), 1);
  EXPECT_EQ(State(), kClosed);
}

TEST_F(SelectTest, TheNotificationOfThePastesOwnWriteAddsNothing) {
  StartWithHistory({"alpha", "beta"});
  Texts entries_at_notification;
  std::string last_text_at_notification;
  // Copies the state in the middle of the paste, since the final state alone cannot tell when each
  // step happened.
  desktop.clipboard_changes().AfterNextNotification([&] {
    entries_at_notification = Entries();
    last_text_at_notification = state->LastText();
  });
  OpenAndArm();
  Tap();
  ReleaseCtrl();

  // The watcher had handled the write's notice when the write's notification ended.
  EXPECT_EQ(last_text_at_notification, "beta");
  // The order is still the old one here although the last text is already beta: the notice did not
  // add or move the entry, and the move to the top comes later in the paste.
  EXPECT_EQ(entries_at_notification, (Texts{"alpha", "beta"}));
  EXPECT_EQ(Entries(), (Texts{"beta", "alpha"}));
}

// A calculation mode with the history before and after pasting its top entry.
struct PasteModeCase {
  const char* name;
  std::int32_t calc_mode;
  Texts entries;  // newest first; the top one is pasted
  std::string pasted;
  Texts entries_after;
};

void PrintTo(const PasteModeCase& c, std::ostream* out) {
  *out << c.name;
}

class PasteModeTest : public SelectTest, public ::testing::WithParamInterface<PasteModeCase> {};

TEST_P(PasteModeTest, PastesTheEntryOrItsValue) {
  const PasteModeCase& c = GetParam();
  StartWithHistory(c.entries, "[OPTION]\nCALC=" + std::to_string(c.calc_mode) + "\n");
  // No Tap follows, so the selection stays on the newest entry and that is the one pasted.
  OpenAndArm();
  ReleaseCtrl();

  EXPECT_EQ(desktop.clipboard().Text(), c.pasted);
  EXPECT_EQ(state->LastText(), c.pasted);
  EXPECT_EQ(Entries(), c.entries_after);
  EXPECT_EQ(CtrlVs(), 1);
  EXPECT_TRUE(Boxes().empty());
}

// In mode 2 a formula is replaced by its value. When the value is already listed, as 4 is for 1+3,
// that entry moves to the top and no duplicate appears. Modes 0 and 1 paste the formula text
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Modes, PasteModeTest,
    ::testing::Values(
        // The value goes to the top; the formula's own entry stays.
        PasteModeCase{"OnPasteFormula", 2, {"1+2", "x"}, "3", {"3", "1+2", "x"}},
        PasteModeCase{"OnPasteWord", 2, {"hello", "x"}, "hello", {"hello", "x"}},
        PasteModeCase{"OnPasteValueAlreadyThere", 2, {"1+3", "4"}, "4", {"4", "1+3"}},
        PasteModeCase{"NoneFormula", 0, {"1+2", "x"}, "1+2", {"1+2", "x"}},
        PasteModeCase{"OnCopyFormula", 1, {"1+2", "x"}, "1+2", {"1+2", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

// How far the popup had got when the paste failed: whether it was armed, and whether the pane was
// open too.
struct FailedPasteCase {
  const char* name;
  bool armed;
  bool pane;
};

void PrintTo(const FailedPasteCase& c, std::ostream* out) {
  *out << c.name;
}

class FailedPasteTest : public SelectTest, public ::testing::WithParamInterface<FailedPasteCase> {};

TEST_P(FailedPasteTest, AHeldClipboardKeepsThePopupOpenAndTypesNothing) {
  const FailedPasteCase& c = GetParam();
  StartWithHistory({"alpha", "beta"});
  PressSelectHotkey();
  if (c.armed) {
    // Releasing the letter with Ctrl still down arms the popup; the Tap then selects beta, so the
    // armed cases fail on entry 1 and Waiting on entry 0.
    KeyUp(Letter(), true);
    Tap();
  }
  if (c.pane) KeyUp(kSpace, true);
  // Recorded before the failure, because the popup must come out of it in exactly this state.
  const PopupAsSeen before = State();
  const int selected = Selected();
  desktop.clipboard().HoldOpen(true);

  ReleaseCtrl();

  EXPECT_EQ(Boxes(),
            std::vector<std::string>{desktop::ErrorBoxText(desktop::kClipboardOpenFailed)});
  EXPECT_EQ(State(), before);
  EXPECT_EQ(CtrlVs(), 0);
  EXPECT_EQ(Entries(), (Texts{"alpha", "beta"}));
  EXPECT_EQ(Selected(), selected);
  // The last text already names the selected entry although nothing was written: it is set before
  // the clipboard is opened.
  EXPECT_EQ(state->LastText(), Entries()[static_cast<std::size_t>(selected)]);

  // The next key-up without Ctrl tries again.
  desktop.clipboard().HoldOpen(false);
  ReleaseCtrl();
  EXPECT_EQ(CtrlVs(), 1);
  // After the successful retry the pasted entry is at the top, so index 0 fits each case.
  EXPECT_EQ(desktop.clipboard().Text(), Entries()[0]);
  EXPECT_EQ(State(), kClosed);
}

INSTANTIATE_TEST_SUITE_P(States, FailedPasteTest,
                         ::testing::Values(FailedPasteCase{"Waiting", false, false},
                                           FailedPasteCase{"Armed", true, false},
                                           FailedPasteCase{"ArmedWithPane", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectTest, AnEvaluatorErrorEndsThePasteAfterLastTextIsTaken) {
  // This evaluator throws for one text and returns others unchanged, so the failure comes from
  // evaluation and not from the clipboard.
  Start("[OPTION]\nCALC=2\n", [](std::string_view text) -> std::string {
    if (text == "boom") throw std::runtime_error("evaluation failed");
    return std::string(text);
  });
  Copy("boom");
  OpenAndArm();

  ReleaseCtrl();

  // The box shows the exception's text with a full stop added.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"evaluation failed."});
  EXPECT_EQ(State(), kArmed);
  // Taken before evaluation, so it stays boom even though the write count is still 0.
  EXPECT_EQ(state->LastText(), "boom");
  EXPECT_EQ(desktop.clipboard().WritesByUs(), 0);
  EXPECT_EQ(CtrlVs(), 0);
}

TEST_F(SelectTest, HistoryClearedWhileOpenClosesWithoutPasting) {
  StartWithHistory({"alpha"});
  OpenAndArm();
  // Empties the list under an open, armed popup, so the release of Ctrl finds no entry to paste
  // and just closes it, without an error box.
  state->ClearHistory();

  ReleaseCtrl();

  EXPECT_EQ(State(), kClosed);
  EXPECT_EQ(CtrlVs(), 0);
  EXPECT_EQ(desktop.clipboard().WritesByUs(), 0);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace kopino::select

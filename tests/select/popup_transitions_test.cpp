// Every transition of the popup: from each state, each event leads to one state with one action.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "select_fixture.h"

namespace kopino::select {
namespace {

// A scoped enum, because its names repeat the PopupAsSeen constants. From::kArmed is a starting
// point that Reach plays out in keys; plain kArmed is what State() must report.
enum class From { kClosed, kWaiting, kArmed, kArmedWithPane };

struct TransitionCase {
  const char* name;
  From from;
  std::function<void(SelectTest&)> event;
  PopupAsSeen to;
  bool pasted;
  // Zero-based index in the history, also read after the popup has closed. A paste moves its entry
  // to the top, so the paste rows expect 0.
  int selected_after;
  // An empty string is a real expectation: WaitingSpaceOnlyArms uses it to show that Space put
  // nothing in the pane. Rows where the popup never opens need nullptr, as the pane's label is
  // only made at the first opening.
  const char* pane_after;  // nullptr: not looked at
};

void PrintTo(const TransitionCase& c, std::ostream* out) {
  *out << c.name;
}

class TransitionTest : public SelectTest, public ::testing::WithParamInterface<TransitionCase> {
 protected:
  // The states build on each other, so each one stops part-way along the same key sequence. Space
  // must come after the letter's key-up: while the popup is waiting, it would only arm it.
  void Reach(From from) {
    if (from == From::kClosed) return;
    PressSelectHotkey();
    if (from == From::kWaiting) return;
    KeyUp(Letter(), true);
    if (from == From::kArmedWithPane) KeyUp(desktop::vk::kSpace, true);
  }
};

TEST_P(TransitionTest, LeadsToItsStateWithItsAction) {
  const TransitionCase& c = GetParam();
  StartWithHistory({"alpha", "beta", "gamma"});
  Reach(c.from);
  // Counted after Reach, so the difference below belongs to the event alone. Ctrl+V has no such
  // baseline, so the way to a starting state must not paste.
  const auto clipboard_writes = desktop.clipboard().WritesByUs();

  c.event(*this);

  // The comparison includes the client width: a paste from kArmedWithPane must bring it from 401
  // back to 137.
  EXPECT_EQ(State(), c.to);
  EXPECT_EQ(CtrlVs(), c.pasted ? 1 : 0);
  EXPECT_EQ(desktop.clipboard().WritesByUs() - clipboard_writes, c.pasted ? 1 : 0);
  EXPECT_EQ(Selected(), c.selected_after);
  if (c.pane_after != nullptr) {
    EXPECT_EQ(Pane(), c.pane_after);
  }
  EXPECT_TRUE(Boxes().empty());
}

void SelectHotkey(SelectTest& t) {
  t.PressSelectHotkey();
}
// Only the key-down. The digit's key-up with Ctrl held would close an armed popup.
void FormulaHotkey(SelectTest& t) {
  t.desktop.hotkeys().PressHotkey(kDigit3);
}
void OtherProgramActivated(SelectTest& t) {
  t.desktop.ActivateOtherProgram();
}
void Deactivated(SelectTest& t) {
  t.desktop.application().RaiseDeactivate();
}
// The key is captured by value, since the returned function runs long after this call has ended.
auto CtrlKeyUp(std::uint16_t key) {
  return [key](SelectTest& t) { t.KeyUp(key, true); };
}
auto PlainKeyUp(std::uint16_t key) {
  return [key](SelectTest& t) { t.KeyUp(key, false); };
}
// The letter is looked up when the event runs: it comes from the settings in the state, which
// doesn't exist yet when the table is built.
void LetterWithCtrl(SelectTest& t) {
  t.KeyUp(t.Letter(), true);
}
// The press moves the list's selection first; the key-up that follows lets the popup see it, here
// from 0 to 1.
void DownWithCtrl(SelectTest& t) {
  t.desktop.UserPressesUpDown(desktop::vk::kDown);
  t.KeyUp(desktop::vk::kDown, true);
}
// Index 2 is "gamma" in the three-entry history. The list must exist, so this suits only rows that
// start with the popup open.
void MouseSelectsLast(SelectTest& t) {
  t.desktop.UserSelects(t.List(), 2);
}
// "delta" pushes "alpha" down to index 1, so an expected selection of 0 means the new entry is
// selected, not the old one followed.
void Capture(SelectTest& t) {
  t.Copy("delta");
}

using desktop::vk::kControl;
using desktop::vk::kSpace;
using desktop::vk::kUp;
using T = TransitionCase;

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Popup, TransitionTest,
    ::testing::Values(
        T{"ClosedSelectHotkeyOpens", From::kClosed, SelectHotkey, kWaiting, false, 0, nullptr},
        T{"ClosedDeactivatedStaysClosed", From::kClosed, Deactivated, kClosed, false, 0, nullptr},
        T{"ClosedKeyUpGoesElsewhere", From::kClosed, PlainKeyUp(kControl), kClosed, false, 0,
          nullptr},
        T{"WaitingLetterArms", From::kWaiting, LetterWithCtrl, kArmed, false, 0, nullptr},
        T{"WaitingSpaceOnlyArms", From::kWaiting, CtrlKeyUp(kSpace), kArmed, false, 0, ""},
        T{"WaitingOtherKeyOnlyArms", From::kWaiting, CtrlKeyUp(kKeyX), kArmed, false, 0, nullptr},
        T{"ArmedLetterSteps", From::kArmed, LetterWithCtrl, kArmed, false, 1, nullptr},
        T{"ArmedSpaceOpensThePane", From::kArmed, CtrlKeyUp(kSpace), kArmedWithPane, false, 0,
          "alpha"},
        T{"ArmedSpaceClosesThePane", From::kArmedWithPane, CtrlKeyUp(kSpace), kArmed, false, 0,
          "alpha"},
        T{"ArmedLetterStepsThePane", From::kArmedWithPane, LetterWithCtrl, kArmedWithPane, false, 1,
          "beta"},
        T{"ArmedDownMovesThePane", From::kArmedWithPane, DownWithCtrl, kArmedWithPane, false, 1,
          "beta"},
        T{"ArmedUpAtTheTopStays", From::kArmedWithPane, CtrlKeyUp(kUp), kArmedWithPane, false, 0,
          "alpha"},
        T{"ArmedOtherKeyCloses", From::kArmed, CtrlKeyUp(kKeyX), kClosed, false, 0, nullptr},
        T{"ArmedOtherKeyClosesThePane", From::kArmedWithPane, CtrlKeyUp(kKeyX), kClosed, false, 0,
          nullptr},
        T{"WaitingCtrlReleasedPastes", From::kWaiting, PlainKeyUp(kControl), kClosed, true, 0,
          nullptr},
        T{"ArmedCtrlReleasedPastes", From::kArmed, PlainKeyUp(kControl), kClosed, true, 0, nullptr},
        T{"ArmedAnyKeyWithoutCtrlPastes", From::kArmed, PlainKeyUp(kKeyX), kClosed, true, 0,
          nullptr},
        T{"ArmedWithPanePasteNarrows", From::kArmedWithPane, PlainKeyUp(kControl), kClosed, true, 0,
          nullptr},
        T{"WaitingOtherProgramCloses", From::kWaiting, OtherProgramActivated, kClosed, false, 0,
          nullptr},
        T{"ArmedOtherProgramCloses", From::kArmedWithPane, OtherProgramActivated, kClosed, false, 0,
          nullptr},
        T{"WaitingMouseSelects", From::kWaiting, MouseSelectsLast, kWaiting, false, 2, nullptr},
        T{"ArmedMouseSelectsThePane", From::kArmedWithPane, MouseSelectsLast, kArmedWithPane, false,
          2, "gamma"},
        T{"WaitingSelectHotkeyIgnored", From::kWaiting, SelectHotkey, kWaiting, false, 0, nullptr},
        T{"ArmedSelectHotkeyIgnored", From::kArmed, SelectHotkey, kArmed, false, 0, nullptr},
        T{"ArmedFormulaHotkeyIgnored", From::kArmed, FormulaHotkey, kArmed, false, 0, nullptr},
        T{"WaitingCaptureSelectsTheTop", From::kWaiting, Capture, kWaiting, false, 0, nullptr},
        T{"ArmedCaptureSelectsTheTop", From::kArmed, Capture, kArmed, false, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::select

// The popup in use: stepping with the letter, the preview pane, closing without a paste.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "clip/display_line.h"
#include "select_fixture.h"

namespace kopino::select {
namespace {

using desktop::vk::kDown;
using desktop::vk::kSpace;
using desktop::vk::kUp;

TEST_F(SelectTest, ATapThenReleasingCtrlPastesTheSecondEntry) {
  StartWithHistory({"alpha", "beta", "gamma"});
  PressSelectHotkey();
  KeyUp(Letter(), true);
  Tap();
  ReleaseCtrl();

  EXPECT_EQ(desktop.clipboard().Text(), "beta");
  EXPECT_EQ(Entries(), (Texts{"beta", "alpha", "gamma"}));
  EXPECT_EQ(State(), kClosed);
}

TEST_F(SelectTest, CtrlReleasedBeforeTheLetterPastesAtOnce) {
  StartWithHistory({"alpha", "beta"});
  PressSelectHotkey();
  ReleaseCtrl();

  EXPECT_EQ(CtrlVs(), 1);
  EXPECT_EQ(desktop.clipboard().Text(), "alpha");
  EXPECT_EQ(State(), kClosed);
  // The letter's key-up that follows reaches the program in front.
  EXPECT_FALSE(KeyUp(Letter(), false));
}

struct WrapCase {
  const char* name;
  Texts entries;
  int taps;
  int selected;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
  *out << c.name;
}

class WrapTest : public SelectTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, TapsStepDownAndWrapToTheTop) {
  const WrapCase& c = GetParam();
  StartWithHistory(c.entries);
  OpenAndArm();
  for (int i = 0; i < c.taps; ++i) Tap();
  EXPECT_EQ(Selected(), c.selected);

  ReleaseCtrl();
  EXPECT_EQ(desktop.clipboard().Text(), c.entries[static_cast<std::size_t>(c.selected)]);
}

INSTANTIATE_TEST_SUITE_P(Taps, WrapTest,
                         ::testing::Values(WrapCase{"NoTap", {"a", "b", "c"}, 0, 0},
                                           WrapCase{"ToTheLast", {"a", "b", "c"}, 2, 2},
                                           WrapCase{"PastTheLast", {"a", "b", "c"}, 3, 0},
                                           WrapCase{"RoundAgain", {"a", "b", "c"}, 4, 1},
                                           WrapCase{"SingleEntry", {"only"}, 1, 0},
                                           WrapCase{"SingleEntryTwice", {"only"}, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepKeyCase {
  const char* name;
  const char* ini;
  std::uint16_t key;
  bool steps;  // otherwise the key closes the popup
};

void PrintTo(const StepKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class StepKeyTest : public SelectTest, public ::testing::WithParamInterface<StepKeyCase> {};

TEST_P(StepKeyTest, TheLetterAndItsSecondKeyStep) {
  const StepKeyCase& c = GetParam();
  StartWithHistory({"a", "b", "c"}, c.ini);
  OpenAndArm();

  KeyUp(c.key, true);

  EXPECT_EQ(State(), c.steps ? kArmed : kClosed);
  EXPECT_EQ(Selected(), c.steps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StepKeyTest,
    ::testing::Values(StepKeyCase{"LetterD", "", 0x44, true},
                      StepKeyCase{"Keypad4WithD", "", 0x64, true},
                      StepKeyCase{"LowerCaseDIsNotTheKey", "", 0x24, false},
                      StepKeyCase{"Keypad5WithD", "", 0x65, false},
                      StepKeyCase{"KeypadOperatorWithJ", "[OPTION]\nKEY=74\n", 0x6A, true},
                      StepKeyCase{"F1WithP", "[OPTION]\nKEY=80\n", 0x70, true},
                      StepKeyCase{"F11WithZ", "[OPTION]\nKEY=90\n", 0x7A, true},
                      StepKeyCase{"DWithZ", "[OPTION]\nKEY=90\n", 0x44, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectTest, ThePaneShowsTheSelectedEntryInFullAndFollowsIt) {
  StartWithHistory({"first line\r\nsecond\tline", "beta"});
  OpenAndArm();
  KeyUp(kSpace, true);
  EXPECT_EQ(State(), kArmedWithPane);
  // The list shows one line; the pane the entry as it is.
  EXPECT_NE(List().Item(0), "first line\r\nsecond\tline");
  EXPECT_EQ(Pane(), "first line\r\nsecond\tline");

  Tap();
  EXPECT_EQ(Pane(), "beta");
  desktop.UserPressesUpDown(kUp);
  KeyUp(kUp, true);
  EXPECT_EQ(Pane(), "first line\r\nsecond\tline");

  // Closing the pane keeps its text out of sight; stepping then leaves it alone.
  KeyUp(kSpace, true);
  Tap();
  EXPECT_EQ(State(), kArmed);
  EXPECT_EQ(Pane(), "first line\r\nsecond\tline");
}

// With Ctrl held, Space also types a blank. The list's own type-ahead would take it and jump to
// the next entry beginning with a blank (common in copied code): the pane and the release would
// then show and paste an entry the user never chose.
TEST_F(SelectTest, SpaceTypesNothingIntoTheList) {
  StartWithHistory({"  indented one", "plain", "  indented two"});
  OpenAndArm();
  Tap();

  desktop.UserTypesCharacter(' ');
  KeyUp(kSpace, true);

  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(Pane(), "plain");
  ReleaseCtrl();
  EXPECT_EQ(desktop.clipboard().WrittenByUs(), Texts{"plain"});
}

TEST_F(SelectTest, UpAndDownMoveWithoutWrapping) {
  StartWithHistory({"a", "b", "c"});
  OpenAndArm();
  KeyUp(kSpace, true);
  for (int i = 0; i < 4; ++i) {
    desktop.UserPressesUpDown(kDown);
    KeyUp(kDown, true);
  }
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Pane(), "c");
  EXPECT_EQ(State(), kArmedWithPane);
}

TEST_F(SelectTest, AnotherKeyClosesLeavingEverythingAndTheNextOpeningOnlyArms) {
  StartWithHistory({"a", "b", "c"});
  OpenAndArm();
  Tap();
  const std::string last_text = state->LastText();

  KeyUp(kKeyX, true);

  EXPECT_EQ(State(), kClosed);
  EXPECT_EQ(CtrlVs(), 0);
  EXPECT_EQ(desktop.clipboard().Text(), "a");
  EXPECT_EQ(Entries(), (Texts{"a", "b", "c"}));
  EXPECT_EQ(state->LastText(), last_text);

  // The popup opens on the entry selected when it closed; the letter's release only arms.
  OpenAndArm();
  EXPECT_EQ(State(), kArmed);
  EXPECT_EQ(Selected(), 1);
}

TEST_F(SelectTest, TheFormulaDigitWhileArmedIsIgnoredThenClosesThePopup) {
  StartWithHistory({"1+2", "b"});
  OpenAndArm();

  desktop.hotkeys().PressHotkey(kDigit3);
  EXPECT_EQ(State(), kArmed);
  EXPECT_EQ(desktop.clipboard().WritesByUs(), 0);

  KeyUp(kDigit3, true);
  EXPECT_EQ(State(), kClosed);
  EXPECT_EQ(CtrlVs(), 0);
  EXPECT_EQ(desktop.clipboard().Text(), "1+2");
}

TEST_F(SelectTest, EveryOpeningStartsWithThePaneClosed) {
  StartWithHistory({"a", "b"});
  OpenAndArm();
  KeyUp(kSpace, true);
  desktop.ActivateOtherProgram();

  PressSelectHotkey();
  EXPECT_EQ(State(), kWaiting);
  EXPECT_EQ(Pane(), "a");  // kept out of sight
}

TEST_F(SelectTest, ACaptureBetweenOpeningsSelectsTheNewTopEntry) {
  StartWithHistory({"a", "b", "c"});
  OpenAndArm();
  Tap();
  Tap();
  desktop.ActivateOtherProgram();
  Copy("d");

  OpenAndArm();
  ReleaseCtrl();
  EXPECT_EQ(desktop.clipboard().Text(), "d");
}

// A copy while the user has moved the list's selection: the list shows the new entry at once,
// selected, as the history does.
TEST_F(SelectTest, ACaptureShowsAtOnceInTheListWithTheNewEntrySelected) {
  StartWithHistory({"b", "a"});
  PressSelectHotkey();
  desktop.UserSelects(List(), 1);
  ASSERT_EQ(Selected(), 1) << "the history takes the user's selection";
  Copy("c");
  EXPECT_EQ(List().Items(), (Texts{"c", "b", "a"}));
  EXPECT_EQ(List().ItemIndex(), 0);
  EXPECT_EQ(Selected(), 0);
}

// The list and the pane are made at the popup's first opening, from the history as it stands
// then: whatever happened to the history before must show exactly as if they had been there.
struct FirstOpeningCase {
  const char* name;
  const char* ini;
  Texts copied;  // newest first
  bool cleared;  // Clear history after the copies
  Texts copied_after;
  Texts history;  // what the history holds at the opening
};

void PrintTo(const FirstOpeningCase& c, std::ostream* out) {
  *out << c.name;
}

class FirstOpeningTest : public SelectTest,
                         public ::testing::WithParamInterface<FirstOpeningCase> {};

TEST_P(FirstOpeningTest, TheListShowsTheHistoryAsItStandsAndSteps) {
  const FirstOpeningCase& c = GetParam();
  StartWithHistory(c.copied, c.ini);
  if (c.cleared) state->ClearHistory();
  for (auto text = c.copied_after.rbegin(); text != c.copied_after.rend(); ++text) Copy(*text);

  ASSERT_EQ(Entries(), c.history);
  Texts lines;
  for (const std::string& entry : c.history) lines.push_back(clip::DisplayLine(entry));

  OpenAndArm();

  EXPECT_EQ(List().Items(), lines);
  EXPECT_EQ(List().ItemIndex(), 0) << "the newest entry selected";
  EXPECT_EQ(Pane(), "") << "nothing in the pane before it is opened";
  Tap();
  EXPECT_EQ(List().ItemIndex(), 1) << "a tap moves the list's selection too";
  ReleaseCtrl();
  EXPECT_EQ(desktop.clipboard().Text(), c.history[1]);
  EXPECT_EQ(List().Items().front(), lines[1]) << "the pasted entry moved to the top";
}

INSTANTIATE_TEST_SUITE_P(BeforeTheFirstOpening, FirstOpeningTest,
                         ::testing::Values(
                             // Twelve copies into a history of ten: the list shows the ten newest.
                             FirstOpeningCase{
                                 "AFullHistory",
                                 "[OPTION]\nDCOUNT=10\n",
                                 {"l", "k", "j", "i", "h", "g", "f", "e", "d", "c", "b", "a"},
                                 false,
                                 {},
                                 {"l", "k", "j", "i", "h", "g", "f", "e", "d", "c"}},
                             // Each entry as one line of the list.
                             FirstOpeningCase{"EntriesOfSeveralLines",
                                              "",
                                              {"two\nlines", "a\ttab"},
                                              false,
                                              {},
                                              {"two\nlines", "a\ttab"}},
                             FirstOpeningCase{"ClearedThenCopied",
                                              "",
                                              {"old 2", "old 1"},
                                              true,
                                              {"new 2", "new 1"},
                                              {"new 2", "new 1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::select

// The two global hotkeys: refusals, stop and resume, new keys from the Option dialog, and the
// formula hotkey evaluating the clipboard in place.
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "desktop/errors.h"
#include "select_fixture.h"

namespace kopino::select {
namespace {

using desktop::memory::MemoryHotkeys;

// One combination of keys taken by other programs, with the number of refusal boxes it must cause
// and which of the two hotkeys must still work.
struct RefusalCase {
  const char* name;
  std::vector<std::uint16_t> held_by_others;
  int messages;
  bool select_works;
  bool formula_works;
};

// GoogleTest finds this overload by argument type and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class RefusalTest : public SelectTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, EachRefusedHotkeyIsReportedOnceAndTheOtherWorks) {
  const RefusalCase& c = GetParam();
  // The keys have to be held before the start, because starting is what registers the hotkeys and
  // meets the refusal.
  for (std::uint16_t key : c.held_by_others) desktop.hotkeys().HoldHotkeyByOtherProgram(key);
  // The history needs an entry: with an empty one the select hotkey opens nothing, and a working
  // key would look like a refused one.
  StartWithHistory({"1+2"});

  // Builds `messages` copies of the same text, so BothTaken expects two identical boxes, one for
  // each refused key.
  EXPECT_EQ(Boxes(), std::vector<std::string>(c.messages, "ホットキーの割り当てに失敗しました。"));
  EXPECT_TRUE(Watching());

  // A working formula hotkey turns the copied 1+2 into 3; a refused one leaves the clipboard as it
  // was. The select hotkey comes second, so the popup is still closed while the formula is
  // evaluated.
  desktop.hotkeys().PressHotkey(kDigit3);
  EXPECT_EQ(desktop.clipboard().Text(), c.formula_works ? "3" : "1+2");
  PressSelectHotkey();
  EXPECT_EQ(State(), c.select_works ? kWaiting : kClosed);
}

INSTANTIATE_TEST_SUITE_P(Combinations, RefusalTest,
                         ::testing::Values(RefusalCase{"SelectTaken", {kKeyD}, 1, false, true},
                                           RefusalCase{"FormulaTaken", {kDigit3}, 1, true, false},
                                           RefusalCase{
                                               "BothTaken", {kKeyD, kDigit3}, 2, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectTest, TheSelectRefusalIsShownBeforeTheFormulaHotkeyIsRegistered) {
  desktop.hotkeys().HoldHotkeyByOtherProgram(kKeyD);
  // Starts as true so that the test also fails when no box opens and the hook never runs.
  bool formula_registered_while_box_open = true;
  desktop.message_boxes().WhileNextBoxIsOpen(
      [&] { formula_registered_while_box_open = desktop.hotkeys().IsRegistered(kDigit3); });
  Start();
  EXPECT_FALSE(formula_registered_while_box_open);
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(kDigit3));
}

TEST_F(SelectTest, StopReleasesHotkeysAndTheWatchAndResumeTakesThemBack) {
  Start();
  Copy("before");

  state->Stop();
  EXPECT_FALSE(state->Active());
  EXPECT_TRUE(desktop.hotkeys().Registered().empty());
  EXPECT_FALSE(Watching());
  // Ctrl+D now reaches the program in front; copies are not captured.
  EXPECT_FALSE(PressSelectHotkey());
  Copy("x");
  Copy("y");
  // Neither x nor y arrives while stopped. After Resume only y is picked up, since the clipboard
  // no longer holds x.
  EXPECT_EQ(Entries(), Texts{"before"});

  state->Resume();
  EXPECT_TRUE(state->Active());
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(kKeyD));
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(kDigit3));
  EXPECT_TRUE(Watching());
  // Watching again captures the last text copied while stopped.
  EXPECT_EQ(Entries(), (Texts{"y", "before"}));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SelectTest, UnregisterAsksForBothIdsWhenThereIsNoFormulaHotkey) {
  Start("[OPTION]\nSPKEY=-1\n");
  // With SPKEY=-1 a single hotkey is registered, which makes the second id below one that was
  // never taken.
  EXPECT_EQ(desktop.hotkeys().RegisterCalls().size(), 1u);

  state->UnregisterKeys();

  // Both ids are released although just one registration was made. The log is compared in order,
  // so 0x2001 has to come before 0x2011.
  EXPECT_EQ(desktop.hotkeys().UnregisterCalls(),
            (std::vector<MemoryHotkeys::UnregisterCall>{{popup->window().Handle(), 0x2001},
                                                        {popup->window().Handle(), 0x2011}}));
  EXPECT_FALSE(Watching());
}

TEST_F(SelectTest, NewKeysWhileStoppedRegisterNothingUntilResume) {
  Start();
  state->Stop();
  // Counts the calls made by Start, so the later comparison shows that ApplyHotkeys added none,
  // not even a refused attempt.
  const auto calls_before = desktop.hotkeys().RegisterCalls().size();

  // The formula digit comes first, then the letter's key code. The index counts from A, so 0x46 -
  // 0x41 = 5, and the digit 5 has key code 0x30 + 5 = 0x35, which is checked after Resume.
  state->ApplyHotkeys(5, 0x46);  // Ctrl+5, Ctrl+F

  EXPECT_EQ(state->KeyIndex(), 5);
  EXPECT_EQ(state->CalcKey(), 5);
  EXPECT_EQ(desktop.hotkeys().RegisterCalls().size(), calls_before);
  EXPECT_FALSE(Watching());
  EXPECT_TRUE(Boxes().empty());

  state->Resume();
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(0x46));
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(0x35));
  EXPECT_FALSE(desktop.hotkeys().IsRegistered(kKeyD));
}

TEST_F(SelectTest, NewKeysWhileRunningReplaceTheOldOnes) {
  Start();
  state->ApplyHotkeys(-1, 0x5A);  // Ctrl+Z, no formula hotkey

  // Comparing the whole list, not just looking for the new key, proves that Ctrl+D and Ctrl+3 are
  // both gone.
  std::vector<std::uint16_t> keys;
  for (const auto& registration : desktop.hotkeys().Registered()) keys.push_back(registration.key);
  EXPECT_EQ(keys, std::vector<std::uint16_t>{0x5A});
  EXPECT_TRUE(Watching());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SelectTest, RegisterKeysWithZeroKeepsTheLetter) {
  Start("[OPTION]\nKEY=75\n");  // K
  state->UnregisterKeys();
  // Zero stands for no new letter: K stays, key code 75 = 0x4B, index 0x4B - 0x41 = 10.
  state->RegisterKeys(0);
  EXPECT_EQ(state->KeyIndex(), 10);
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(0x4B));
}

TEST_F(SelectTest, SelectHotkeyWithAnEmptyHistoryDoesNothingAndSwallowsTheKey) {
  Start();
  // True means the key was taken by the hotkey, so nothing may reach the program in front even
  // though no popup opens.
  EXPECT_TRUE(PressSelectHotkey());
  EXPECT_EQ(State(), kClosed);
  EXPECT_TRUE(desktop.keyboard().ReachedOtherPrograms().empty());
}

// --- The formula hotkey.

struct FormulaCase {
  // One clipboard state and what pressing the formula hotkey must leave behind: the text, the
  // number of writes by the program under test, the history and the message boxes.
  const char* name;
  std::function<void(SelectTest&)> arrange;  // what is on the clipboard
  std::string clipboard_after;
  int writes;
  Texts entries_after;
  std::vector<std::string> boxes;
};

void PrintTo(const FormulaCase& c, std::ostream* out) {
  *out << c.name;
}

class FormulaHotkeyTest : public SelectTest, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(FormulaHotkeyTest, EvaluatesTheClipboardInPlace) {
  const FormulaCase& c = GetParam();
  Start();
  // Arranged after Start, so a text copied here is already captured in the history before the
  // hotkey is pressed.
  c.arrange(*this);
  // Taken after the arrangement, so the difference below counts just the writes that the hotkey
  // caused.
  const int writes_before = desktop.clipboard().WritesByUs();

  desktop.hotkeys().PressHotkey(kDigit3);
  // Ends the hold of the HeldOpen case before the clipboard is read; the other cases never began
  // one.
  desktop.clipboard().HoldOpen(false);

  EXPECT_EQ(desktop.clipboard().Text(), c.clipboard_after);
  EXPECT_EQ(desktop.clipboard().WritesByUs() - writes_before, c.writes);
  EXPECT_EQ(Entries(), c.entries_after);
  EXPECT_EQ(Boxes(), c.boxes);
  // The result stays on the clipboard: unlike a paste, this hotkey types nothing into the program
  // in front.
  EXPECT_EQ(CtrlVs(), 0);
}

// A write is expected only where evaluation changes the text. Word gives back hello and counts 0
// writes, while HeldOpen fails with a box and keeps 1+2 in both places.
INSTANTIATE_TEST_SUITE_P(
    Clipboards, FormulaHotkeyTest,
    ::testing::Values(
        // The watcher records the value like any copy.
        FormulaCase{"Formula", [](SelectTest& t) { t.Copy("1+2"); }, "3", 1, {"3", "1+2"}, {}},
        FormulaCase{"Word", [](SelectTest& t) { t.Copy("hello"); }, "hello", 0, {"hello"}, {}},
        FormulaCase{"Picture",
                    [](SelectTest& t) { t.desktop.clipboard().OtherProgramCopiesPicture(); },
                    "",
                    0,
                    {},
                    {}},
        // Offered but never handed out: no text, and nothing written.
        FormulaCase{
            "TextWithoutData",
            [](SelectTest& t) { t.desktop.clipboard().OtherProgramCopiesTextWithoutData(); },
            "",
            0,
            {},
            {}},
        FormulaCase{"HeldOpen",
                    [](SelectTest& t) {
                      t.Copy("1+2");
                      t.desktop.clipboard().HoldOpen(true);
                    },
                    "1+2",
                    0,
                    {"1+2"},
                    {desktop::ErrorBoxText(desktop::kClipboardOpenFailed)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectTest, FormulaHotkeyValueIsCapturedAsTheNewLastText) {
  Start();
  Copy("2*(3+4)");
  desktop.hotkeys().PressHotkey(kDigit3);
  // 3+4 is 7 and 2*7 is 14. The value, not the formula, is now the last text, and it is selected
  // at the top.
  EXPECT_EQ(state->LastText(), "14");
  EXPECT_EQ(Selected(), 0);
}

}  // namespace
}  // namespace kopino::select

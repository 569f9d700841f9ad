// The Close button's apply sequence and the letter guard: the settings in force change, the
// hotkeys are registered anew, the history is trimmed, the dialog hides, then the file is
// written, all its keys at once.
#include <ostream>
#include <string>
#include <tuple>

#include "shell_fixture.h"
#include "tests/memory_desktop/memory_user.h"

namespace kopino::shell {
namespace {

using desktop::memory::UserChooses;
using desktop::memory::UserClicks;
using desktop::memory::UserSteps;
using desktop::memory::UserTypes;

// List entries count from 0 for 'A', so 'Y' - 'A' = 24; its stored code is 65 + 24 = 89.
constexpr int kEntryY = 24;
// Because this entry comes first, digit d stands at entry d + 1: CTRL+3 is entry 4 and CTRL+5 is
// entry 6. Choosing it stores -1.
constexpr int kEntryNone = 0;  // "利用しない"

// Each of the five settings is moved off its default, so a setting that Close forgot to apply or
// to write would show its old value. The window position and screen size are absent from the file,
// since Close does not write them.
TEST_F(ShellTest, CloseAppliesEverySettingThenWritesTheFileInOrder) {
  Start();
  Tray(kOptions);
  UserChooses(Dialog().letter_list, kEntryY);
  UserTypes(Dialog().history_count, "50");
  UserClicks(Dialog().formula_on_copy);
  UserChooses(Dialog().digit_list, kEntryNone);
  UserClicks(Dialog().remember_position);

  PressClose();

  EXPECT_EQ(state->KeyIndex(), kEntryY);
  EXPECT_EQ(state->HistoryMax(), 50);
  EXPECT_EQ(state->CalcMode(), FormulaMode::kOnCopy);
  EXPECT_EQ(state->CalcKey(), -1);
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'Y'})) << "no formula hotkey";
  EXPECT_TRUE(Watching());
  EXPECT_FALSE(dialog->Visible());
  // A new file holds exactly the five keys, in the order they were written.
  EXPECT_EQ(Ini(),
            "[OPTION]\r\nKEY=89\r\nDCOUNT=50\r\nCALC=1\r\nSPKEY=-1\r\n"
            "[WINDOW]\r\nDEFAULT=1\r\n");
  EXPECT_TRUE(Boxes().empty());
}

// Close writes all five keys even when they equal the defaults, which the file did not contain
// before.
TEST_F(ShellTest, CloseWithNothingChangedStoresTheDefaults) {
  Start();
  Tray(kOptions);

  PressClose();

  EXPECT_EQ(Ini(),
            "[OPTION]\r\nKEY=68\r\nDCOUNT=10\r\nCALC=0\r\nSPKEY=3\r\n"
            "[WINDOW]\r\nDEFAULT=0\r\n");
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}));
}

struct CountCase {
  const char* typed;
  int stored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. It makes a failing case print its text instead of raw bytes.
void PrintTo(const CountCase& c, std::ostream* out) {
  *out << '"' << c.typed << '"';
}

class HistoryCountTest : public ShellTest, public ::testing::WithParamInterface<CountCase> {};

// The field holds its number between 10 and 100: 500 becomes 100, while 5 and an empty field
// become 10. The capacity in force, the stored key and the field's own text must all show the
// corrected number.
TEST_P(HistoryCountTest, StoresWhatTheFieldShowsOnceItLostTheFocus) {
  Start();
  Tray(kOptions);
  UserTypes(Dialog().history_count, GetParam().typed);

  PressClose();

  EXPECT_EQ(state->HistoryMax(), GetParam().stored);
  EXPECT_EQ(Stored("OPTION", "DCOUNT"), std::to_string(GetParam().stored));
  EXPECT_EQ(Dialog().history_count.Text(), std::to_string(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(Typed, HistoryCountTest,
                         ::testing::Values(CountCase{"500", 100}, CountCase{"5", 10},
                                           CountCase{"", 10}, CountCase{"75", 75},
                                           CountCase{"100", 100}));

// Loading takes the 5 as it is, below what the field accepts. The correction to 10 happens only
// when the value passes through the dialog and Close applies it.
TEST_F(ShellTest, ACapacityFromTheFileIsStoredAsTheFieldShowsIt) {
  Start("[OPTION]\nDCOUNT=5\n");
  EXPECT_EQ(state->HistoryMax(), 5);
  Tray(kOptions);

  PressClose();

  EXPECT_EQ(state->HistoryMax(), 10);
  EXPECT_EQ(Stored("OPTION", "DCOUNT"), "10");
}

TEST_F(ShellTest, LoweringTheCapacityDropsTheOldestEntriesAtOnce) {
  // A capacity of 20 lets all 15 texts in, so whatever is missing at the end was dropped by Close
  // and not on copying.
  Start("[OPTION]\nDCOUNT=20\n");
  Texts newest_first;
  for (int i = 15; i >= 1; --i) newest_first.push_back("text " + std::to_string(i));
  CopyAll(newest_first);
  Tray(kOptions);
  UserTypes(Dialog().history_count, "10");

  PressClose();

  // Newest first, "text 15" to "text 6" remain; "text 5" and older are gone without another copy
  // being needed.
  EXPECT_EQ(Entries(), Texts(newest_first.begin(), newest_first.begin() + 10));
}

// Mode 7 belongs to none of the dialog's mode buttons. As the user clicks none of them, Close must
// carry the loaded mode over rather than replace it with one that a button stands for.
TEST_F(ShellTest, AModeFromTheFileOutsideTheButtonsIsKeptAndWrittenBack) {
  Start("[OPTION]\nCALC=7\n");
  Tray(kOptions);

  PressClose();

  EXPECT_EQ(state->CalcMode(), FormulaMode{7});
  EXPECT_EQ(Stored("OPTION", "CALC"), "7");
}

struct GuardCase {
  char letter;
  bool refused;
};

void PrintTo(const GuardCase& c, std::ostream* out) {
  *out << "CTRL+" << c.letter;
}

class LetterGuardTest : public ShellTest, public ::testing::WithParamInterface<GuardCase> {};

// The guard acts on the choice itself, before Close. A refused letter is replaced by entry 0,
// CTRL+A, and that replacement must not set off the guard again.
TEST_P(LetterGuardTest, RefusesTheLettersOfCopyAndPasteAndSelectsCtrlA) {
  const GuardCase& c = GetParam();
  Start();
  Tray(kOptions);

  UserChooses(Dialog().letter_list, c.letter - 'A');

  if (c.refused) {
    // The test must stop here if no box was shown, because the next line takes the first one.
    ASSERT_EQ(desktop.message_boxes().Shown().size(), 1u) << "one message, no second guard run";
    const auto& box = desktop.message_boxes().Shown()[0];
    EXPECT_EQ(box.kind, desktop::memory::BoxKind::kMessage);
    EXPECT_EQ(box.text, "このキーには設定できません");
    EXPECT_EQ(box.caption, "Kopino");
    EXPECT_EQ(box.owner, dialog->window().Handle()) << "OK hands the activation back to the dialog";
    EXPECT_EQ(Dialog().letter_list.ItemIndex(), 0);
  } else {
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Dialog().letter_list.ItemIndex(), c.letter - 'A');
  }
  EXPECT_EQ(state->KeyIndex(), 3) << "nothing applies before Close";
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}));
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterGuardTest,
                         ::testing::Values(GuardCase{'Z', true}, GuardCase{'X', true},
                                           GuardCase{'C', true}, GuardCase{'V', true},
                                           GuardCase{'Y', false}, GuardCase{'A', false},
                                           GuardCase{'B', false}));

// KEY=86 is 'V', a letter the guard refuses when chosen by hand. Filling the list from the
// settings is not a choice, so no message appears and Close registers and stores it again.
TEST_F(ShellTest, ALetterFromTheFileIsNeverRefusedAndCloseAppliesIt) {
  Start("[OPTION]\nKEY=86\n");
  Tray(kOptions);

  PressClose();

  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'V', kDigit3}));
  EXPECT_EQ(Stored("OPTION", "KEY"), "86");
}

// The stop entry of the tray menu is a toggle. While stopped, Close still updates the settings and
// the file but must not bring the hotkeys back; the second use of the entry registers the new
// pair, 'Y' and '5'.
TEST_F(ShellTest, CloseWhileStoppedRegistersNothingAndResumingTakesTheNewKeys) {
  Start();
  Tray(kStop);
  Tray(kOptions);
  UserChooses(Dialog().letter_list, kEntryY);
  UserChooses(Dialog().digit_list, 6);  // CTRL+5

  PressClose();

  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_FALSE(Watching());
  EXPECT_EQ(Stored("OPTION", "KEY"), "89");
  EXPECT_EQ(Stored("OPTION", "SPKEY"), "5");

  Tray(kStop);

  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'Y', '5'}));
  EXPECT_TRUE(Watching());
}

// The file is written after the settings have been applied, so a failure cannot take them back:
// letter, capacity and hotkeys stay new and the dialog stays hidden. Only what follows the write
// is skipped, which is emptying the viewer.
TEST_F(ShellTest, AFailedWriteWritesNoKeyButUndoesNothingAlreadyDone) {
  Start();
  CopyAll({"first line\nsecond line"});
  Tray(kOptions);
  // Fills the viewer, so that the last check can tell whether Close went on to empty it.
  desktop.UserDoubleClicks(Dialog().history_list, 0);
  UserChooses(Dialog().letter_list, kEntryY);
  UserTypes(Dialog().history_count, "30");
  MakeSettingsReadOnly();

  PressClose();

  EXPECT_EQ(desktop.message_boxes().ErrorTexts(), (Texts{"/kopino/KOPINO.INI に書き込めません."}));
  EXPECT_EQ(Ini(), "") << "the five keys go to the file together or not at all";
  EXPECT_EQ(state->KeyIndex(), kEntryY) << "the new settings stay in force";
  EXPECT_EQ(state->HistoryMax(), 30);
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'Y', kDigit3}));
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), "first line\nsecond line")
      << "not emptied after the failure";
}

// Emptying the viewer belongs to the Close button's sequence. The title bar merely hides the
// dialog, and the entry is still shown right after it.
TEST_F(ShellTest, CloseEmptiesTheViewerButTheTitleBarCloseDoesNot) {
  Start();
  CopyAll({"entry"});
  Tray(kOptions);
  desktop.UserDoubleClicks(Dialog().history_list, 0);

  CloseFromTitleBar();
  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), "entry");

  Tray(kOptions);
  PressClose();
  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), "");
}

// Each edit of the dialog, and the settings in force it must not outlive: letter D, capacity
// 10, formulas off, formula hotkey CTRL+3, remembering off.
struct EditCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*edit)(OptionControls&);
};

void PrintTo(const EditCase& c, std::ostream* out) {
  *out << c.name;
}

// Every edit lands on something other than the setting in force, or a kept edit would go
// unnoticed. Three steps down from D reach G, without meeting a refused letter on the way.
const EditCase kEdits[] = {
    {"Letter", [](OptionControls& d) { UserChooses(d.letter_list, 'M' - 'A'); }},
    {"LetterByKeys", [](OptionControls& d) { UserSteps(d.letter_list, 1, 3); }},
    {"Capacity", [](OptionControls& d) { UserTypes(d.history_count, "50"); }},
    {"Mode", [](OptionControls& d) { UserClicks(d.formula_on_paste); }},
    {"Digit", [](OptionControls& d) { UserChooses(d.digit_list, kEntryNone); }},
    {"Remember", [](OptionControls& d) { UserClicks(d.remember_position); }},
};

enum class CloseWay { kTitleBar, kAltF4 };

class DroppedEditTest : public ShellTest,
                        public ::testing::WithParamInterface<std::tuple<EditCase, CloseWay>> {
 protected:
  void ExpectTheSettingsInForce() {
    EXPECT_EQ(Dialog().letter_list.ItemIndex(), 3) << "CTRL+D";
    EXPECT_EQ(Dialog().history_count.Text(), "10");
    EXPECT_TRUE(Dialog().formula_off.Checked());
    EXPECT_FALSE(Dialog().formula_on_paste.Checked());
    EXPECT_EQ(Dialog().digit_list.ItemIndex(), 4) << "CTRL+3";
    EXPECT_FALSE(Dialog().remember_position.Checked());
  }
};

// Closing without the button drops the edit, and reopening fills the controls from the settings in
// force. Pressing Close afterwards applies what the controls show, so an edit that had survived
// anywhere in the dialog would now reach the file or the hotkeys.
TEST_P(DroppedEditTest, TheNextOptionsShowsTheSettingsInForceAndCloseKeepsThem) {
  const auto& [edit, way] = GetParam();
  Start();
  Tray(kOptions);
  edit.edit(Dialog());

  if (way == CloseWay::kTitleBar) {
    CloseFromTitleBar();
  } else {
    desktop::memory::UserRequestsClose(dialog->window());
  }
  EXPECT_FALSE(dialog->Visible());
  // KEY is missing because the Close button has not been pressed yet; the defaults are first
  // written by the Close further down.
  EXPECT_EQ(Stored("OPTION", "KEY"), std::nullopt) << "only the position keys are written";
  Tray(kOptions);

  ExpectTheSettingsInForce();
  PressClose();
  for (const auto& [section, key, value] :
       {std::tuple{"OPTION", "KEY", "68"}, std::tuple{"OPTION", "DCOUNT", "10"},
        std::tuple{"OPTION", "CALC", "0"}, std::tuple{"OPTION", "SPKEY", "3"},
        std::tuple{"WINDOW", "DEFAULT", "0"}}) {
    EXPECT_EQ(Stored(section, key), value) << section << "/" << key;
  }
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}));
}

// Every edit is combined with both ways of closing. The two parts are joined into names such as
// LetterTitleBar, which have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Edits, DroppedEditTest,
                         ::testing::Combine(::testing::ValuesIn(kEdits),
                                            ::testing::Values(CloseWay::kTitleBar,
                                                              CloseWay::kAltF4)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == CloseWay::kTitleBar ? "TitleBar"
                                                                                  : "AltF4");
                         });

// Guards against the dialog going back to the values loaded at the start: after a Close, the
// settings in force are the applied ones.
TEST_F(ShellTest, TheNextOptionsShowsWhatCloseApplied) {
  Start();
  Tray(kOptions);
  UserChooses(Dialog().letter_list, kEntryY);
  UserTypes(Dialog().history_count, "50");
  UserClicks(Dialog().formula_on_copy);
  UserChooses(Dialog().digit_list, kEntryNone);
  UserClicks(Dialog().remember_position);
  PressClose();
  // Edits dropped by the title bar after it give way to what Close applied.
  Tray(kOptions);
  UserChooses(Dialog().letter_list, 'M' - 'A');
  // Remembering was just applied as on, so this click turns it off; the reopened dialog has to
  // show it on again.
  UserClicks(Dialog().remember_position);
  CloseFromTitleBar();

  Tray(kOptions);

  EXPECT_EQ(Dialog().letter_list.ItemIndex(), kEntryY);
  EXPECT_EQ(Dialog().history_count.Text(), "50");
  EXPECT_TRUE(Dialog().formula_on_copy.Checked());
  EXPECT_EQ(Dialog().digit_list.ItemIndex(), kEntryNone);
  EXPECT_TRUE(Dialog().remember_position.Checked());
}

// Refilling the controls belongs to opening a closed dialog only. Choosing the options entry with
// the dialog open or minimized just brings it forward, and the pending letter Y survives until
// Close applies it.
TEST_F(ShellTest, OptionsWhileTheDialogIsOpenOrMinimizedKeepsTheEdits) {
  Start();
  Tray(kOptions);
  UserChooses(Dialog().letter_list, kEntryY);
  Tray(kOptions);
  EXPECT_EQ(Dialog().letter_list.ItemIndex(), kEntryY) << "the dialog was open";

  desktop.application().UserMinimizes();
  Tray(kOptions);
  EXPECT_TRUE(dialog->Visible());
  EXPECT_EQ(Dialog().letter_list.ItemIndex(), kEntryY) << "the dialog was minimized, not closed";
  PressClose();
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'Y', kDigit3}));
}

struct WalkCase {
  const char* name;
  char from;  // chosen first
  int delta;  // 1 Down, -1 Up, 8 Page Down
  int times;
  char reached;
};

void PrintTo(const WalkCase& c, std::ostream* out) {
  *out << c.name;
}

class LetterWalkTest : public ShellTest, public ::testing::WithParamInterface<WalkCase> {};

// Moving by keys skips a refused letter in the direction of travel, whereas picking the same
// letter directly brings up the message. The starting letter is picked directly, so it must be an
// allowed one for the check on boxes to hold.
TEST_P(LetterWalkTest, KeysPassOverTheRefusedLettersWithoutABox) {
  const WalkCase& c = GetParam();
  Start();
  Tray(kOptions);
  UserChooses(Dialog().letter_list, c.from - 'A');

  UserSteps(Dialog().letter_list, c.delta, c.times);

  EXPECT_EQ(Dialog().letter_list.ItemIndex(), c.reached - 'A')
      << "reached CTRL+" << static_cast<char>('A' + Dialog().letter_list.ItemIndex());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(state->KeyIndex(), 3) << "nothing applies before Close";
  PressClose();
  EXPECT_EQ(RegisteredKeys(),
            (std::vector<std::uint16_t>{static_cast<std::uint16_t>(c.reached), kDigit3}));
}

// From A down to Y lie 24 letters, of which C, V and X are passed over, leaving 21 steps. Page
// Down from N lands on V (13 + 8 = 21) and moves on to W. From A, three pages reach I, Q and Y;
// the fourth would end on Z, which is refused with nothing behind it, so the selection stays on Y.
INSTANTIATE_TEST_SUITE_P(Walks, LetterWalkTest,
                         ::testing::Values(WalkCase{"DownFromBOverC", 'B', 1, 1, 'D'},
                                           WalkCase{"UpFromDOverC", 'D', -1, 1, 'B'},
                                           WalkCase{"DownFromAToY", 'A', 1, 21, 'Y'},
                                           WalkCase{"DownFromUOverV", 'U', 1, 1, 'W'},
                                           WalkCase{"DownFromWOverX", 'W', 1, 1, 'Y'},
                                           WalkCase{"DownFromYStaysBeforeZ", 'Y', 1, 1, 'Y'},
                                           WalkCase{"UpFromYOverX", 'Y', -1, 1, 'W'},
                                           WalkCase{"UpFromWOverV", 'W', -1, 1, 'U'},
                                           WalkCase{"PageDownOntoV", 'N', 8, 1, 'W'},
                                           WalkCase{"PageDownToTheEnd", 'A', 8, 4, 'Y'}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::shell

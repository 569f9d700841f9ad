// The Close button's apply sequence and the letter guard: the settings in force change, the
// hotkeys are registered anew, the history is trimmed, the dialog hides, then the file is
// written, all its keys at once.
#include <ostream>
#include <string>
#include <tuple>

#include "tests/memory_desktop/memory_user.h"
#include "shell_fixture.h"

namespace kopino::shell {
namespace {

using desktop::memory::UserChooses;
using desktop::memory::UserClicks;
using desktop::memory::UserSteps;
using desktop::memory::UserTypes;

// Letters are chosen by their distance from A, so Y is 89 - 65 = 24. The file holds the character
// code instead, which is why the same choice is read back as KEY=89.
constexpr int kEntryY = 24;
// The digit list has this entry in front, so a digit sits one place further down: entry 4 is
// CTRL+3 and entry 6 is CTRL+5. SPKEY holds the entry less one, which makes this one -1.
constexpr int kEntryNone = 0;  // "利用しない"

// Each of the five settings is moved off its default first, so a value that was not carried over
// shows up in form1 or in the file text.
TEST_F(ShellTest, CloseAppliesEverySettingThenWritesTheFileInOrder) {
  Start();
  Tray(O1);
  UserChooses(Dialog().ComboBox1, kEntryY);
  UserTypes(Dialog().CSpinEdit1, "50");
  UserClicks(Dialog().RadioButton2);
  UserChooses(Dialog().ComboBox2, kEntryNone);
  UserClicks(Dialog().CheckBox1);

  PressClose();

  EXPECT_EQ(form1->KeyIndex(), kEntryY);
  EXPECT_EQ(form1->HistoryMax(), 50);
  EXPECT_EQ(form1->CalcMode(), FormulaMode::kOnCopy);
  EXPECT_EQ(form1->CalcKey(), -1);
  // With the formula entry at -1 only the letter is registered. The list must not keep the old
  // digit 3 from the start of the run.
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'Y'})) << "no formula hotkey";
  EXPECT_TRUE(InChain());
  EXPECT_FALSE(form2->Visible());
  // A new file holds exactly the five keys, in the order they were written.
  EXPECT_EQ(Ini(),
            "[OPTION]\r\nKEY=89\r\nDCOUNT=50\r\nCALC=1\r\nSPKEY=-1\r\n"
            "[WINDOW]\r\nDEFAULT=1\r\n");
  EXPECT_TRUE(Boxes().empty());
}

// Close writes the five keys even when no control was touched. KEY=68 is D, entry 3 counted from A
// at 65, and SPKEY=3 is the digit itself although the list stands at entry 4.
TEST_F(ShellTest, CloseWithNothingChangedStoresTheDefaults) {
  Start();
  Tray(O1);

  PressClose();

  EXPECT_EQ(Ini(),
            "[OPTION]\r\nKEY=68\r\nDCOUNT=10\r\nCALC=0\r\nSPKEY=3\r\n"
            "[WINDOW]\r\nDEFAULT=0\r\n");
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}));
}

// What is typed into the capacity field, and the one number that must then be in force, in the
// file and in the field.
struct CountCase {
  const char* typed;
  int stored;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type. The quotes keep the empty input visible in a failure message.
void PrintTo(const CountCase& c, std::ostream* out) {
  *out << '"' << c.typed << '"';
}

class HistoryCountTest : public ShellTest, public ::testing::WithParamInterface<CountCase> {};

// Typing alone leaves the text as it is. Pressing Close takes the focus from the field, which then
// corrects its text, and that corrected number is the one applied. Reading the field before the
// focus moves would let 500 through.
TEST_P(HistoryCountTest, StoresWhatTheFieldShowsOnceItLostTheFocus) {
  Start();
  Tray(O1);
  UserTypes(Dialog().CSpinEdit1, GetParam().typed);

  PressClose();

  EXPECT_EQ(form1->HistoryMax(), GetParam().stored);
  EXPECT_EQ(Stored("OPTION", "DCOUNT"), std::to_string(GetParam().stored));
  EXPECT_EQ(Dialog().CSpinEdit1.Text(), std::to_string(GetParam().stored));
}

// The range is 10 to 100, both ends included: 500 comes down to 100, while 5 and an empty field go
// up to 10. 75 and 100 pass unchanged.
INSTANTIATE_TEST_SUITE_P(Typed, HistoryCountTest,
                         ::testing::Values(CountCase{"500", 100}, CountCase{"5", 10},
                                           CountCase{"", 10}, CountCase{"75", 75},
                                           CountCase{"100", 100}));

// Loading does not limit the capacity, so 5 is in force at first. The field cannot show less than
// 10, and Close takes its number from the field, so an untouched dialog still raises the capacity
// to 10.
TEST_F(ShellTest, ACapacityFromTheFileIsStoredAsTheFieldShowsIt) {
  Start("[OPTION]\nDCOUNT=5\n");
  EXPECT_EQ(form1->HistoryMax(), 5);
  Tray(O1);

  PressClose();

  EXPECT_EQ(form1->HistoryMax(), 10);
  EXPECT_EQ(Stored("OPTION", "DCOUNT"), "10");
}

// Trimming happens during Close and does not wait for the next copy. Of 15 entries, text 15 down
// to text 6 stay and text 5 down to text 1 go.
TEST_F(ShellTest, LoweringTheCapacityDropsTheOldestEntriesAtOnce) {
  Start("[OPTION]\nDCOUNT=20\n");
  Texts newest_first;
  for (int i = 15; i >= 1; --i) newest_first.push_back("text " + std::to_string(i));
  CopyAll(newest_first);
  Tray(O1);
  UserTypes(Dialog().CSpinEdit1, "10");

  PressClose();

  EXPECT_EQ(Entries(), Texts(newest_first.begin(), newest_first.begin() + 10));
}

// 7 matches none of the three radio buttons. Close must then leave the mode alone; falling back to
// a default would lose the value from the file. FormulaMode can hold 7 without a named enumerator.
TEST_F(ShellTest, AModeFromTheFileOutsideTheButtonsIsKeptAndWrittenBack) {
  Start("[OPTION]\nCALC=7\n");
  Tray(O1);

  PressClose();

  EXPECT_EQ(form1->CalcMode(), FormulaMode{7});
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

// A refusal moves the selection to entry 0, which is A, and leaves the dialog open for another
// choice. An accepted letter stays selected and brings no box.
TEST_P(LetterGuardTest, RefusesTheLettersOfCopyAndPasteAndSelectsCtrlA) {
  const GuardCase& c = GetParam();
  Start();
  Tray(O1);

  UserChooses(Dialog().ComboBox1, c.letter - 'A');

  if (c.refused) {
    // Moving the selection back to A from within the guard must not start the guard again, or a
    // second box would be counted. This is an ASSERT because the next line reads element 0.
    ASSERT_EQ(desktop.message_boxes().Shown().size(), 1u) << "one message, no second guard run";
    const auto& box = desktop.message_boxes().Shown()[0];
    EXPECT_EQ(box.kind, desktop::memory::BoxKind::kMessage);
    EXPECT_EQ(box.text, "このキーには設定できません");
    EXPECT_EQ(box.caption, "Kopino");
    EXPECT_EQ(box.owner, form2->window().Handle()) << "OK hands the activation back to the dialog";
    EXPECT_EQ(Dialog().ComboBox1.ItemIndex(), 0);
  } else {
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Dialog().ComboBox1.ItemIndex(), c.letter - 'A');
  }
  // Holds for refused and accepted letters alike: the guard only touches the list, and form1 keeps
  // D, entry 3, with its hotkeys.
  EXPECT_EQ(form1->KeyIndex(), 3) << "nothing applies before Close";
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{kKeyD, kDigit3}));
}

// Y and B are neighbours of refused letters, so a guard that is off by one fails here. A is the
// letter a refusal selects and must itself be accepted.
INSTANTIATE_TEST_SUITE_P(Letters, LetterGuardTest,
                         ::testing::Values(GuardCase{'Z', true}, GuardCase{'X', true},
                                           GuardCase{'C', true}, GuardCase{'V', true},
                                           GuardCase{'Y', false}, GuardCase{'A', false},
                                           GuardCase{'B', false}));

// 86 is V, which the guard refuses when a user picks it. Filling the list from the settings is not
// a user's choice, so no box may appear and Close registers V as it stands.
TEST_F(ShellTest, ALetterFromTheFileIsNeverRefusedAndCloseAppliesIt) {
  Start("[OPTION]\nKEY=86\n");
  Tray(O1);

  PressClose();

  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'V', kDigit3}));
  EXPECT_EQ(Stored("OPTION", "KEY"), "86");
}

// S1 works as a switch: the first choice stops the program, the second resumes it. While stopped,
// Close changes and stores the settings but must leave the hotkeys and the clipboard chain alone;
// resuming then registers from the new settings.
TEST_F(ShellTest, CloseWhileStoppedRegistersNothingAndResumingTakesTheNewKeys) {
  Start();
  Tray(S1);
  Tray(O1);
  UserChooses(Dialog().ComboBox1, kEntryY);
  UserChooses(Dialog().ComboBox2, 6);  // CTRL+5

  PressClose();

  EXPECT_TRUE(RegisteredKeys().empty());
  EXPECT_FALSE(InChain());
  EXPECT_EQ(Stored("OPTION", "KEY"), "89");
  EXPECT_EQ(Stored("OPTION", "SPKEY"), "5");

  Tray(S1);

  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'Y', '5'}));
  EXPECT_TRUE(InChain());
}

// Fixes the order within Close. Applying and hiding come before the write, so they survive its
// failure; emptying the viewer comes after it and is skipped.
TEST_F(ShellTest, AFailedWriteWritesNoKeyButUndoesNothingAlreadyDone) {
  Start();
  CopyAll({"first line\nsecond line"});
  Tray(O1);
  // Loads the entry into Memo1. Without text there, the last check could not tell a skipped
  // emptying from one that was done.
  desktop.UserDoubleClicks(Dialog().ListBox1, 0);
  UserChooses(Dialog().ComboBox1, kEntryY);
  UserTypes(Dialog().CSpinEdit1, "30");
  MakeSettingsReadOnly();

  PressClose();

  EXPECT_EQ(desktop.message_boxes().ErrorTexts(), (Texts{"/kopino/KOPINO.INI に書き込めません."}));
  EXPECT_EQ(Ini(), "") << "the five keys go to the file together or not at all";
  EXPECT_EQ(form1->KeyIndex(), kEntryY) << "the new settings stay in force";
  EXPECT_EQ(form1->HistoryMax(), 30);
  EXPECT_EQ(RegisteredKeys(), (std::vector<std::uint16_t>{'Y', kDigit3}));
  EXPECT_FALSE(form2->Visible());
  EXPECT_EQ(Shown(Dialog().Memo1).Text(), "first line\nsecond line")
      << "not emptied after the failure";
}

// Both ways hide the dialog, but only Close clears Memo1. The dialog is opened again in between
// because Close needs it on show.
TEST_F(ShellTest, CloseEmptiesTheViewerButTheTitleBarCloseDoesNot) {
  Start();
  CopyAll({"entry"});
  Tray(O1);
  desktop.UserDoubleClicks(Dialog().ListBox1, 0);

  CloseFromTitleBar();
  EXPECT_EQ(Shown(Dialog().Memo1).Text(), "entry");

  Tray(O1);
  PressClose();
  EXPECT_EQ(Shown(Dialog().Memo1).Text(), "");
}

// Each edit of the dialog, and the settings in force it must not outlive: letter D, capacity
// 10, formulas off, formula hotkey CTRL+3, remembering off.
struct EditCase {
  // Becomes part of the generated test name, so it must be unique in the table and made of letters
  // and digits.
  const char* name;
  void (*edit)(OptionControls&);
};

void PrintTo(const EditCase& c, std::ostream* out) {
  *out << c.name;
}

// Each row changes a single control, so a failing test names the setting whose edit survived.
// Letter picks M directly, while LetterByKeys steps from D three times down to G, because the two
// reach the list by different routes. The lambdas capture nothing and so convert to the plain
// function pointer.
const EditCase kEdits[] = {
    {"Letter", [](OptionControls& d) { UserChooses(d.ComboBox1, 'M' - 'A'); }},
    {"LetterByKeys", [](OptionControls& d) { UserSteps(d.ComboBox1, 1, 3); }},
    {"Capacity", [](OptionControls& d) { UserTypes(d.CSpinEdit1, "50"); }},
    {"Mode", [](OptionControls& d) { UserClicks(d.RadioButton3); }},
    {"Digit", [](OptionControls& d) { UserChooses(d.ComboBox2, kEntryNone); }},
    {"Remember", [](OptionControls& d) { UserClicks(d.CheckBox1); }},
};

enum class CloseWay { kTitleBar, kAltF4 };

class DroppedEditTest : public ShellTest,
                        public ::testing::WithParamInterface<std::tuple<EditCase, CloseWay>> {
 protected:
  // Compares the controls with the defaults. RadioButton3 is looked at as well because the Mode
  // edit clicks it, and a look at RadioButton1 alone would miss two buttons being on.
  void ExpectTheSettingsInForce() {
    EXPECT_EQ(Dialog().ComboBox1.ItemIndex(), 3) << "CTRL+D";
    EXPECT_EQ(Dialog().CSpinEdit1.Text(), "10");
    EXPECT_TRUE(Dialog().RadioButton1.Checked());
    EXPECT_FALSE(Dialog().RadioButton3.Checked());
    EXPECT_EQ(Dialog().ComboBox2.ItemIndex(), 4) << "CTRL+3";
    EXPECT_FALSE(Dialog().CheckBox1.Checked());
  }
};

// The dialog is opened, edited, dismissed and opened again. The final Close is the stronger check:
// an edit still hidden in a control would now be applied and reach the file or the hotkeys.
TEST_P(DroppedEditTest, TheNextOptionsShowsTheSettingsInForceAndCloseKeepsThem) {
  const auto& [edit, way] = GetParam();
  Start();
  Tray(O1);
  edit.edit(Dialog());

  if (way == CloseWay::kTitleBar) {
    CloseFromTitleBar();
  } else {
    desktop::memory::UserRequestsClose(form2->window());
  }
  EXPECT_FALSE(form2->Visible());
  // Stored gives nullopt for a key that is not in the file, so this tells a key never written from
  // one written with its default.
  EXPECT_EQ(Stored("OPTION", "KEY"), std::nullopt) << "only the position keys are written";
  Tray(O1);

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

// Six edits times two ways of closing give twelve tests, with names such as LetterTitleBar and
// LetterAltF4.
INSTANTIATE_TEST_SUITE_P(Edits, DroppedEditTest,
                         ::testing::Combine(::testing::ValuesIn(kEdits),
                                            ::testing::Values(CloseWay::kTitleBar,
                                                              CloseWay::kAltF4)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == CloseWay::kTitleBar ? "TitleBar"
                                                                                  : "AltF4");
                         });

// The second visit must fall back to the applied settings and not to the program's defaults. M and
// the second click on CheckBox1 are dropped, so Y and the set check box return.
TEST_F(ShellTest, TheNextOptionsShowsWhatCloseApplied) {
  Start();
  Tray(O1);
  UserChooses(Dialog().ComboBox1, kEntryY);
  UserTypes(Dialog().CSpinEdit1, "50");
  UserClicks(Dialog().RadioButton2);
  UserChooses(Dialog().ComboBox2, kEntryNone);
  UserClicks(Dialog().CheckBox1);
  PressClose();
  // Edits dropped by the title bar after it give way to what Close applied.
  Tray(O1);
  UserChooses(Dialog().ComboBox1, 'M' - 'A');
  UserClicks(Dialog().CheckBox1);
  CloseFromTitleBar();

  Tray(O1);

  EXPECT_EQ(Dialog().ComboBox1.ItemIndex(), kEntryY);
  EXPECT_EQ(Dialog().CSpinEdit1.Text(), "50");
  EXPECT_TRUE(Dialog().RadioButton2.Checked());
  EXPECT_EQ(Dialog().ComboBox2.ItemIndex(), kEntryNone);
  EXPECT_TRUE(Dialog().CheckBox1.Checked());
}

// The controls are refilled only when Options opens a dialog that was closed. Refilling an open or
// minimized one would wipe the pending Y before Close could apply it.
TEST_F(ShellTest, OptionsWhileTheDialogIsOpenOrMinimizedKeepsTheEdits) {
  Start();
  Tray(O1);
  UserChooses(Dialog().ComboBox1, kEntryY);
  Tray(O1);
  EXPECT_EQ(Dialog().ComboBox1.ItemIndex(), kEntryY) << "the dialog was open";

  desktop.application().UserMinimizes();
  Tray(O1);
  EXPECT_TRUE(form2->Visible());
  EXPECT_EQ(Dialog().ComboBox1.ItemIndex(), kEntryY) << "the dialog was minimized, not closed";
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

// A key step that meets a refused letter moves on in the same direction, so the guard has nothing
// to refuse and shows no box.
TEST_P(LetterWalkTest, KeysPassOverTheRefusedLettersWithoutABox) {
  const WalkCase& c = GetParam();
  Start();
  Tray(O1);
  // The start must be an accepted letter, or the guard's own box would spoil the check for no
  // boxes below.
  UserChooses(Dialog().ComboBox1, c.from - 'A');

  UserSteps(Dialog().ComboBox1, c.delta, c.times);

  EXPECT_EQ(Dialog().ComboBox1.ItemIndex(), c.reached - 'A')
      << "reached CTRL+" << static_cast<char>('A' + Dialog().ComboBox1.ItemIndex());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(form1->KeyIndex(), 3) << "nothing applies before Close";
  PressClose();
  EXPECT_EQ(RegisteredKeys(),
            (std::vector<std::uint16_t>{static_cast<std::uint16_t>(c.reached), kDigit3}));
}

// From A to Y is 24 places, less the skipped C, V and X, which makes 21 steps. Page Down from N
// lands on V, 13 + 8 = 21, and goes on to W. From A it passes I, Q and Y; the fourth press runs
// into the end, where Z is refused, and stays at Y.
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

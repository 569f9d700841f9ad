// The Option dialog's creation at start-up: the Select popup hidden and perhaps moved to its
// remembered place, the dialog itself hidden; its controls, made by the first Options, filled from
// the settings in force.
#include <ostream>
#include <string>

#include "shell/letter_lists.h"
#include "shell/option_layout.h"
#include "shell_fixture.h"

namespace kopino::shell {
namespace {

TEST_F(ShellTest, CreationFillsTheDialogAndLeavesNoWindowShown) {
  Start();

  EXPECT_FALSE(dialog->Visible());
  EXPECT_FALSE(popup->window().Visible());
  EXPECT_EQ(dialog->controls(), nullptr) << "no controls before the dialog is first shown";
  Tray(kOptions);
  // An ASSERT guards the reads of items 0 and 25 below, which need all 26 letters present.
  ASSERT_EQ(Shown(Dialog().letter_list).Count(), 26);
  EXPECT_EQ(Shown(Dialog().letter_list).Item(0), "CTRL+A");
  EXPECT_EQ(Shown(Dialog().letter_list).Item(25), "CTRL+Z");
  // The entries start at A = 0, which puts D at 3.
  EXPECT_EQ(Dialog().letter_list.ItemIndex(), 3) << "CTRL+D";
  EXPECT_EQ(Dialog().history_count.Text(), "10");
  EXPECT_FALSE(Dialog().remember_position.Checked());
  EXPECT_TRUE(Dialog().formula_off.Checked());
  EXPECT_EQ(Shown(Dialog().entry_viewer).Text(), "");
  ASSERT_EQ(Shown(Dialog().digit_list).Count(), 11);
  EXPECT_EQ(Shown(Dialog().digit_list).Item(0), "利用しない");
  EXPECT_EQ(Shown(Dialog().digit_list).Item(1), "CTRL+0");
  EXPECT_EQ(Shown(Dialog().digit_list).Item(10), "CTRL+9");
  // Entry 0 means no hotkey, so a digit n sits at n + 1 and 3 is found at entry 4.
  EXPECT_EQ(Dialog().digit_list.ItemIndex(), 4) << "CTRL+3";
  EXPECT_EQ(Shown(Dialog().basic_memo).Caption(), kBasicMemoText);
  EXPECT_EQ(Shown(Dialog().formula_memo).Caption(), kFormulaMemoText);
  EXPECT_TRUE(Boxes().empty());
  // Checked after Options as well, so neither starting nor filling the controls may replace the
  // settings file.
  EXPECT_EQ(store.file.replaces, 0) << "creation writes nothing";
}

// One settings text with what the dialog must show for it. A key the text leaves out is expected
// at its default: entry 3 (D), "10", mode 0, digit entry 4 (3) and remembering off.
struct FillCase {
  const char* name;
  const char* ini;
  int letter_entry;   // letter_list's selection
  const char* shown;  // history_count's text
  int checked_mode;   // the radio button checked, -1 for none
  int digit_entry;    // digit_list's selection
  bool remember;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// FillCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) {
  *out << c.name;
}

class FillTest : public ShellTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ShowsTheStoredSettingsAsTheDialogsControlsCan) {
  const FillCase& c = GetParam();
  Start(c.ini);
  Tray(kOptions);

  EXPECT_EQ(Dialog().letter_list.ItemIndex(), c.letter_entry);
  EXPECT_EQ(Dialog().history_count.Text(), c.shown);
  // Turns the three buttons into the number CALC uses, 0 to 2, or -1 when none is checked. The
  // first checked button wins, so a second one would go unnoticed here; the sum below catches
  // that.
  const int checked = Dialog().formula_off.Checked()        ? 0
                      : Dialog().formula_on_copy.Checked()  ? 1
                      : Dialog().formula_on_paste.Checked() ? 2
                                                            : -1;
  EXPECT_EQ(checked, c.checked_mode);
  EXPECT_LE(Dialog().formula_off.Checked() + Dialog().formula_on_copy.Checked() +
                Dialog().formula_on_paste.Checked(),
            1);
  EXPECT_EQ(Dialog().digit_list.ItemIndex(), c.digit_entry);
  EXPECT_EQ(Dialog().remember_position.Checked(), c.remember);
}

// List entries follow from the stored codes. KEY=74 is J, and 74 - 65 = 9; SPKEY=9 gives 9 + 1 =
// 10, and SPKEY=-1 gives entry 0, no hotkey. Codes beyond a list select nothing, shown as -1.
INSTANTIATE_TEST_SUITE_P(
    Settings, FillTest,
    ::testing::Values(
        FillCase{"AllStored", "[OPTION]\nKEY=74\nDCOUNT=50\nCALC=1\nSPKEY=9\n[WINDOW]\nDEFAULT=1\n",
                 9, "50", 1, 10, true},
        FillCase{"OnPasteWithoutFormulaHotkey", "[OPTION]\nCALC=2\nSPKEY=-1\n", 3, "10", 2, 0,
                 false},
        // The field shows the capacity clamped; the state keeps what the file said.
        FillCase{"CapacityBelowTheField", "[OPTION]\nDCOUNT=5\n", 3, "10", 0, 4, false},
        FillCase{"CapacityAboveTheField", "[OPTION]\nDCOUNT=500\n", 3, "100", 0, 4, false},
        FillCase{"ModeOutOfRangeChecksNone", "[OPTION]\nCALC=7\n", 3, "10", -1, 4, false},
        // '[' is the letter after Z, 10 the digit after 9: no entry of the lists.
        FillCase{"LetterAndDigitOutsideTheLists", "[OPTION]\nKEY=91\nSPKEY=10\n", -1, "10", 0, -1,
                 false},
        FillCase{"DefaultTwoIsTrue", "[WINDOW]\nDEFAULT=2\n", 3, "10", 0, 4, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, AStoredLetterIsShownEvenWhenTheUserCouldNotPickIt) {
  // 86 is the code of V, and 86 - 65 gives entry 21.
  Start("[OPTION]\nKEY=86\n");
  Tray(kOptions);

  EXPECT_EQ(Dialog().letter_list.ItemIndex(), 21) << "CTRL+V";
  EXPECT_TRUE(Boxes().empty()) << "only a choice of the user is refused";
}

struct PlaceCase {
  const char* name;
  const char* ini;
  bool restored;  // to left 200, top 150; otherwise the screen centre
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.name;
}

class RememberedPlaceTest : public ShellTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(RememberedPlaceTest, PutsTheSelectWindowBackOnlyOnTheSameScreenWithRememberingOn) {
  const PlaceCase& c = GetParam();
  // Options is not chosen: the popup's place must already be set by the start alone, while it is
  // still hidden.
  Start(c.ini);

  const desktop::Point expected = c.restored ? desktop::Point{200, 150} : Centred(SelectWindow());
  EXPECT_EQ(popup->window().Position(), expected);
}

// The middle rows each change one value of the first: DEFAULT, WIDTH or HEIGHT. The test desktop
// is 1024 by 768, so a single differing dimension is enough to centre the popup, although LEFT and
// TOP are present.
INSTANTIATE_TEST_SUITE_P(
    Places, RememberedPlaceTest,
    ::testing::Values(
        PlaceCase{"Remembered",
                  "[WINDOW]\nDEFAULT=1\nLEFT=200\nTOP=150\n[SCREEN]\nWIDTH=1024\nHEIGHT=768\n",
                  true},
        PlaceCase{"RememberingOff",
                  "[WINDOW]\nDEFAULT=0\nLEFT=200\nTOP=150\n[SCREEN]\nWIDTH=1024\nHEIGHT=768\n",
                  false},
        PlaceCase{"OtherWidth",
                  "[WINDOW]\nDEFAULT=1\nLEFT=200\nTOP=150\n[SCREEN]\nWIDTH=1280\nHEIGHT=768\n",
                  false},
        PlaceCase{"OtherHeight",
                  "[WINDOW]\nDEFAULT=1\nLEFT=200\nTOP=150\n[SCREEN]\nWIDTH=1024\nHEIGHT=1024\n",
                  false},
        PlaceCase{"NoFile", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ARememberedPlaceIsUsedEvenOffTheScreen) {
  // The stored screen size matches and remembering is on, so the place is restored as it stands.
  // Neither the negative left nor a top far below 768 is clamped.
  Start("[WINDOW]\nDEFAULT=1\nLEFT=-50\nTOP=3000\n[SCREEN]\nWIDTH=1024\nHEIGHT=768\n");

  EXPECT_EQ(popup->window().Position(), (desktop::Point{-50, 3000}));
}

TEST_F(ShellTest, TheRememberedPlaceIsWhereThePopupOpens) {
  Start("[WINDOW]\nDEFAULT=1\nLEFT=200\nTOP=150\n[SCREEN]\nWIDTH=1024\nHEIGHT=768\n");
  Copy("entry");

  // Opening through the hotkey must keep the place set at the start and not centre the popup
  // again.
  desktop.hotkeys().PressHotkey(kKeyD);

  EXPECT_TRUE(popup->window().Visible());
  EXPECT_EQ(popup->window().Position(), (desktop::Point{200, 150}));
}

}  // namespace
}  // namespace kopino::shell

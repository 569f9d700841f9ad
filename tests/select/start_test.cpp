// The Select window's creation at start-up and its close at the end of the run.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "select/select_layout.h"
#include "select_fixture.h"

namespace kopino::select {
namespace {

using desktop::HotkeyRegistration;
using desktop::memory::BoxKind;

// The text is copied before Start so that the clipboard already holds something when the watch
// begins; the single history entry checked below therefore comes from start-up itself and not from
// a later copy.
TEST_F(SelectTest, StartsClosedWithDefaultsHotkeysAndTheClipboardWatched) {
  Copy("on the clipboard at start");

  Start();

  EXPECT_EQ(state->KeyIndex(), 3);  // D
  EXPECT_EQ(state->HistoryMax(), 10);
  EXPECT_EQ(state->CalcMode(), FormulaMode::kOff);
  EXPECT_EQ(state->CalcKey(), 3);
  EXPECT_TRUE(state->Active());
  EXPECT_EQ(State(), kClosed);
  EXPECT_EQ(state->Clip(), &desktop.clipboard());
  // The comparison is ordered: the letter hotkey, id 0x2001, is expected before the formula
  // hotkey, id 0x2011. CalcKey 3 turns up here as the key code of the digit 3.
  EXPECT_EQ(desktop.hotkeys().Registered(),
            (std::vector<HotkeyRegistration>{{popup->window().Handle(), 0x2001, kKeyD},
                                             {popup->window().Handle(), 0x2011, kDigit3}}));
  EXPECT_TRUE(Watching());
  // The watch's first notification captured the text; start-up then emptied LastText.
  EXPECT_EQ(Entries(), Texts{"on the clipboard at start"});
  EXPECT_EQ(state->LastText(), "");
  EXPECT_TRUE(Boxes().empty());
}

// name labels the case, ini is the settings text handed to Start, and the rest is what that text
// must lead to. hotkeys lists key codes in registration order, so a case without a formula hotkey
// has one entry instead of two.
struct SettingsCase {
  const char* name;
  const char* ini;
  std::int8_t key_index;
  std::int32_t history_max;
  std::int32_t calc_mode;
  std::int8_t calc_key;
  std::vector<std::uint16_t> hotkeys;
};

// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// with a failure; without it the message would show the struct's raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* out) {
  *out << c.name;
}

class StartSettingsTest : public SelectTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(StartSettingsTest, TakesTheStoredOptionsAndRegistersTheirKeys) {
  const SettingsCase& c = GetParam();
  Start(c.ini);

  EXPECT_EQ(state->KeyIndex(), c.key_index);
  EXPECT_EQ(state->HistoryMax(), c.history_max);
  // Brace initialisation refuses a narrowing conversion, so calc_mode has to keep a type that fits
  // the enum's underlying type.
  EXPECT_EQ(state->CalcMode(), FormulaMode{c.calc_mode});
  EXPECT_EQ(state->CalcKey(), c.calc_key);
  std::vector<std::uint16_t> keys;
  for (const auto& registration : desktop.hotkeys().Registered()) {
    keys.push_back(registration.key);
  }
  EXPECT_EQ(keys, c.hotkeys);
  EXPECT_TRUE(Boxes().empty());
}

// In AllStored, KEY=70 is the code of F: 70 - 65 = 5 gives the index and 0x46 the hotkey, while
// SPKEY=9 becomes the digit 9, code 0x39. SPKEY=255 is -1 in a signed 8-bit value, so it means no
// formula hotkey, just as -1 does. KEY=346 is 256 + 90, and the low 8 bits leave 90, the code of
// Z, with index 25.
INSTANTIATE_TEST_SUITE_P(
    Options, StartSettingsTest,
    ::testing::Values(
        SettingsCase{"AllStored",
                     "[OPTION]\nKEY=70\nDCOUNT=25\nCALC=2\nSPKEY=9\n",
                     5,
                     25,
                     2,
                     9,
                     {0x46, 0x39}},
        SettingsCase{"NoFormulaHotkey", "[OPTION]\nSPKEY=-1\n", 3, 10, 0, -1, {0x44}},
        SettingsCase{"SpKey255IsNone", "[OPTION]\nSPKEY=255\n", 3, 10, 0, -1, {0x44}},
        // Only the low 8 bits of KEY count; 0 leaves KeyIndex at 0, so the hotkey is Ctrl+A.
        SettingsCase{"KeyLowBitsZeroGivesCtrlA", "[OPTION]\nKEY=256\n", 0, 10, 0, 3, {0x41, 0x33}},
        SettingsCase{"KeyHighBitsIgnored", "[OPTION]\nKEY=346\n", 25, 10, 0, 3, {0x5A, 0x33}}),
    [](const auto& info) { return std::string(info.param.name); });

// With CALC=1 the text found at start is calculated at once, and the result takes the formula's
// place in both the clipboard and the history: "1+2" itself leaves no entry.
TEST_F(SelectTest, OnCopyModeReplacesAFormulaFoundOnTheClipboardAtStart) {
  Copy("1+2");
  Start("[OPTION]\nCALC=1\n");

  EXPECT_EQ(desktop.clipboard().Text(), "3");
  EXPECT_EQ(Entries(), Texts{"3"});
}

TEST_F(SelectTest, ARefusedHotkeyIsReportedAndStartUpGoesOn) {
  // The key has to be taken before Start, because registration happens during it. Only D is held,
  // so the formula hotkey can still succeed and prove that start-up went past the refusal.
  desktop.hotkeys().HoldHotkeyByOtherProgram(kKeyD);
  Start();

  ASSERT_EQ(desktop.message_boxes().Shown().size(), 1u);
  EXPECT_EQ(desktop.message_boxes().Shown()[0].kind, BoxKind::kMessage);
  EXPECT_EQ(desktop.message_boxes().Shown()[0].text, "ホットキーの割り当てに失敗しました。");
  EXPECT_EQ(desktop.message_boxes().Shown()[0].caption, "Kopino");
  EXPECT_TRUE(desktop.hotkeys().IsRegistered(kDigit3));
  EXPECT_TRUE(Watching());
  EXPECT_EQ(State(), kClosed);
}

TEST_F(SelectTest, WindowLayout) {
  StartWithHistory({"a"});
  EXPECT_TRUE(Window().Controls().All<desktop::memory::MemoryControl>().empty())
      << "the list and the pane wait for the first opening";
  PressSelectHotkey();
  const auto& window = Window().Spec();
  EXPECT_EQ(window.caption, "Select");
  EXPECT_EQ(window.client, (desktop::Size{137, 201}));
  EXPECT_EQ(window.font.face, "ＭＳ Ｐゴシック");
  EXPECT_EQ(window.font.height, 12);
  EXPECT_FALSE(window.font.bold);
  EXPECT_TRUE(window.topmost);
  EXPECT_TRUE(window.dialog_frame);

  // The count is asserted before List and PaneLabel are used. The pane's left edge, 140, lies
  // beyond the client width of 137, so the window at this size shows the list alone.
  ASSERT_EQ(Window().Controls().All<desktop::memory::MemoryControl>().size(), 2u);
  EXPECT_EQ(List().GetBounds(), (desktop::Bounds{0, 0, 137, 201}));
  const auto& pane = PaneLabel().Args();
  EXPECT_EQ(pane.bounds, (desktop::Bounds{140, 0, 261, 201}));
  EXPECT_EQ(pane.background, (desktop::Color{0, 128, 128}));
  EXPECT_EQ(pane.text_color, (desktop::Color{255, 255, 255}));
  EXPECT_EQ(pane.font.face, "ＭＳ Ｐゴシック");
  EXPECT_EQ(pane.font.height, 13);
  EXPECT_TRUE(pane.font.bold);
  EXPECT_EQ(Pane(), "");
}

// The screen size is set before Start because Start already performs the first showing, which
// fixes the position. Integer division gives (1024 - 143) / 2 = 440 and (768 - 229) / 2 = 269.
TEST_F(SelectTest, FirstShowingCentresTheNarrowWindowAndLaterOnesKeepItsPlace) {
  desktop.shell().SetPrimaryScreenSize({1024, 768});
  Start();
  // Outer size 143 x 229 on the in-memory desktop's frame.
  EXPECT_EQ(Window().ShowCount(), 1);
  EXPECT_EQ(popup->window().Position(), (desktop::Point{(1024 - 143) / 2, (768 - 229) / 2}));

  popup->window().SetLeft(5);
  popup->window().SetTop(7);
  Copy("x");
  PressSelectHotkey();
  EXPECT_EQ(popup->window().Position(), (desktop::Point{5, 7}));
}

TEST_F(SelectTest, CloseReleasesHotkeysAndTheWatchAndEndsTheLoop) {
  Start("[OPTION]\nSPKEY=-1\n");

  popup->Close();

  EXPECT_TRUE(desktop.hotkeys().Registered().empty());
  // Both ids are released, also the formula hotkey that was never registered.
  const auto& calls = desktop.hotkeys().UnregisterCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].id, 0x2001);
  EXPECT_EQ(calls[1].id, 0x2011);
  EXPECT_FALSE(Watching());
  EXPECT_EQ(state->Clip(), nullptr);
  EXPECT_TRUE(desktop.application().Terminated());

  // Nothing was copied before Start, so an entry here could only come from a watch that outlived
  // Close.
  Copy("after the close");
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace kopino::select

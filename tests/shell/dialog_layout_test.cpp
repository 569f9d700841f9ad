// The Option dialog's layout as the Win32 side will build it: the window, the four pages and
// every control in its container and place, with its text and colours.
#include <string>
#include <vector>

#include "shell/option_layout.h"
#include "shell_fixture.h"
#include "tests/memory_desktop/memory_control_factory.h"

namespace kopino::shell {
namespace {

using desktop::Bounds;
using desktop::Color;
using desktop::Container;
using desktop::memory::MemoryControl;
using desktop::memory::MemoryControlFactory;

// Opens the dialog before each test, because its controls do not exist until then. The tests then
// look through the desktop interfaces at the in-memory controls behind them.
class LayoutTest : public ShellTest {
 protected:
  // The controls are made by the first Options.
  void SetUp() override {
    // The order matters: Tray needs the running shell that Start sets up.
    Start();
    Tray(kOptions);
  }

  MemoryControlFactory& Controls() const { return OptionWindow().Controls(); }
  template <typename Control>
  const MemoryControl& Memory(Control& control) const {
    // A cast to a reference throws std::bad_cast when the control is not an in-memory one, so a
    // wrong type fails the test instead of yielding a null pointer.
    return dynamic_cast<const MemoryControl&>(control);
  }
};

TEST_F(LayoutTest, TheWindowIsTheFixedOptionDialog) {
  const auto& window = OptionWindow().Spec();
  EXPECT_EQ(window.caption, "Option");
  // This is the client area without frame or caption. It matches the control table: the pages are
  // 385 wide, and the close button ends at 152 + 25 = 177.
  EXPECT_EQ(window.client, (desktop::Size{385, 177}));
  EXPECT_FALSE(window.dialog_frame) << "a single fixed border with close and minimise buttons";
  EXPECT_FALSE(window.topmost);
  EXPECT_TRUE(window.centre_on_first_show);
  EXPECT_EQ(window.font.face, "ＭＳ Ｐゴシック");
  EXPECT_EQ(window.font.height, 12);
}

TEST_F(LayoutTest, EveryControlSitsInItsContainerAtItsPlace) {
  // Holds references, not copies, so that the parent can be compared by identity. The controls and
  // containers must outlive the table, which they do because the dialog stays open for the whole
  // test.
  struct Placed {
    const char* name;
    const MemoryControl& control;
    const Container& parent;
    Bounds bounds;
  };
  OptionControls& f = Dialog();
  const Container& client = Controls().ClientArea();
  // Bounds read left, top, width, height and are relative to the parent. For example, close_button
  // ends at 232 + 153 = 385 and 152 + 25 = 177, the bottom right corner of the client area. Labels
  // on version_panel count from the panel, not the page: freeware ends at 248 + 129 = 377 and 96 +
  // 17 = 113, exactly the panel's size. Moving the panel therefore needs no change to their rows.
  const Placed table[] = {
      {"close_button", Memory(f.close_button), client, {232, 152, 153, 25}},
      {"pages", Memory(f.pages), client, {0, 0, 385, 153}},
      {"hotkey_label", Memory(f.hotkey_label), f.basic_page, {8, 8, 185, 17}},
      {"letter_list", Memory(f.letter_list), f.basic_page, {8, 24, 177, 20}},
      {"history_count_label", Memory(f.history_count_label), f.basic_page, {8, 56, 185, 17}},
      {"history_count", Memory(f.history_count), f.basic_page, {8, 72, 177, 21}},
      {"remember_position", Memory(f.remember_position), f.basic_page, {8, 104, 361, 17}},
      {"basic_memo", Memory(f.basic_memo), f.basic_page, {192, 8, 185, 97}},
      {"entry_viewer", Memory(f.entry_viewer), f.clipboard_page, {144, 0, 233, 121}},
      {"formula_mode_frame", Memory(f.formula_mode_frame), f.formula_page, {8, 8, 177, 73}},
      {"formula_off", Memory(f.formula_off), f.formula_page, {16, 24, 73, 17}},
      {"formula_on_copy", Memory(f.formula_on_copy), f.formula_page, {16, 40, 145, 17}},
      {"formula_on_paste", Memory(f.formula_on_paste), f.formula_page, {16, 56, 113, 17}},
      {"formula_hotkey_label", Memory(f.formula_hotkey_label), f.formula_page, {8, 88, 177, 17}},
      {"digit_list", Memory(f.digit_list), f.formula_page, {8, 104, 177, 20}},
      {"formula_memo", Memory(f.formula_memo), f.formula_page, {192, 8, 185, 113}},
      {"version_panel", Memory(f.version_panel), f.version_page, {0, 8, 377, 113}},
      {"product_name", Memory(f.product_name), f.version_panel, {8, 8, 89, 17}},
      {"maker", Memory(f.maker), f.version_panel, {184, 8, 185, 17}},
      {"version_title", Memory(f.version_title), f.version_panel, {8, 24, 49, 17}},
      {"version_number", Memory(f.version_number), f.version_panel, {64, 24, 121, 17}},
      {"home_page_label", Memory(f.home_page_label), f.version_panel, {56, 56, 73, 17}},
      {"home_page_link", Memory(f.home_page_link), f.version_panel, {136, 56, 155, 12}},
      {"mail_label", Memory(f.mail_label), f.version_panel, {56, 80, 73, 17}},
      {"mail_link", Memory(f.mail_link), f.version_panel, {136, 80, 108, 12}},
      {"freeware", Memory(f.freeware), f.version_panel, {248, 96, 129, 17}},
  };
  for (const Placed& p : table) {
    // Names the row in a failure message; otherwise all rows would report the same two lines.
    SCOPED_TRACE(p.name);
    // Compares addresses, since two containers could look alike: a control on the wrong page fails
    // here even when its bounds are right.
    EXPECT_EQ(&p.control.Parent(), &p.parent);
    EXPECT_EQ(p.control.GetBounds(), p.bounds);
  }
  // close_button comes first in the tab order, then the pages.
  const auto in_client = Controls().ControlsIn(client);
  // An ASSERT, because the next line indexes the vector and must not run on an empty one.
  ASSERT_EQ(in_client.size(), 2u);
  EXPECT_EQ(in_client[0], &Memory(f.close_button));

  const auto& list = Shown(f.history_list);
  EXPECT_EQ(&list.Parent(), &f.clipboard_page);
  // The list spans 0 to 145 while entry_viewer starts at 144, so the two share one column of
  // pixels; both are 121 high. A change to one width needs the other control's left edge checked
  // too.
  EXPECT_EQ(list.Args().bounds, (Bounds{0, 0, 145, 121}));
  EXPECT_EQ(list.Args().item_height, 12);
}

TEST_F(LayoutTest, PagesButtonsAndBoxesCarryTheirCaptions) {
  auto& pages = dynamic_cast<desktop::memory::MemoryPageControl&>(Dialog().pages);
  // The comparison covers order as well as text, so active page 0 below is the first caption,
  // 基本設定.
  EXPECT_EQ(pages.Args().pages,
            (Texts{"基本設定", "クリップボード", "特殊機能", "バージョン情報"}));
  EXPECT_TRUE(pages.Args().tabs_may_wrap);
  EXPECT_EQ(pages.ActivePage(), 0);

  auto& button = dynamic_cast<desktop::memory::MemoryButton&>(Dialog().close_button);
  EXPECT_EQ(button.Caption(), "閉じる");
  // The two flags are joined with "or" inside EXPECT_FALSE, so setting either one fails the test.
  EXPECT_FALSE(button.Args().default_button || button.Args().cancel_button)
      << "Enter and Escape do not press Close";

  EXPECT_EQ(
      dynamic_cast<desktop::memory::MemoryCheckBox&>(Dialog().remember_position).Args().caption,
      "終了時にSelectウィンドウの位置を記憶する");
  EXPECT_EQ(Shown(Dialog().formula_mode_frame).Caption(), "数式の自動処理");
  EXPECT_EQ(dynamic_cast<desktop::memory::MemoryRadioButton&>(Dialog().formula_off).Args().caption,
            "行わない");
  EXPECT_EQ(
      dynamic_cast<desktop::memory::MemoryRadioButton&>(Dialog().formula_on_copy).Args().caption,
      "コピー時に処理");
  EXPECT_EQ(
      dynamic_cast<desktop::memory::MemoryRadioButton&>(Dialog().formula_on_paste).Args().caption,
      "貼り付け時に処理");

  auto& spin = dynamic_cast<desktop::memory::MemorySpinEdit&>(Dialog().history_count);
  // These limits are what a stored count is clamped to when the dialog is filled: the fill tests
  // expect a DCOUNT of 5 to show as 10 and one of 500 as 100. Changing a limit changes those cases
  // as well.
  EXPECT_EQ(spin.Args().min_value, 10);
  EXPECT_EQ(spin.Args().max_value, 100);
  auto& memo = dynamic_cast<desktop::memory::MemoryMemo&>(Dialog().entry_viewer);
  EXPECT_TRUE(memo.Args().read_only);
  EXPECT_TRUE(memo.Args().horizontal_scroll_bar && memo.Args().vertical_scroll_bar);
  auto& panel = dynamic_cast<desktop::memory::MemoryPanel&>(Dialog().version_panel);
  // The same teal is expected as the background of the two memo labels, and the transparent labels
  // on this panel show it through.
  EXPECT_EQ(panel.Args().background, kTeal);
  EXPECT_FALSE(panel.Args().bevel);
}

TEST_F(LayoutTest, LabelsShowTheirTextsInTheirColours) {
  struct LabelCase {
    const char* name;
    desktop::Label& label;
    const char* text;
    Color color;
    bool on_teal;  // drawn on teal (own background or the panel's)
  };
  OptionControls& f = Dialog();
  // The strings are the exact captions, including full-width letters such as those in Ｅメール, so a
  // half-width replacement would fail. The maker and freeware labels are not in the table: their
  // places are checked with the other controls, and maker's alignment further down.
  const LabelCase table[] = {
      {"hotkey_label", f.hotkey_label, "ホットキーの割り当て", kBlack, false},
      {"history_count_label", f.history_count_label, "履歴表示数", kBlack, false},
      {"formula_hotkey_label", f.formula_hotkey_label, "ホットキーによる数式処理実行", kBlack,
       false},
      {"product_name", f.product_name, "KOPINO", kWhite, true},
      {"version_title", f.version_title, "Version :", kWhite, true},
      {"version_number", f.version_number, "1.3.0", kWhite, true},
      {"home_page_label", f.home_page_label, "ホームページ", kWhite, true},
      {"mail_label", f.mail_label, "Ｅメール", kWhite, true},
      {"home_page_link", f.home_page_link, "kopino.example.org", kBlue, true},
      {"mail_link", f.mail_link, "mail@example.org", kBlue, true},
  };
  for (const LabelCase& c : table) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(c.label).Caption(), c.text);
    EXPECT_EQ(c.label.TextColor(), c.color);
    // Holds for the two links as well: in this state only their blue colour sets them apart from
    // the white labels around them.
    EXPECT_FALSE(Shown(c.label).Underlined());
    EXPECT_EQ(Shown(c.label).Args().transparent, true);
  }
  EXPECT_TRUE(Shown(f.product_name).Args().font.bold);
  EXPECT_EQ(Shown(f.product_name).Args().font.height, 13);
  // With right alignment the text ends at the label's right edge, 184 + 185 = 369 within the
  // panel, however long it is.
  EXPECT_EQ(Shown(f.maker).Args().align, desktop::TextAlign::kRight);
  // Kept out of the table because they differ from its labels: they wrap their text and paint
  // their own teal background, where the others are transparent.
  for (desktop::Label* memo : {&f.basic_memo, &f.formula_memo}) {
    const auto& args = Shown(*memo).Args();
    EXPECT_TRUE(args.word_wrap);
    EXPECT_FALSE(args.transparent);
    EXPECT_EQ(args.background, kTeal);
    EXPECT_EQ(args.text_color, kWhite);
  }
}

TEST_F(LayoutTest, TheTrayIconHasItsHintAndTheMenuItsFiveItems) {
  ASSERT_EQ(desktop.tray().Icons().size(), 1u);
  // Checks identity, so the single icon on the desktop must be the one the tray object owns.
  EXPECT_EQ(desktop.tray().Icons()[0], &tray->icon());
  EXPECT_EQ(Shown(tray->icon()).Hint(), "Kopino");

  const auto& menu = dynamic_cast<desktop::memory::MemoryPopupMenu&>(tray->menu());
  // Ids and captions are collected as pairs in menu order, so one comparison catches a swapped
  // item, a changed caption and an id attached to the wrong text. The separator counts as an item,
  // with "-" as its caption.
  std::vector<std::pair<int, std::string>> items;
  for (const auto& item : menu.Args().items) items.emplace_back(item.id, item.caption);
  EXPECT_EQ(items,
            (std::vector<std::pair<int, std::string>>{{MenuId(kOptions), "オプション(&O)"},
                                                      {MenuId(kClearHistory), "履歴のクリア(&C)"},
                                                      {MenuId(kStop), "機能停止(&S)"},
                                                      {MenuId(kSeparator), "-"},
                                                      {MenuId(kQuit), "終了(&Q)"}}));
  // The stop item acts as a check mark, so its state is read separately from the captions.
  EXPECT_FALSE(Shown(tray->menu()).Checked(MenuId(kStop))) << "every run starts running";
}

}  // namespace
}  // namespace kopino::shell

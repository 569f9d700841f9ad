// The Option dialog's layout as the Win32 side will build it: the window, the four pages and
// every control in its container and place, with its text and colours.
#include <string>
#include <vector>

#include "tests/memory_desktop/memory_control_factory.h"
#include "shell/option_layout.h"
#include "shell_fixture.h"

namespace kopino::shell {
namespace {

using desktop::Bounds;
using desktop::Color;
using desktop::Container;
using desktop::memory::MemoryControl;
using desktop::memory::MemoryControlFactory;

// Starts the program and opens the dialog before each test, so the bodies only read what was
// built.
class LayoutTest : public ShellTest {
 protected:
  // The controls are made by the first Options.
  void SetUp() override {
    Start();
    Tray(O1);
  }

  MemoryControlFactory& Controls() const { return Form2Window().Controls(); }
  // Reaches the in-memory control behind the interface the dialog holds. A dynamic_cast to a
  // reference throws std::bad_cast when the type does not fit, so a wrong control ends the test at
  // once and no null has to be checked.
  template <typename Control>
  const MemoryControl& Memory(Control& control) const {
    return dynamic_cast<const MemoryControl&>(control);
  }
};

// The client size fits the controls placed in it: Button1 ends at 232 + 153 = 385 across and 152 +
// 25 = 177 down, exactly in the lower right corner.
TEST_F(LayoutTest, TheWindowIsTheFixedOptionDialog) {
  const auto& window = Form2Window().Spec();
  EXPECT_EQ(window.caption, "Option");
  EXPECT_EQ(window.client, (desktop::Size{385, 177}));
  EXPECT_FALSE(window.dialog_frame) << "a single fixed border with close and minimise buttons";
  EXPECT_FALSE(window.topmost);
  EXPECT_TRUE(window.centre_on_first_show);
  EXPECT_EQ(window.font.face, "ＭＳ Ｐゴシック");
  EXPECT_EQ(window.font.height, 12);
}

TEST_F(LayoutTest, EveryControlSitsInItsContainerAtItsPlace) {
  // Holds references to the live controls and containers, so nothing is copied and the parent can
  // be compared by identity.
  struct Placed {
    const char* name;
    const MemoryControl& control;
    const Container& parent;
    Bounds bounds;
  };
  OptionControls& f = Dialog();
  const Container& client = Controls().ClientArea();
  // Bounds are given as left, top, width and height. ListBox1 is not in the table; it is checked
  // after the loop through the arguments it was created with.
  const Placed table[] = {
      {"Button1", Memory(f.Button1), client, {232, 152, 153, 25}},
      {"PageControl1", Memory(f.PageControl1), client, {0, 0, 385, 153}},
      {"Label1", Memory(f.Label1), f.TabSheet1, {8, 8, 185, 17}},
      {"ComboBox1", Memory(f.ComboBox1), f.TabSheet1, {8, 24, 177, 20}},
      {"Label2", Memory(f.Label2), f.TabSheet1, {8, 56, 185, 17}},
      {"CSpinEdit1", Memory(f.CSpinEdit1), f.TabSheet1, {8, 72, 177, 21}},
      {"CheckBox1", Memory(f.CheckBox1), f.TabSheet1, {8, 104, 361, 17}},
      {"Label5", Memory(f.Label5), f.TabSheet1, {192, 8, 185, 97}},
      {"Memo1", Memory(f.Memo1), f.TabSheet2, {144, 0, 233, 121}},
      {"RadioGroup1", Memory(f.RadioGroup1), f.TabSheet3, {8, 8, 177, 73}},
      {"RadioButton1", Memory(f.RadioButton1), f.TabSheet3, {16, 24, 73, 17}},
      {"RadioButton2", Memory(f.RadioButton2), f.TabSheet3, {16, 40, 145, 17}},
      {"RadioButton3", Memory(f.RadioButton3), f.TabSheet3, {16, 56, 113, 17}},
      {"Label4", Memory(f.Label4), f.TabSheet3, {8, 88, 177, 17}},
      {"ComboBox2", Memory(f.ComboBox2), f.TabSheet3, {8, 104, 177, 20}},
      {"Label3", Memory(f.Label3), f.TabSheet3, {192, 8, 185, 113}},
      {"Panel1", Memory(f.Panel1), f.TabSheet4, {0, 8, 377, 113}},
      {"Label9", Memory(f.Label9), f.Panel1, {8, 8, 89, 17}},
      {"Label10", Memory(f.Label10), f.Panel1, {184, 8, 185, 17}},
      {"Label7", Memory(f.Label7), f.Panel1, {8, 24, 49, 17}},
      {"LVersion", Memory(f.LVersion), f.Panel1, {64, 24, 121, 17}},
      {"Label11", Memory(f.Label11), f.Panel1, {56, 56, 73, 17}},
      {"Lhp", Memory(f.Lhp), f.Panel1, {136, 56, 155, 12}},
      {"Label12", Memory(f.Label12), f.Panel1, {56, 80, 73, 17}},
      {"LEMail", Memory(f.LEMail), f.Panel1, {136, 80, 108, 12}},
      {"Label6", Memory(f.Label6), f.Panel1, {248, 96, 129, 17}},
  };
  for (const Placed& p : table) {
    // Adds the control's name to the failures of this pass, which would otherwise point at the
    // same two lines for each row.
    SCOPED_TRACE(p.name);
    // Compares addresses, because the control must sit in this very container and not in one that
    // merely looks the same.
    EXPECT_EQ(&p.control.Parent(), &p.parent);
    EXPECT_EQ(p.control.GetBounds(), p.bounds);
  }
  // Button1 comes first in the tab order, then the pages.
  const auto in_client = Controls().ControlsIn(client);
  // Only the button and the page control lie directly on the window. The count is an ASSERT
  // because an element is read next.
  ASSERT_EQ(in_client.size(), 2u);
  EXPECT_EQ(in_client[0], &Memory(f.Button1));

  const auto& list = Shown(f.ListBox1);
  EXPECT_EQ(&list.Parent(), &f.TabSheet2);
  // The list and the viewer share the page: the list reaches to 145, one column over Memo1, which
  // starts at 144 and ends at 144 + 233 = 377.
  EXPECT_EQ(list.Args().bounds, (Bounds{0, 0, 145, 121}));
  EXPECT_EQ(list.Args().item_height, 12);
}

TEST_F(LayoutTest, PagesButtonsAndBoxesCarryTheirCaptions) {
  auto& pages = dynamic_cast<desktop::memory::MemoryPageControl&>(Dialog().PageControl1);
  EXPECT_EQ(pages.Args().pages,
            (Texts{"基本設定", "クリップボード", "特殊機能", "バージョン情報"}));
  EXPECT_TRUE(pages.Args().tabs_may_wrap);
  // The dialog opens on the first page, the basic settings.
  EXPECT_EQ(pages.ActivePage(), 0);

  auto& button = dynamic_cast<desktop::memory::MemoryButton&>(Dialog().Button1);
  EXPECT_EQ(button.Caption(), "閉じる");
  // The two flags are joined with or, so either one being set fails the check.
  EXPECT_FALSE(button.Args().default_button || button.Args().cancel_button)
      << "Enter and Escape do not press Close";

  EXPECT_EQ(dynamic_cast<desktop::memory::MemoryCheckBox&>(Dialog().CheckBox1).Args().caption,
            "終了時にSelectウィンドウの位置を記憶する");
  EXPECT_EQ(Shown(Dialog().RadioGroup1).Caption(), "数式の自動処理");
  EXPECT_EQ(dynamic_cast<desktop::memory::MemoryRadioButton&>(Dialog().RadioButton1).Args().caption,
            "行わない");
  EXPECT_EQ(dynamic_cast<desktop::memory::MemoryRadioButton&>(Dialog().RadioButton2).Args().caption,
            "コピー時に処理");
  EXPECT_EQ(dynamic_cast<desktop::memory::MemoryRadioButton&>(Dialog().RadioButton3).Args().caption,
            "貼り付け時に処理");

  // These limits are what corrects a typed capacity: 500 becomes 100 and 5 becomes 10 before Close
  // applies it. Changing them here means changing the expected counts of the apply tests too.
  auto& spin = dynamic_cast<desktop::memory::MemorySpinEdit&>(Dialog().CSpinEdit1);
  EXPECT_EQ(spin.Args().min_value, 10);
  EXPECT_EQ(spin.Args().max_value, 100);
  auto& memo = dynamic_cast<desktop::memory::MemoryMemo&>(Dialog().Memo1);
  EXPECT_TRUE(memo.Args().read_only);
  EXPECT_TRUE(memo.Args().horizontal_scroll_bar && memo.Args().vertical_scroll_bar);
  auto& panel = dynamic_cast<desktop::memory::MemoryPanel&>(Dialog().Panel1);
  // The panel paints the teal on which the transparent labels of the version page are drawn.
  EXPECT_EQ(panel.Args().background, kTeal);
  EXPECT_FALSE(panel.Args().bevel);
}

// Small labels are transparent and let their container show through. The two large ones, Label5
// and Label3, bring their own teal background and are checked apart from the table.
TEST_F(LayoutTest, LabelsShowTheirTextsInTheirColours) {
  struct LabelCase {
    const char* name;
    // A reference to the dialog's own label, so the colour is read from the live control.
    desktop::Label& label;
    const char* text;
    Color color;
    bool on_teal;  // drawn on teal (own background or the panel's)
  };
  OptionControls& f = Dialog();
  const LabelCase table[] = {
      {"Label1", f.Label1, "ホットキーの割り当て", kBlack, false},
      {"Label2", f.Label2, "履歴表示数", kBlack, false},
      {"Label4", f.Label4, "ホットキーによる数式処理実行", kBlack, false},
      {"Label9", f.Label9, "KOPINO", kWhite, true},
      {"Label7", f.Label7, "Version :", kWhite, true},
      {"LVersion", f.LVersion, "1.3.0", kWhite, true},
      {"Label11", f.Label11, "ホームページ", kWhite, true},
      {"Label12", f.Label12, "Ｅメール", kWhite, true},
      {"Lhp", f.Lhp, "kopino.example.org", kBlue, true},
      {"LEMail", f.LEMail, "mail@example.org", kBlue, true},
  };
  for (const LabelCase& c : table) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(c.label).Caption(), c.text);
    EXPECT_EQ(c.label.TextColor(), c.color);
    EXPECT_FALSE(Shown(c.label).Underlined());
    EXPECT_EQ(Shown(c.label).Args().transparent, true);
  }
  EXPECT_TRUE(Shown(f.Label9).Args().font.bold);
  EXPECT_EQ(Shown(f.Label9).Args().font.height, 13);
  EXPECT_EQ(Shown(f.Label10).Args().align, desktop::TextAlign::kRight);
  // The list holds pointers because an initializer list cannot hold references. Both texts wrap
  // within their box and are white on an opaque teal, so they do not depend on the page's colour.
  for (desktop::Label* memo : {&f.Label5, &f.Label3}) {
    const auto& args = Shown(*memo).Args();
    EXPECT_TRUE(args.word_wrap);
    EXPECT_FALSE(args.transparent);
    EXPECT_EQ(args.background, kTeal);
    EXPECT_EQ(args.text_color, kWhite);
  }
}

// The icon is compared by address, so it must be the dialog's own TrayIcon1 and the only one in
// the tray.
TEST_F(LayoutTest, TheTrayIconHasItsHintAndTheMenuItsFiveItems) {
  ASSERT_EQ(desktop.tray().Icons().size(), 1u);
  EXPECT_EQ(desktop.tray().Icons()[0], &form2->TrayIcon1);
  EXPECT_EQ(Shown(form2->TrayIcon1).Hint(), "Kopino");

  const auto& menu = dynamic_cast<desktop::memory::MemoryPopupMenu&>(form2->PopupMenu1);
  // Id and caption are gathered in menu order, so one comparison covers the number of items, their
  // order and their texts. An ampersand marks the next letter as the access key, for example O for
  // the options.
  std::vector<std::pair<int, std::string>> items;
  for (const auto& item : menu.Args().items) items.emplace_back(item.id, item.caption);
  EXPECT_EQ(items, (std::vector<std::pair<int, std::string>>{{MenuId(O1), "オプション(&O)"},
                                                             {MenuId(N2), "履歴のクリア(&C)"},
                                                             {MenuId(S1), "機能停止(&S)"},
                                                             {MenuId(N1), "-"},
                                                             {MenuId(Close1), "終了(&Q)"}}));
  // The check mark belongs to the stop item S1, so it must be off while the program runs.
  EXPECT_FALSE(Shown(form2->PopupMenu1).Checked(MenuId(S1))) << "every run starts running";
}

}  // namespace
}  // namespace kopino::shell

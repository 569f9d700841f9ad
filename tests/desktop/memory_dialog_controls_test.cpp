// The in-memory dialog controls as the user and the program meet them: who raises which event,
// how the spin edit keeps its value in range, how radio buttons exclude one another, and the
// title bar's close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "tests/memory_desktop/memory_desktop.h"
#include "tests/memory_desktop/memory_user.h"

namespace kopino::desktop::memory {
namespace {

// The height 177 is the button's top 152 plus its 25, and the width 385 is 232 plus 153, so the
// button ends in the bottom right corner. Turning off the dialog frame gives the window the close
// button that the title bar test uses.
WindowSpec DialogWindowLayout() {
  WindowSpec args;
  args.caption = "Dialog";
  args.client = {385, 177};
  args.dialog_frame = false;
  return args;
}

// A dialog in miniature: a list, a bounded field, a button, two pages with radio buttons.
struct Dialog : WindowMessages {
  // The controls below are member initialisers that build on one another: window, then its
  // factory, then the pages, then what lies on them. Their order must be kept. Show runs in the
  // body, after all of them exist.
  explicit Dialog(MemoryDesktop& desktop) : window(desktop.NewWindow(DialogWindowLayout(), *this)) {
    window->Show();
  }
  // The entry is logged before the throw, so a failed close can still be seen in the log.
  void WMClose() override {
    log.push_back("close");
    if (fail_close) throw Error("cannot save");
  }

  std::vector<std::string> log;
  bool fail_close = false;
  std::unique_ptr<Window> window;
  ControlFactory& controls = window->Controls();
  PageControl& pages = controls.AddPageControl(
      controls.ClientArea(),
      {.bounds = {0, 0, 385, 153}, .pages = {"one", "two"}, .tabs_may_wrap = true});
  // The callback reads the index back from the combo box, so the log shows the selection after the
  // change.
  ComboBox& combo = controls.AddComboBox(
      pages.Page(0), {.bounds = {8, 24, 177, 20}, .on_change = [this](ComboChange how) {
                        const char* kind = how == ComboChange::kChosen     ? "chosen "
                                           : how == ComboChange::kStepDown ? "down "
                                                                           : "up ";
                        log.push_back(kind + std::to_string(combo.ItemIndex()));
                      }});
  SpinEdit& field = controls.AddSpinEdit(
      pages.Page(0), {.bounds = {8, 72, 177, 21}, .min_value = 10, .max_value = 100, .value = 10});
  // The click handler logs the field's value at the moment of the click, which shows whether the
  // field had already been corrected by then.
  Button& button =
      controls.AddButton(controls.ClientArea(),
                         {.bounds = {232, 152, 153, 25}, .caption = "Close", .on_click = [this] {
                            log.push_back("click reads " + std::to_string(field.Value()));
                          }});
  RadioButton& first = controls.AddRadioButton(pages.Page(1), {.caption = "first"});
  RadioButton& second = controls.AddRadioButton(pages.Page(1), {.caption = "second"});
  RadioButton& elsewhere = controls.AddRadioButton(pages.Page(0), {.caption = "elsewhere"});
};

class MemoryDialogControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    desktop.application().SetTitle("Kopino");
    for (const char* item : {"CTRL+A", "CTRL+B", "CTRL+C"}) dialog.combo.Add(item);
  }

  MemoryDesktop desktop;
  Dialog dialog{desktop};
};

// Both SetItemIndex calls move the selection silently; "chosen 2" comes from the user's choice
// between them.
TEST_F(MemoryDialogControlsTest, OnlyTheUsersChoiceRaisesTheChangeEvent) {
  dialog.combo.SetItemIndex(1);
  UserChooses(dialog.combo, 2);
  dialog.combo.SetItemIndex(0);

  EXPECT_EQ(dialog.log, (std::vector<std::string>{"chosen 2"}));
  EXPECT_EQ(dialog.combo.ItemIndex(), 0);
  dialog.combo.SetItemIndex(3);
  EXPECT_EQ(dialog.combo.ItemIndex(), -1) << "an index outside the list selects nothing";
}

// From no selection the first press gives 0. Of the next three presses, two reach 1 and 2 and the
// third stays at the end. The step of -8 from 2 stops at 0 and raises one event, not one per
// entry.
TEST_F(MemoryDialogControlsTest, KeyStepsWalkTheListAndStopAtItsEnds) {
  UserSteps(dialog.combo, 1);  // from no selection: the first entry
  UserSteps(dialog.combo, 1, 3);
  UserSteps(dialog.combo, -8);

  EXPECT_EQ(dialog.log, (std::vector<std::string>{"down 0", "down 1", "down 2", "up 0"}))
      << "a press at the end changes nothing and raises nothing";
}

// The click first moves the focus, and losing it makes the field clamp its text to 10 to 100. So
// 500 becomes 100, 5 and the empty text become 10, and 42 stays, all before the click handler
// reads the value.
TEST_F(MemoryDialogControlsTest, PressingTheButtonTakesTheFocusFromTheFieldFirst) {
  struct Case {
    const char* typed;
    const char* shown_at_click;
  };
  for (const Case& c : {Case{"500", "100"}, Case{"5", "10"}, Case{"", "10"}, Case{"42", "42"}}) {
    SCOPED_TRACE(c.typed);
    // The cases share one dialog, so the previous click must be removed from the log.
    dialog.log.clear();
    UserTypes(dialog.field, c.typed);
    EXPECT_EQ(dialog.field.Text(), c.typed) << "typing alone changes nothing";

    UserClicks(dialog.button);

    EXPECT_EQ(dialog.log,
              (std::vector<std::string>{std::string("click reads ") + c.shown_at_click}));
    EXPECT_EQ(dialog.field.Text(), c.shown_at_click);
  }
}

// SetValue clamps at once, while typed text is left alone until the focus goes. Reading an empty
// field is the exception that also rewrites the text.
TEST_F(MemoryDialogControlsTest, TheFieldClampsWhatTheProgramSetsButNotWhatItReads) {
  dialog.field.SetValue(500);
  EXPECT_EQ(dialog.field.Text(), "100");
  dialog.field.SetValue(5);
  EXPECT_EQ(dialog.field.Text(), "10");

  UserTypes(dialog.field, "250");
  EXPECT_EQ(dialog.field.Value(), 250) << "read without clamping while it has the focus";
  UserTypes(dialog.field, "");
  EXPECT_EQ(dialog.field.Value(), 10);
  EXPECT_EQ(dialog.field.Text(), "10") << "an empty field shows the lowest value once read";

  // The spin starts from the 10 just written: 95 steps up would give 105 and stop at 100, then 3
  // steps down give 97.
  UserSpins(dialog.field, +1, 95);
  EXPECT_EQ(dialog.field.Text(), "100");
  UserSpins(dialog.field, -1, 3);
  EXPECT_EQ(dialog.field.Text(), "97");
}

// Clicking the second button clears the first, which shares its page, and leaves the one on page 0
// checked. Clearing the checked button does not select another in its place.
TEST_F(MemoryDialogControlsTest, RadioButtonsExcludeOneAnotherWithinTheirContainer) {
  dialog.elsewhere.SetChecked(true);
  dialog.first.SetChecked(true);
  UserClicks(dialog.second);

  EXPECT_FALSE(dialog.first.Checked());
  EXPECT_TRUE(dialog.second.Checked());
  EXPECT_TRUE(dialog.elsewhere.Checked()) << "another page is another group";

  dialog.second.SetChecked(false);
  EXPECT_FALSE(dialog.first.Checked() || dialog.second.Checked()) << "a group may have none";
}

// The error from the close handler ends in the error box, with a full stop added, and does not
// keep the window open.
TEST_F(MemoryDialogControlsTest, TheTitleBarsCloseHidesTheWindowEvenWhenItsHandlerFails) {
  dialog.fail_close = true;

  UserClosesFromTitleBar(*dialog.window);

  EXPECT_EQ(dialog.log, (std::vector<std::string>{"close"}));
  EXPECT_FALSE(dialog.window->Visible());
  EXPECT_EQ(desktop.message_boxes().ErrorTexts(), (std::vector<std::string>{"cannot save."}));
}

TEST_F(MemoryDialogControlsTest, TheUserCannotReachAHiddenWindowOrAMissingCloseButton) {
  dialog.window->Hide();
  EXPECT_THROW(UserClicks(dialog.button), DesktopMisuse);
  EXPECT_THROW(UserClosesFromTitleBar(*dialog.window), DesktopMisuse);

  WindowMessages none;
  WindowSpec popup_layout;  // the dialog frame: no close button
  auto popup = desktop.NewWindow(popup_layout, none);
  // Shown on purpose: a hidden window is refused as well, and the test would then not show that
  // the missing close button is the reason.
  popup->Show();
  EXPECT_THROW(UserClosesFromTitleBar(*popup), DesktopMisuse);
}

// The link lies on the panel, yet moving over it logs only "over". The panel reports the mouse
// only when the mouse is over the panel itself.
TEST_F(MemoryDialogControlsTest, LabelsAndPanelsReportTheMouse) {
  ControlFactory& controls = dialog.controls;
  Panel& panel = controls.AddPanel(dialog.pages.Page(1),
                                   {.on_mouse_move = [&] { dialog.log.push_back("panel"); }});
  auto& link = static_cast<MemoryLabel&>(
      controls.AddLabel(panel, {.on_mouse_move = [&] { dialog.log.push_back("over"); },
                                .on_click = [&] { dialog.log.push_back("click"); }}));

  UserMovesMouseOver(link);
  UserClicks(link);
  UserMovesMouseOver(panel);
  link.SetTextColor({255, 0, 0});
  link.SetUnderlined(true);

  EXPECT_EQ(dialog.log, (std::vector<std::string>{"over", "click", "panel"}));
  EXPECT_EQ(link.TextColor(), (Color{255, 0, 0}));
  EXPECT_TRUE(link.Underlined());
}

}  // namespace
}  // namespace kopino::desktop::memory

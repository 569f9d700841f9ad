// The Option dialog's controls, in the layout's order, with their handlers bound.
#include "shell/option_controls.h"

#include <string>
#include <utility>

#include "shell/option_dialog.h"
#include "shell/option_layout.h"

namespace kopino::shell {
namespace {

using desktop::Label;
using desktop::LabelArgs;

// Sets the caption in a separate step after the factory has made the label, because the arguments
// built by PageLabel, VersionLabel, LinkArgs and RightAligned are given no caption here. Being an
// expression, it lets the constructor create, caption and bind a label within one member
// initializer.
Label& Captioned(Label& label, std::string_view caption) {
  label.SetCaption(caption);
  // Hands back the very label it was given, not a copy, so the reference member ends up bound to
  // the control the factory made.
  return label;
}

// Builds a link from an ordinary version page label by overriding three of its settings. The label
// gets a handler for the mouse moving over it but none for the mouse leaving; the way back to blue
// on leaving goes through version_panel's own mouse-move handler, so a link placed outside that
// panel would stay red until clicked.
LabelArgs LinkArgs(const desktop::Bounds& bounds, std::function<void()> on_mouse_move,
                   std::function<void()> on_click) {
  // Only the bounds are passed, so a link keeps VersionLabel's defaults for the two arguments that
  // product_name sets to 13 and true.
  LabelArgs args = VersionLabel(bounds);
  // Blue is a link's resting colour, the one it returns to after a hover or a click, so it has to
  // start with it.
  args.text_color = kBlue;
  // Both handlers arrive by value, so moving them on spares a second copy of each callable; the
  // parameters are not used afterwards.
  args.on_mouse_move = std::move(on_mouse_move);
  args.on_click = std::move(on_click);
  return args;
}

// Works on its own copy of the arguments and changes the alignment alone, so it can wrap the
// result of VersionLabel and leave the bounds and the other settings as they came.
LabelArgs RightAligned(LabelArgs args) {
  args.align = desktop::TextAlign::kRight;
  return args;
}

}  // namespace

// Members are initialized in the order the struct declares them, whatever the order written here,
// so each container must be declared before what is placed in it: pages, then the four pages, and
// version_panel before its labels. The indexes 0 to 3 follow the order of kPageCaptions. Each
// handler captures the dialog by reference, so the dialog must outlive the controls' events.
// MakeControls assigns controls_ only after this constructor returns, and LetterChanged and
// CloseButtonClick dereference it, so neither may run during construction. Both combo boxes are
// still empty here; MakeControls fills them.
OptionControls::OptionControls(desktop::ControlFactory& controls, OptionDialog& dialog)
    : close_button(controls.AddButton(controls.ClientArea(),
                                      {.bounds = kCloseButtonBounds,
                                       .caption = std::string(kCloseButtonCaption),
                                       .on_click = [&dialog] { dialog.CloseButtonClick(); }})),
      pages(controls.AddPageControl(controls.ClientArea(),
                                    {.bounds = kPagesBounds,
                                     .pages = {kPageCaptions.begin(), kPageCaptions.end()},
                                     .tabs_may_wrap = true})),
      basic_page(pages.Page(0)),
      clipboard_page(pages.Page(1)),
      formula_page(pages.Page(2)),
      version_page(pages.Page(3)),
      // Basic settings.
      hotkey_label(Captioned(controls.AddLabel(basic_page, PageLabel(kHotkeyLabelBounds)),
                             kHotkeyLabelCaption)),
      letter_list(controls.AddComboBox(
          basic_page,
          {.bounds = kLetterListBounds,
           .on_change = [&dialog](desktop::ComboChange how) { dialog.LetterChanged(how); }})),
      history_count_label(
          Captioned(controls.AddLabel(basic_page, PageLabel(kHistoryCountLabelBounds)),
                    kHistoryCountLabelCaption)),
      history_count(controls.AddSpinEdit(basic_page, {.bounds = kHistoryCountBounds,
                                                      .min_value = kHistoryMaxLowest,
                                                      .max_value = kHistoryMaxHighest,
                                                      .value = kHistoryMaxLowest})),
      remember_position(controls.AddCheckBox(
          basic_page,
          {.bounds = kRememberPositionBounds, .caption = std::string(kRememberPositionCaption)})),
      basic_memo(controls.AddLabel(basic_page, MemoLabel(kBasicMemoBounds))),
      // Clipboard.
      history_list(controls.AddListBox(
          clipboard_page, {.bounds = kHistoryListBounds,
                           .item_height = kHistoryListItemHeight,
                           .on_double_click = [&dialog] { dialog.ShowWholeEntry(); }})),
      entry_viewer(controls.AddMemo(clipboard_page, {.bounds = kEntryViewerBounds,
                                                     .read_only = true,
                                                     .horizontal_scroll_bar = true,
                                                     .vertical_scroll_bar = true})),
      // Special functions.
      formula_mode_frame(controls.AddGroupFrame(
          formula_page,
          {.bounds = kFormulaModeFrameBounds, .caption = std::string(kFormulaModeFrameCaption)})),
      formula_off(controls.AddRadioButton(
          formula_page, {.bounds = kFormulaOffBounds, .caption = std::string(kFormulaOffCaption)})),
      formula_on_copy(controls.AddRadioButton(
          formula_page,
          {.bounds = kFormulaOnCopyBounds, .caption = std::string(kFormulaOnCopyCaption)})),
      formula_on_paste(controls.AddRadioButton(
          formula_page,
          {.bounds = kFormulaOnPasteBounds, .caption = std::string(kFormulaOnPasteCaption)})),
      formula_hotkey_label(
          Captioned(controls.AddLabel(formula_page, PageLabel(kFormulaHotkeyLabelBounds)),
                    kFormulaHotkeyLabelCaption)),
      digit_list(controls.AddComboBox(formula_page, {.bounds = kDigitListBounds})),
      formula_memo(controls.AddLabel(formula_page, MemoLabel(kFormulaMemoBounds))),
      // Version information.
      version_panel(controls.AddPanel(version_page,
                                      {.bounds = kVersionPanelBounds,
                                       .background = kTeal,
                                       .bevel = false,
                                       .on_mouse_move = [&dialog] { dialog.MouseOverPanel(); }})),
      product_name(
          Captioned(controls.AddLabel(version_panel, VersionLabel(kProductNameBounds, 13, true)),
                    kProductNameCaption)),
      maker(Captioned(controls.AddLabel(version_panel, RightAligned(VersionLabel(kMakerBounds))),
                      kMakerCaption)),
      version_title(Captioned(controls.AddLabel(version_panel, VersionLabel(kVersionTitleBounds)),
                              kVersionTitleCaption)),
      version_number(Captioned(controls.AddLabel(version_panel, VersionLabel(kVersionNumberBounds)),
                               kVersionNumberCaption)),
      home_page_label(
          Captioned(controls.AddLabel(version_panel, VersionLabel(kHomePageLabelBounds)),
                    kHomePageLabelCaption)),
      home_page_link(Captioned(
          controls.AddLabel(version_panel,
                            LinkArgs(
                                kHomePageLinkBounds, [&dialog] { dialog.MouseOverHomePage(); },
                                [&dialog] { dialog.OpenHomePage(); })),
          kHomePageLinkCaption)),
      mail_label(Captioned(controls.AddLabel(version_panel, VersionLabel(kMailLabelBounds)),
                           kMailLabelCaption)),
      mail_link(
          Captioned(controls.AddLabel(version_panel,
                                      LinkArgs(
                                          kMailLinkBounds, [&dialog] { dialog.MouseOverMail(); },
                                          [&dialog] { dialog.OpenMail(); })),
                    kMailLinkCaption)),
      freeware(Captioned(controls.AddLabel(version_panel, VersionLabel(kFreewareBounds)),
                         kFreewareCaption)) {}

}  // namespace kopino::shell

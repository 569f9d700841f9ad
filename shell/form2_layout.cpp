// TForm2's construction: the dialog's window, the tray menu and the tray icon, which appears at
// once; and the dialog's controls, in the layout's order, with their handlers bound.
#include <string>
#include <utility>

#include "desktop/handler_guard.h"
#include "shell/command_ids.h"
#include "shell/option_layout.h"
#include "shell/tray_layout.h"
#include "shell/unit2.h"

namespace kopino::shell {
namespace {

using desktop::Label;
using desktop::LabelArgs;

// Hands back the label it was given, so that a label can be created and captioned within a single
// member initializer. Label3 and Label5 do not pass through here: MakeDialog sets their texts once
// the controls exist.
Label& Captioned(Label& label, std::string_view caption) {
  label.SetCaption(caption);
  return label;
}

// Starts from the plain version label and changes only what makes a link: the colour and the two
// mouse handlers. The handlers are taken by value and moved into the arguments, so the label
// description owns them and the caller's lambdas need not outlive the call.
LabelArgs LinkArgs(const desktop::Bounds& bounds, std::function<void()> on_mouse_move,
                   std::function<void()> on_click) {
  LabelArgs args = VersionLabel(bounds);
  args.text_color = kBlue;
  args.on_mouse_move = std::move(on_mouse_move);
  args.on_click = std::move(on_click);
  return args;
}

// Works on its own copy of the arguments and returns it, so it can wrap another argument builder
// inline, as Label10 does.
LabelArgs RightAligned(LabelArgs args) {
  args.align = desktop::TextAlign::kRight;
  return args;
}

}  // namespace

// Initializers run in the order the members are declared in the class, whatever the order here, so
// the declarations must keep PageControl1 before the tab sheets, each sheet before its controls,
// and Panel1 before its labels. Page(0) to Page(3) rely on kPageCaptions holding at least four
// captions. The handlers capture the form by reference, so they must not run after the form is
// gone. Values given here are only starting points: CSpinEdit1 begins at the lowest count until
// ShowSettingsInForce puts in the one in force. Controls without a change handler, such as the
// radio buttons, are read through Shown instead.
OptionControls::OptionControls(desktop::ControlFactory& controls, TForm2& form)
    : Button1(controls.AddButton(controls.ClientArea(),
                                 {.bounds = kButton1Bounds,
                                  .caption = std::string(kButton1Caption),
                                  .on_click = [&form] { form.Button1Click(); }})),
      PageControl1(controls.AddPageControl(controls.ClientArea(),
                                           {.bounds = kPageControl1Bounds,
                                            .pages = {kPageCaptions.begin(), kPageCaptions.end()},
                                            .tabs_may_wrap = true})),
      TabSheet1(PageControl1.Page(0)),
      TabSheet2(PageControl1.Page(1)),
      TabSheet3(PageControl1.Page(2)),
      TabSheet4(PageControl1.Page(3)),
      // Basic settings.
      Label1(Captioned(controls.AddLabel(TabSheet1, PageLabel(kLabel1Bounds)), kLabel1Caption)),
      ComboBox1(controls.AddComboBox(
          TabSheet1,
          {.bounds = kComboBox1Bounds,
           .on_change = [&form](desktop::ComboChange how) { form.ComboBox1Change(how); }})),
      Label2(Captioned(controls.AddLabel(TabSheet1, PageLabel(kLabel2Bounds)), kLabel2Caption)),
      CSpinEdit1(controls.AddSpinEdit(TabSheet1, {.bounds = kCSpinEdit1Bounds,
                                                  .min_value = kHistoryMaxLowest,
                                                  .max_value = kHistoryMaxHighest,
                                                  .value = kHistoryMaxLowest})),
      CheckBox1(controls.AddCheckBox(
          TabSheet1, {.bounds = kCheckBox1Bounds, .caption = std::string(kCheckBox1Caption)})),
      Label5(controls.AddLabel(TabSheet1, MemoLabel(kLabel5Bounds))),
      // Clipboard.
      ListBox1(controls.AddListBox(TabSheet2,
                                   {.bounds = kListBox1Bounds,
                                    .item_height = kListBox1ItemHeight,
                                    .on_double_click = [&form] { form.ListBox1DblClick(); }})),
      Memo1(controls.AddMemo(TabSheet2, {.bounds = kMemo1Bounds,
                                         .read_only = true,
                                         .horizontal_scroll_bar = true,
                                         .vertical_scroll_bar = true})),
      // Special functions.
      RadioGroup1(controls.AddGroupFrame(
          TabSheet3, {.bounds = kRadioGroup1Bounds, .caption = std::string(kRadioGroup1Caption)})),
      RadioButton1(controls.AddRadioButton(
          TabSheet3,
          {.bounds = kRadioButton1Bounds, .caption = std::string(kRadioButton1Caption)})),
      RadioButton2(controls.AddRadioButton(
          TabSheet3,
          {.bounds = kRadioButton2Bounds, .caption = std::string(kRadioButton2Caption)})),
      RadioButton3(controls.AddRadioButton(
          TabSheet3,
          {.bounds = kRadioButton3Bounds, .caption = std::string(kRadioButton3Caption)})),
      Label4(Captioned(controls.AddLabel(TabSheet3, PageLabel(kLabel4Bounds)), kLabel4Caption)),
      ComboBox2(controls.AddComboBox(TabSheet3, {.bounds = kComboBox2Bounds})),
      Label3(controls.AddLabel(TabSheet3, MemoLabel(kLabel3Bounds))),
      // Version information.
      Panel1(controls.AddPanel(TabSheet4, {.bounds = kPanel1Bounds,
                                           .background = kTeal,
                                           .bevel = false,
                                           .on_mouse_move = [&form] { form.Panel1MouseMove(); }})),
      Label9(Captioned(controls.AddLabel(Panel1, VersionLabel(kLabel9Bounds, 13, true)),
                       kLabel9Caption)),
      Label10(Captioned(controls.AddLabel(Panel1, RightAligned(VersionLabel(kLabel10Bounds))),
                        kLabel10Caption)),
      Label7(Captioned(controls.AddLabel(Panel1, VersionLabel(kLabel7Bounds)), kLabel7Caption)),
      LVersion(
          Captioned(controls.AddLabel(Panel1, VersionLabel(kLVersionBounds)), kLVersionCaption)),
      Label11(Captioned(controls.AddLabel(Panel1, VersionLabel(kLabel11Bounds)), kLabel11Caption)),
      Lhp(Captioned(controls.AddLabel(Panel1, LinkArgs(
                                                  kLhpBounds, [&form] { form.LhpMouseMove(); },
                                                  [&form] { form.LhpClick(); })),
                    kLhpCaption)),
      Label12(Captioned(controls.AddLabel(Panel1, VersionLabel(kLabel12Bounds)), kLabel12Caption)),
      LEMail(Captioned(
          controls.AddLabel(Panel1, LinkArgs(
                                        kLEMailBounds, [&form] { form.LEMailMouseMove(); },
                                        [&form] { form.LEMailClick(); })),
          kLEMailCaption)),
      Label6(Captioned(controls.AddLabel(Panel1, VersionLabel(kLabel6Bounds)), kLabel6Caption)) {}

// Each step uses the one before: the window supplies the control factory, the factory makes the
// menu, and the icon is given that menu, so the declaration order in the class must match.
// NewWindow receives the form while it is still being built, when the members after window_ do not
// exist yet. dialog_ starts out empty, and MakeDialog fills it on its first call.
TForm2::TForm2(desktop::Desktop& desktop, select::TForm1& form1, std::string settings_path,
               FileStore& store)
    : desktop_(desktop),
      form1_(form1),
      settings_path_(std::move(settings_path)),
      store_(store),
      window_(desktop.NewWindow(Form2Layout(), *this)),
      controls_(window_->Controls()),
      // The tray: the menu, then the icon that opens it.
      PopupMenu1(controls_.AddPopupMenu([this] {
        // The lambda is called on the spot; it exists so that the command handler can be added to
        // the layout's arguments inside the initializer. The handler receives the plain item id,
        // the number MenuId gives for a TrayCommand.
        desktop::PopupMenuArgs args = PopupMenu1Args();
        args.on_command = [this](int id) { TrayMenuCommand(id); };
        return args;
      }())),
      TrayIcon1(controls_.AddTrayIcon(TrayIcon1Args(), PopupMenu1)) {}

// Defaulted here and not in the class, so the code that destroys the members is generated in this
// file alone.
TForm2::~TForm2() = default;

// Creation takes two steps because FormCreate needs the finished members: it loads the file
// through settings_path_ and store_ and moves form1. Only that second step is guarded. An error
// reported there still leaves a usable form to return, with its tray icon in place, whereas an
// exception from the constructor reaches the caller and no form exists.
std::unique_ptr<TForm2> TForm2::Create(desktop::Desktop& desktop, select::TForm1& form1,
                                       std::string settings_path, FileStore& store) {
  auto form = std::make_unique<TForm2>(desktop, form1, std::move(settings_path), store);
  desktop::RunGuarded(desktop.message_boxes(), [&] { form->FormCreate(); });
  return form;
}

}  // namespace kopino::shell

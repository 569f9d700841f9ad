// Unit2: TForm2, the Option dialog. It also carries the tray icon with its menu, the system's
// only permanent user interface: Options, Clear history, Stop/resume and Quit.
//
// The dialog edits the settings in force, which live in TForm1: its Close button applies them
// to Form1, re-registers the hotkeys, trims the history and saves the settings file, in one
// fixed order. There is no Cancel: closing the dialog from its title bar only saves the Select
// window's position and drops the changes. The controls are made when Options first shows the
// dialog; each time Options opens it, its settings controls show the settings in force and the
// clipboard page's list a fresh copy of the history.
//
// Errors end the handler they occur in and are shown in the error box; closing the dialog
// always completes, also when its position cannot be saved, so that the user can always quit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/control_factory.h"
#include "desktop/desktop.h"
#include "select/unit1.h"
#include "settings/file_store.h"

namespace kopino::shell {

// Shown when the user picks a letter that copy and paste need.
inline constexpr std::string_view kKeyRefused = "このキーには設定できません";
inline constexpr std::string_view kClearConfirmText = "履歴のクリアを実行します";
inline constexpr std::string_view kClearConfirmCaption = "確認";

class TForm2;

// The Option dialog's controls, in the order of the layout (and of the tab order within each
// container), with their handlers bound to `form`.
struct OptionControls {
  OptionControls(desktop::ControlFactory& controls, TForm2& form);

  desktop::Button& Button1;
  desktop::PageControl& PageControl1;
  desktop::Container& TabSheet1;
  desktop::Container& TabSheet2;
  desktop::Container& TabSheet3;
  desktop::Container& TabSheet4;

  desktop::Label& Label1;
  desktop::ComboBox& ComboBox1;
  desktop::Label& Label2;
  desktop::SpinEdit& CSpinEdit1;
  desktop::CheckBox& CheckBox1;  // the remember-position flag
  desktop::Label& Label5;

  desktop::ListBox& ListBox1;
  desktop::Memo& Memo1;

  desktop::GroupFrame& RadioGroup1;
  desktop::RadioButton& RadioButton1;
  desktop::RadioButton& RadioButton2;
  desktop::RadioButton& RadioButton3;
  desktop::Label& Label4;
  desktop::ComboBox& ComboBox2;
  desktop::Label& Label3;

  desktop::Panel& Panel1;
  desktop::Label& Label9;
  desktop::Label& Label10;
  desktop::Label& Label7;
  desktop::Label& LVersion;
  desktop::Label& Label11;
  desktop::Label& Lhp;
  desktop::Label& Label12;
  desktop::Label& LEMail;
  desktop::Label& Label6;
};

class TForm2 final : public desktop::WindowMessages {
 public:
  // Builds the hidden dialog's window, the tray menu and the tray icon, which is added to the
  // notification area here: throws desktop::TrayIconRefusedError when the desktop refuses it.
  // `settings_path` names the settings file. The dialog's controls wait for its first showing.
  TForm2(desktop::Desktop& desktop, select::TForm1& form1, std::string settings_path,
         FileStore& store = NativeFileStore());
  ~TForm2() override;

  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  // Creating the dialog at start-up: the constructor, then FormCreate (an error in it is shown
  // in the error box and creation goes on). The dialog stays hidden.
  static std::unique_ptr<TForm2> Create(desktop::Desktop& desktop, select::TForm1& form1,
                                        std::string settings_path,
                                        FileStore& store = NativeFileStore());

  // Reads the remember-position flag, hides Form1 and puts it back where it was saved when
  // remembering is on and the screen has the size it had then.
  void FormCreate();
  // Saves the Select window's position and the screen size. A failed write is shown in the
  // error box and does not stop the close that runs this.
  void FormClose();
  // FormClose, then the dialog hides.
  void Close();

  // The Close button: the apply sequence.
  void Button1Click();
  // The user changed the letter: Z, X, C and V chosen are refused and CTRL+A is selected
  // instead; a keyboard walk passes over them.
  void ComboBox1Change(desktop::ComboChange how);
  // The selected entry of the clipboard page's list, whole, into Memo1.
  void ListBox1DblClick();
  // The links of the version page turn red and underlined under the mouse, blue again when it
  // moves onto the bare panel, and blue when clicked, after asking the desktop to open them.
  void Panel1MouseMove();
  void LhpMouseMove();
  void LEMailMouseMove();
  void LhpClick();
  void LEMailClick();

  // The tray menu.
  void O1Click();      // Options: show the dialog with the settings in force, then a snapshot
                       // of the history in ListBox1
  void N2Click();      // Clear history, after a Yes
  void S1Click();      // Stop, or resume when stopped; the check mark shows stopped
  void Close1Click();  // Quit: close Form2, then Form1, which ends the event loop

  desktop::Window& window() const { return *window_; }
  bool Visible() const { return window_->Visible(); }
  // The dialog's controls once Options has first shown it; null before.
  OptionControls* Dialog() const { return dialog_.get(); }

  // The title bar's close button.
  void WMClose() override { FormClose(); }

 private:
  void TrayMenuCommand(int id);
  void ApplyOptions();
  void ShowSnapshot();
  // Makes the controls at the first call, with their fixed entries and texts.
  OptionControls& MakeDialog();
  // The settings controls show the settings in force: what the user changed and closed from the
  // title bar was never applied.
  void ShowSettingsInForce();
  // Checks the mode button of CalcMode; none for a mode outside 0..2.
  void ShowCalcMode();

  // What the five settings controls show, to tell which of them the user has changed.
  struct ShownSettings {
    int letter;
    std::string count;
    int mode;  // one bit per checked mode button
    int digit;
    bool remember;
  };
  ShownSettings Shown() const;
  // When start-up found the settings file but could not read it, and it can be read now: its
  // options go in force, and every settings control the user has not changed shows what the
  // file holds, so that Close writes back the user's own values, not the defaults.
  void ReadLateSettings();

  desktop::Desktop& desktop_;
  select::TForm1& form1_;
  std::string settings_path_;
  FileStore& store_;
  // The full texts behind ListBox1's one-line entries.
  std::vector<std::string> snapshot_;
  // The settings controls as the program last filled them.
  ShownSettings filled_{};
  // The remember-position flag in force, which CheckBox1 shows at each opening: the file's,
  // read at creation (the default when WINDOW/DEFAULT could not be read then), or the one the
  // last Close applied.
  bool remember_ = false;
  bool remember_unread_ = false;
  std::unique_ptr<desktop::Window> window_;
  desktop::ControlFactory& controls_;
  std::unique_ptr<OptionControls> dialog_;

 public:
  desktop::PopupMenu& PopupMenu1;
  desktop::TrayIcon& TrayIcon1;
};

}  // namespace kopino::shell

// The Option dialog on the real Win32 desktop under Wine, played with the mouse and the keys: the
// pointer moves on the X display (xdotool), the buttons and keys are hardware input (SendInput).
// Kopino is started as kopino.exe starts it, with a settings file of the test's own
// in the temp folder, and the dialog is opened as the tray menu's Options opens it. Each test
// looks at what the user would notice: the page shown, the checked button, the box that comes
// up, the field's text, the focus, the colours painted, the settings file. The links' addresses
// are recorded instead of opened.
#include <windows.h>

// after windows.h, which they need
#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/kopino_app.h"
#include "desktop/win32/controls/label_win.h"
#include "desktop/win32/controls/page_control_win.h"
#include "desktop/win32/dpi_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "shell/option_dialog.h"
#include "shell/option_layout.h"
#include "tests/shell/dialog_wine_support_win.h"

namespace kopino::shell::wine {
namespace {

using desktop::Bounds;
using desktop::win32::ScaleToDpi;

constexpr COLORREF kRedPixel = RGB(255, 0, 0);
constexpr COLORREF kBluePixel = RGB(0, 0, 255);
constexpr int kUnderlineRun = 20;  // pixels side by side: a line, not a letter's stroke

// Entry texts: the newest first in the dialog's list.
const std::string& LongEntry() {
  static const std::string text = [] {
    std::string lines = std::string(300, 'w') + "\n";
    for (int i = 1; i < 40; ++i) lines += "line " + std::to_string(i) + "\n";
    return lines + "end";
  }();
  return text;
}
constexpr const char* kShortEntry = "short entry";

std::wstring WithCrLf(const std::string& text) {
  std::wstring wide;
  for (const char c : text) {
    if (c == '\n') wide += L'\r';
    wide += static_cast<wchar_t>(c);
  }
  return wide;
}

std::string TempPath(const char* name) {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

bool IconShown(HWND tray) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = tray;
  data.uID = 1;
  data.uFlags = NIF_TIP;
  wcscpy(data.szTip, L"Kopino");
  // Modifying an icon the notification area does not hold fails.
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

// Where the keys go now, for failure messages.
std::string KeysGoTo() {
  auto name = [](HWND window) {
    std::string text;
    for (const wchar_t c : ClassOf(window) + L" \"" + TextOf(window) + L"\"") {
      text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return window ? text : std::string("none");
  };
  return "foreground " + name(GetForegroundWindow()) + ", focus " + name(GetFocus());
}

class DialogWine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string executable = TempPath("kopino-dialog-wine.exe");  // never run
    settings_path_ = TempPath("kopino-dialog-wine.INI");
    DeleteFileA(settings_path_.c_str());
    // Kopino takes in the clipboard's text when it starts; an earlier test may have left one.
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    desktop_ = new RecordingDesktop(desktop::win32::MakeWin32Desktop(GetModuleHandleW(nullptr)));
    kopino_ = new app::Kopino(*desktop_, executable);
    ASSERT_TRUE(kopino_->Start());
    for (const std::string& text : {LongEntry(), std::string(kShortEntry)}) {
      desktop_->clipboard().WriteText(text);
      ASSERT_TRUE(WaitFor([&] { return kopino_->state()->LastText() == text; },
                          "kopino_->state()->LastText() == text"))
          << "the copy is captured";
    }
  }

  static void TearDownTestSuite() {
    delete kopino_;
    delete desktop_;
    kopino_ = nullptr;
    desktop_ = nullptr;
  }

  // The dialog as Options shows it, in front.
  void SetUp() override {
    ++showings_;
    option_dialog().Open();
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog(); },
                        "GetForegroundWindow() == dialog()"))
        << "the dialog comes to the front";
    dpi_ = desktop::win32::WindowDpi(dialog());
    MouseTrail();  // recording from here
  }

  static select::AppState& state() { return *kopino_->state(); }
  static OptionDialog& option_dialog() { return *kopino_->dialog(); }
  // The dialog's controls, made by its first showing.
  static OptionControls& options() { return *option_dialog().controls(); }
  static HWND dialog() { return reinterpret_cast<HWND>(option_dialog().window().Handle()); }

  HWND Tabs() const { return ChildrenOf(dialog(), WC_TABCONTROLW).at(0); }
  HWND Page(int index) const {
    return ChildrenOf(Tabs(), L"KopinoContainer").at(static_cast<std::size_t>(index));
  }
  HWND Control(HWND parent, const wchar_t* window_class, const Bounds& bounds) const {
    HWND control = ChildAt(parent, window_class, bounds, dpi_);
    EXPECT_NE(control, nullptr) << "no control of its class at " << bounds.left << ","
                                << bounds.top;
    return control;
  }
  HWND CloseButton() const { return Control(dialog(), L"BUTTON", kCloseButtonBounds); }
  HWND LetterList() const { return Control(Page(0), L"COMBOBOX", kLetterListBounds); }
  HWND SpinField() const { return Control(Page(0), L"EDIT", kHistoryCountBounds); }
  HWND SpinArrows() const { return ChildrenOf(Page(0), UPDOWN_CLASSW).at(0); }
  HWND RememberPosition() const { return Control(Page(0), L"BUTTON", kRememberPositionBounds); }
  HWND HistoryListBox() const { return Control(Page(1), L"LISTBOX", kHistoryListBounds); }
  HWND EntryViewer() const { return Control(Page(1), L"EDIT", kEntryViewerBounds); }
  HWND RadioButton(int index) const {
    const Bounds bounds[] = {kFormulaOffBounds, kFormulaOnCopyBounds, kFormulaOnPasteBounds};
    return Control(Page(2), L"BUTTON", bounds[index]);
  }
  HWND DigitList() const { return Control(Page(2), L"COMBOBOX", kDigitListBounds); }
  HWND VersionPanel() const { return Control(Page(3), L"KopinoContainer", kVersionPanelBounds); }
  HWND PanelLabel(const Bounds& bounds) const {
    return Control(VersionPanel(), L"KopinoLabel", bounds);
  }

  int ActivePage() {
    return dynamic_cast<desktop::win32::Win32PageControl&>(options().pages).ActivePage();
  }

  // The user clicks the page's tab.
  void ShowPage(int index) {
    RECT tab{};
    SendMessageW(Tabs(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&tab));
    Click(ClientToScreenPoint(Tabs(), {(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2}));
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(WaitFor([&] { return ActivePage() == index && IsWindowVisible(Page(index)); },
                        "ActivePage() == index && IsWindowVisible(Page(index))"))
        << "page " << index << " is shown; " << KeysGoTo() << "; clicks " << MouseTrail();
  }

  // Focus set by the program: the place a user's keys start from.
  static void Focus(HWND control) {
    SetFocus(control);
    ASSERT_TRUE(WaitFor([&] { return GetFocus() == control; }, "GetFocus() == control"));
  }

  static std::string Setting(std::string_view section, std::string_view key) {
    return IniValue(settings_path_, section, key).value_or("(absent)");
  }

  UINT dpi_ = desktop::win32::kBaseDpi;

  static inline int showings_ = 0;
  static inline std::string settings_path_;
  static inline RecordingDesktop* desktop_ = nullptr;
  static inline app::Kopino* kopino_ = nullptr;
};

// The controls are made as the dialog first shows: the keys must find them there at once, the
// focus on Close, first in the Tab order, and Tab going on through the page shown. The first
// test of the suite, so that it meets the first showing.
TEST_F(DialogWine, TheFirstShowingTakesKeysInTheLayoutOrder) {
  if (showings_ != 1) GTEST_SKIP() << "only at the dialog's first showing";
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == CloseButton(); }, "GetFocus() == CloseButton()"))
      << KeysGoTo();
  for (const HWND expected : {Tabs(), LetterList(), SpinField()}) {
    Press(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return GetFocus() == expected; }, "GetFocus() == expected", 3000))
        << "Tab went to a " << ClassOf(GetFocus()) << ", not to a " << ClassOf(expected);
  }
}

TEST_F(DialogWine, EachTabShowsItsOwnPage) {
  // One control of each page, which must be the window under the mouse at its place.
  const std::vector<HWND> own = {LetterList(), EntryViewer(), DigitList(),
                                 PanelLabel(kHomePageLinkBounds)};
  for (const int page : {1, 2, 3, 0}) {
    ShowPage(page);
    for (int other = 0; other < 4; ++other) {
      EXPECT_EQ(IsWindowVisible(Page(other)) != FALSE, other == page)
          << "page " << other << " while page " << page << " is chosen";
    }
    const HWND control = own[static_cast<std::size_t>(page)];
    EXPECT_EQ(WindowFromPoint(Centre(control)), control) << "page " << page;
  }
}

TEST_F(DialogWine, RadioButtonsAreOneGroup) {
  ShowPage(2);
  for (const int chosen : {1, 2, 0, 2}) {
    Click(Centre(RadioButton(chosen)));
    ASSERT_TRUE(
        WaitFor([&] { return SendMessageW(RadioButton(chosen), BM_GETCHECK, 0, 0) == BST_CHECKED; },
                "SendMessageW(RadioButton(chosen), BM_GETCHECK, 0, 0) == BST_CHECKED"))
        << "a click checks button " << chosen + 1;
    for (int other = 0; other < 3; ++other) {
      EXPECT_EQ(SendMessageW(RadioButton(other), BM_GETCHECK, 0, 0) == BST_CHECKED, other == chosen)
          << "button " << other + 1 << " after a click on button " << chosen + 1;
    }
    EXPECT_EQ(options().formula_off.Checked(), chosen == 0);
    EXPECT_EQ(options().formula_on_copy.Checked(), chosen == 1);
    EXPECT_EQ(options().formula_on_paste.Checked(), chosen == 2);
  }
  // The arrow keys move through the group, checking the button they reach.
  Focus(RadioButton(2));
  for (const auto& [key, reached] :
       {std::pair{VK_UP, 1}, std::pair{VK_UP, 0}, std::pair{VK_DOWN, 1}}) {
    Press(static_cast<WORD>(key));
    ASSERT_TRUE(WaitFor(
        [&, reached = reached] {
          return GetFocus() == RadioButton(reached) &&
                 SendMessageW(RadioButton(reached), BM_GETCHECK, 0, 0) == BST_CHECKED;
        },
        "GetFocus() == RadioButton(reached) && SendMessageW(RadioButton(reached), BM_GETCHECK, 0, "
        "0) == BST_CHECKED"))
        << "an arrow key to button " << reached + 1 << "; " << KeysGoTo();
    for (int other = 0; other < 3; ++other) {
      EXPECT_EQ(SendMessageW(RadioButton(other), BM_GETCHECK, 0, 0) == BST_CHECKED,
                other == reached);
    }
  }
}

int LetterIndex(char letter) {
  return letter - 'A';
}

// The arrow keys, Page Down and End walk the letters, on the closed list and in the dropped one
// alike, and pass over the four that copy and paste need without a box.
TEST_F(DialogWine, LetterKeysPassOverTheRefusedLetters) {
  struct Case {
    char from;  // selected by the program
    bool dropped;
    WORD key;
    char reached;
  };
  const Case cases[] = {
      {'B', false, VK_DOWN, 'D'}, {'D', false, VK_UP, 'B'},   {'U', false, VK_DOWN, 'W'},
      {'W', false, VK_DOWN, 'Y'}, {'Y', false, VK_UP, 'W'},   {'Y', false, VK_DOWN, 'Y'},
      {'W', false, VK_END, 'Y'},  {'X', false, VK_DOWN, 'Y'}, {'B', true, VK_DOWN, 'D'},
      {'D', true, VK_UP, 'B'},    {'W', true, VK_DOWN, 'Y'},
  };
  ShowPage(0);
  const int in_force = state().KeyIndex();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("CTRL+") + c.from + (c.dropped ? " dropped" : " closed") + ", key " +
                 std::to_string(c.key));
    options().letter_list.SetItemIndex(LetterIndex(c.from));
    Focus(LetterList());
    if (c.dropped) {
      Press(VK_F4);
      ASSERT_TRUE(WaitFor([&] { return SendMessageW(LetterList(), CB_GETDROPPEDSTATE, 0, 0) != 0; },
                          "SendMessageW(LetterList(), CB_GETDROPPEDSTATE, 0, 0) != 0"))
          << "F4 drops the list";
    }
    BoxSweeper boxes;
    Press(c.key);
    if (c.dropped) Press(VK_RETURN);  // the list closes on the letter reached
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(WaitFor([&] { return options().letter_list.ItemIndex() == LetterIndex(c.reached); },
                        "options().letter_list.ItemIndex() == LetterIndex(c.reached)"))
        << "selected " << options().letter_list.ItemIndex() << ", boxes " << boxes.Seen().size()
        << ", " << KeysGoTo();
    EXPECT_EQ(SendMessageW(LetterList(), CB_GETDROPPEDSTATE, 0, 0), 0);
    EXPECT_EQ(TextOf(LetterList()), std::wstring(L"CTRL+") + static_cast<wchar_t>(c.reached));
    EXPECT_TRUE(boxes.Seen().empty());
  }
  EXPECT_EQ(state().KeyIndex(), in_force) << "nothing applies before Close";
}

// A letter chosen is refused: the box, then CTRL+A.
void ExpectRefusal(const BoxSweeper& boxes, HWND combo) {
  const SeenBox box = boxes.Seen().front();
  EXPECT_EQ(box.caption, L"Kopino");
  EXPECT_EQ(box.text, L"このキーには設定できません");
  EXPECT_FALSE(box.icon);
  EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
  // Centred on the screen.
  EXPECT_NEAR((box.place.left + box.place.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
  EXPECT_NEAR((box.place.top + box.place.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 2);
  // The box went once: selecting CTRL+A did not raise the guard again.
  EXPECT_EQ(boxes.Seen().size(), 1u);
  EXPECT_EQ(TextOf(combo), L"CTRL+A");
}

// A letter chosen in the dropped list is refused: clicked, or the pointer resting on it when
// Enter closes the list.
TEST_F(DialogWine, LetterGuardRefusesALetterChosenInTheDroppedList) {
  struct Case {
    char from;  // selected by the program
    char chosen;
    bool click;  // else the pointer rests on it and Enter closes the list
  };
  ShowPage(0);
  for (const Case& c : {Case{'U', 'V', true}, Case{'B', 'C', false}}) {
    SCOPED_TRACE(std::string("CTRL+") + c.chosen + (c.click ? " clicked" : " closed on"));
    options().letter_list.SetItemIndex(LetterIndex(c.from));
    Click(Centre(LetterList()));
    ASSERT_TRUE(Sync());
    ASSERT_TRUE(SendMessageW(LetterList(), CB_GETDROPPEDSTATE, 0, 0) != 0)
        << "a click opens the list";
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(LetterList(), &info);
    RECT item{};
    SendMessageW(info.hwndList, LB_GETITEMRECT, LetterIndex(c.chosen),
                 reinterpret_cast<LPARAM>(&item));
    const POINT centre = ClientToScreenPoint(
        info.hwndList, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    BoxSweeper boxes;
    if (c.click) {
      Click(centre);
    } else {
      MoveMouse(centre);
      ASSERT_TRUE(WaitFor(
          [&] { return SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0) == LetterIndex(c.chosen); },
          "SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0) == LetterIndex(c.chosen)"))
          << "the dropped list follows the pointer";
      Press(VK_RETURN);
    }
    ASSERT_TRUE(
        WaitFor([&] { return boxes.Seen().size() == 1 && options().letter_list.ItemIndex() == 0; },
                "boxes.Seen().size() == 1 && options().letter_list.ItemIndex() == 0"))
        << "selected " << options().letter_list.ItemIndex() << ", boxes " << boxes.Seen().size();
    ASSERT_TRUE(Sync());
    ExpectRefusal(boxes, LetterList());
  }
}

TEST_F(DialogWine, LetterSelectedByTheProgramRaisesNothing) {
  ShowPage(0);
  BoxSweeper boxes;
  options().letter_list.SetItemIndex(LetterIndex('V'));  // a box would be up before this returns
  EXPECT_EQ(options().letter_list.ItemIndex(), LetterIndex('V'));
  ASSERT_TRUE(Sync());
  EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(DialogWine, SpinFieldStepsWithinTenToHundred) {
  ShowPage(0);
  RECT arrows{};
  GetWindowRect(SpinArrows(), &arrows);
  const int x = (arrows.left + arrows.right) / 2;
  const int quarter = (arrows.bottom - arrows.top) / 4;
  const POINT up{x, arrows.top + quarter};
  const POINT down{x, arrows.bottom - quarter};
  struct Step {
    int from;
    bool mouse;
    WORD key;  // VK_UP or VK_DOWN
    const char* shown;
  };
  // The keys come last. Under Wine the arrows take the timer that ends an arrow key's press
  // for one more step down while the pointer rests on them, some 250 ms after the key: so the
  // pointer leaves them, and they have noticed, before the first key.
  const Step steps[] = {
      {10, true, VK_UP, "11"},  {11, true, VK_DOWN, "10"},  {10, true, VK_DOWN, "10"},
      {99, true, VK_UP, "100"}, {100, true, VK_UP, "100"},  {10, false, VK_DOWN, "10"},
      {10, false, VK_UP, "11"}, {100, false, VK_UP, "100"}, {100, false, VK_DOWN, "99"},
  };
  bool pointer_on_arrows = false;
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.from) + (step.mouse ? " arrow " : " key ") +
                 (step.key == VK_UP ? "up" : "down"));
    options().history_count.SetValue(step.from);
    if (step.mouse) {
      Click(step.key == VK_UP ? up : down);
      pointer_on_arrows = true;
    } else {
      if (pointer_on_arrows) {
        const int leaves = PointerLeaves(SpinArrows());
        MoveMouse(Centre(SpinField()));
        ASSERT_TRUE(WaitFor([&] { return PointerLeaves(SpinArrows()) > leaves; },
                            "PointerLeaves(SpinArrows()) > leaves"))
            << "the arrows notice the pointer leave";
        pointer_on_arrows = false;
      }
      Focus(SpinField());
      Press(step.key);
    }
    ASSERT_TRUE(Sync());
    EXPECT_EQ(options().history_count.Text(), step.shown);
  }
}

TEST_F(DialogWine, SpinFieldClampsTypedNumberWhenLeft) {
  ShowPage(0);
  struct Typed {
    const char* digits;
    const wchar_t* shown;
  };
  for (const Typed& typed : {Typed{"500", L"100"}, Typed{"5", L"10"}, Typed{"42", L"42"}}) {
    SCOPED_TRACE(typed.digits);
    Click(Centre(SpinField()));
    ASSERT_TRUE(WaitFor([&] { return GetFocus() == SpinField(); }, "GetFocus() == SpinField()"))
        << KeysGoTo();
    Press(VK_END);
    PressShifted(VK_HOME);
    TypeDigits(typed.digits);
    ASSERT_TRUE(WaitFor([&] { return TextOf(SpinField()) == WithCrLf(typed.digits); },
                        "TextOf(SpinField()) == WithCrLf(typed.digits)"))
        << "typed; shows " << options().history_count.Text() << "; " << KeysGoTo();
    Press(VK_TAB);  // the focus moves on
    EXPECT_TRUE(WaitFor([&] { return TextOf(SpinField()) == typed.shown; },
                        "TextOf(SpinField()) == typed.shown"))
        << "shows " << options().history_count.Text() << "; " << KeysGoTo() << "; clicks "
        << MouseTrail();
  }
}

TEST_F(DialogWine, CloseTakesTheFieldClampedWhenTypedOutOfRange) {
  ShowPage(0);
  Click(Centre(SpinField()));
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == SpinField(); }, "GetFocus() == SpinField()"));
  Press(VK_END);
  PressShifted(VK_HOME);
  TypeDigits("500");
  ASSERT_TRUE(WaitFor([&] { return options().history_count.Text() == "500"; },
                      "options().history_count.Text() == \"500\""));
  Click(Centre(CloseButton()));
  ASSERT_TRUE(WaitFor([&] { return !option_dialog().Visible(); }, "!option_dialog().Visible()"))
      << "Close hides the dialog";
  EXPECT_EQ(Setting("OPTION", "DCOUNT"), "100");
  EXPECT_EQ(state().HistoryMax(), 100);
  EXPECT_EQ(options().history_count.Text(), "100");
}

TEST_F(DialogWine, CloseAppliesAndWritesTheSettings) {
  options().letter_list.SetItemIndex(LetterIndex('F'));
  options().digit_list.SetItemIndex(5);  // CTRL+4
  options().history_count.SetValue(20);
  ShowPage(2);
  Click(Centre(RadioButton(2)));
  ASSERT_TRUE(WaitFor([&] { return options().formula_on_paste.Checked(); },
                      "options().formula_on_paste.Checked()"));
  ShowPage(0);
  const bool remember = !options().remember_position.Checked();
  Click(Centre(RememberPosition()));
  ASSERT_TRUE(WaitFor([&] { return options().remember_position.Checked() == remember; },
                      "options().remember_position.Checked() == remember"));
  options().entry_viewer.SetText("viewed");

  Click(Centre(CloseButton()));
  ASSERT_TRUE(WaitFor([&] { return !option_dialog().Visible(); }, "!option_dialog().Visible()"))
      << "Close hides the dialog";
  EXPECT_EQ(state().KeyIndex(), LetterIndex('F'));
  EXPECT_EQ(state().CalcKey(), 4);
  EXPECT_EQ(state().CalcMode(), kopino::FormulaMode::kOnPaste);
  EXPECT_EQ(state().HistoryMax(), 20);
  EXPECT_EQ(Setting("OPTION", "KEY"), "70");
  EXPECT_EQ(Setting("OPTION", "DCOUNT"), "20");
  EXPECT_EQ(Setting("OPTION", "CALC"), "2");
  EXPECT_EQ(Setting("OPTION", "SPKEY"), "4");
  EXPECT_EQ(Setting("WINDOW", "DEFAULT"), remember ? "1" : "0");
  EXPECT_EQ(TextOf(EntryViewer()), L"") << "Close empties the viewer";
}

TEST_F(DialogWine, EnterAndEscapeDoNotPressCloseButSpaceOnItDoes) {
  ShowPage(0);
  options().history_count.SetValue(30);
  for (HWND start : {RememberPosition(), SpinField(), LetterList()}) {
    SCOPED_TRACE(ClassOf(start));
    Focus(start);
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    ASSERT_TRUE(Sync());
    EXPECT_TRUE(option_dialog().Visible());
    EXPECT_NE(Setting("OPTION", "DCOUNT"), "30");
  }
  Focus(CloseButton());
  Press(VK_SPACE);
  ASSERT_TRUE(WaitFor([&] { return !option_dialog().Visible(); }, "!option_dialog().Visible()"))
      << "Space presses the focused button";
  EXPECT_EQ(Setting("OPTION", "DCOUNT"), "30");
}

TEST_F(DialogWine, TabFollowsTheLayoutOrder) {
  // Of a group of radio buttons only the checked one is a tab stop.
  options().formula_on_copy.SetChecked(true);
  struct PageOrder {
    int page;
    std::vector<HWND> after_button;  // the focus after each Tab from Close, back to Close
  };
  const std::vector<PageOrder> orders = {
      {0, {Tabs(), LetterList(), SpinField(), RememberPosition(), CloseButton()}},
      {1, {Tabs(), HistoryListBox(), EntryViewer(), CloseButton()}},
      {2, {Tabs(), RadioButton(1), DigitList(), CloseButton()}},
      {3, {Tabs(), CloseButton()}},
  };
  for (const PageOrder& order : orders) {
    SCOPED_TRACE("page " + std::to_string(order.page));
    ShowPage(order.page);
    Focus(CloseButton());
    for (std::size_t step = 0; step < order.after_button.size(); ++step) {
      Press(VK_TAB);
      const HWND expected = order.after_button[step];
      ASSERT_TRUE(WaitFor([&] { return GetFocus() == expected; }, "GetFocus() == expected", 3000))
          << "Tab " << step + 1 << " went to a " << ClassOf(GetFocus()) << " \""
          << TextOf(GetFocus()).size() << "\", not to a " << ClassOf(expected) << " \""
          << TextOf(expected).size() << "\"";
    }
    for (std::size_t step = order.after_button.size() - 1; step-- > 0;) {
      PressShifted(VK_TAB);
      const HWND expected = order.after_button[step];
      ASSERT_TRUE(WaitFor([&] { return GetFocus() == expected; }, "GetFocus() == expected", 3000))
          << "Shift+Tab went to a " << ClassOf(GetFocus()) << ", not to a " << ClassOf(expected);
    }
  }
}

TEST_F(DialogWine, DoubleClickShowsTheWholeEntryWithBothScrollBars) {
  ShowPage(1);
  HWND list = HistoryListBox();
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  RECT item{};
  SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));  // the older, long one
  DoubleClick(
      ClientToScreenPoint(list, {(item.left + item.right) / 2, (item.top + item.bottom) / 2}));
  HWND memo = EntryViewer();
  ASSERT_TRUE(WaitFor([&] { return TextOf(memo) == WithCrLf(LongEntry()); },
                      "TextOf(memo) == WithCrLf(LongEntry())"))
      << "the viewer shows " << TextOf(memo).size() << " characters";
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(memo, GWL_STYLE));
  EXPECT_TRUE(style & ES_READONLY);
  for (const int bar : {SB_VERT, SB_HORZ}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(memo, bar, &info)) << (bar == SB_VERT ? "vertical" : "horizontal");
    EXPECT_GT(info.nMax - info.nMin + 1, static_cast<int>(info.nPage))
        << (bar == SB_VERT ? "vertical" : "horizontal") << " bar scrolls the text";
  }
  // Typing changes nothing.
  Focus(memo);
  TypeDigits("7");
  ASSERT_TRUE(Sync());
  EXPECT_EQ(TextOf(memo), WithCrLf(LongEntry()));
}

TEST_F(DialogWine, LinksTurnRedUnderTheMouseAndOpenWhenClicked) {
  ShowPage(3);
  HWND home = PanelLabel(kHomePageLinkBounds);
  HWND mail = PanelLabel(kMailLinkBounds);
  HWND home_caption = PanelLabel(kHomePageLabelBounds);
  auto red_underlined = [](HWND link) {
    const SeenColour red = ScreenShows(link, kRedPixel, kUnderlineRun);
    return red.any && red.line && !ScreenShows(link, kBluePixel, 1).any;
  };
  auto blue = [](HWND link, bool underlined) {
    const SeenColour seen = ScreenShows(link, kBluePixel, kUnderlineRun);
    return seen.any && seen.line == underlined && !ScreenShows(link, kRedPixel, 1).any;
  };
  ASSERT_TRUE(WaitFor([&] { return blue(home, false) && blue(mail, false); },
                      "blue(home, false) && blue(mail, false)"))
      << "the links start blue";

  MoveMouse(Centre(home));
  ASSERT_TRUE(WaitFor([&] { return red_underlined(home); }, "red_underlined(home)"))
      << "hover makes it red, underlined";
  EXPECT_TRUE(dynamic_cast<desktop::win32::Win32Label&>(options().home_page_link).Underlined());
  // From a link onto another label, then onto the other link: the first one stays red.
  MoveMouse(Centre(home_caption));
  MoveMouse(Centre(mail));
  ASSERT_TRUE(WaitFor([&] { return red_underlined(mail); }, "red_underlined(mail)"));
  EXPECT_TRUE(red_underlined(home));

  const RECT panel = [&] {
    RECT rect{};
    GetWindowRect(VersionPanel(), &rect);
    return rect;
  }();
  MoveMouse({panel.left + ScaleToDpi(320, dpi_), panel.top + ScaleToDpi(45, dpi_)});
  ASSERT_TRUE(WaitFor([&] { return blue(home, false) && blue(mail, false); },
                      "blue(home, false) && blue(mail, false)"))
      << "the bare panel makes both blue again";

  Click(Centre(home));
  ASSERT_TRUE(
      WaitFor([&] { return desktop_->opened().size() == 1; }, "desktop_->opened().size() == 1"));
  EXPECT_EQ(desktop_->opened().back(), kHomePageAddress);
  EXPECT_TRUE(WaitFor([&] { return blue(home, true); }, "blue(home, true)"))
      << "blue after the click, underlined";
  Click(Centre(mail));
  ASSERT_TRUE(
      WaitFor([&] { return desktop_->opened().size() == 2; }, "desktop_->opened().size() == 2"));
  EXPECT_EQ(desktop_->opened().back(), kMailAddress);
  EXPECT_TRUE(WaitFor([&] { return blue(mail, true); }, "blue(mail, true)"));
}

TEST_F(DialogWine, TrayIconComesBackWhenTheTaskbarIsCreated) {
  HWND tray = FindWindowW(L"KopinoTrayWindow", nullptr);
  ASSERT_NE(tray, nullptr);
  const UINT taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
  ASSERT_TRUE(IconShown(tray));
  // The shell restarted with the icon still there: it stays, once.
  SendMessageW(tray, taskbar_created, 0, 0);
  EXPECT_TRUE(IconShown(tray));
  // The shell restarted with an empty notification area.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = tray;
  data.uID = 1;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  ASSERT_FALSE(IconShown(tray));
  SendMessageW(tray, taskbar_created, 0, 0);
  EXPECT_TRUE(IconShown(tray));
}

TEST_F(DialogWine, DpiChangeRescalesTheDialog) {
  for (const UINT dpi : {144u, 96u}) {
    SCOPED_TRACE(dpi);
    RECT suggested{};
    GetWindowRect(dialog(), &suggested);
    suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, dpi, dpi_);
    suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, dpi, dpi_);
    SendMessageW(dialog(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    dpi_ = dpi;
    RECT client{};
    GetClientRect(dialog(), &client);
    EXPECT_EQ(client.right, ScaleToDpi(kOptionClientSize.width, dpi));
    EXPECT_EQ(client.bottom, ScaleToDpi(kOptionClientSize.height, dpi));
    RECT outer{};
    GetWindowRect(dialog(), &outer);
    EXPECT_EQ(outer.left, suggested.left);
    EXPECT_EQ(outer.top, suggested.top);
    // Every control at its place scaled, in its font scaled.
    for (HWND control : {CloseButton(), LetterList(), SpinField(), RememberPosition(),
                         HistoryListBox(), EntryViewer(), RadioButton(2), DigitList(),
                         VersionPanel(), PanelLabel(kHomePageLinkBounds)}) {
      ASSERT_NE(control, nullptr);
    }
    RECT button{};
    GetWindowRect(CloseButton(), &button);
    EXPECT_EQ(button.right - button.left, ScaleToDpi(kCloseButtonBounds.width, dpi));
    EXPECT_EQ(button.bottom - button.top, ScaleToDpi(kCloseButtonBounds.height, dpi));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(CloseButton(), WM_GETFONT, 0, 0)), sizeof font,
               &font);
    EXPECT_EQ(font.lfHeight, -ScaleToDpi(kOptionFontHeight, dpi));
  }
}

// Last: it ends the event loop.
TEST_F(DialogWine, LogOffEndsTheProgramWithoutWritingThePosition) {
  HWND tray = FindWindowW(L"KopinoTrayWindow", nullptr);
  ASSERT_TRUE(IconShown(tray));
  HWND main_window = reinterpret_cast<HWND>(kopino_->popup()->window().Handle());
  EXPECT_NE(SendMessageW(main_window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), 0)
      << "log-off is allowed";
  for (HWND window : {main_window, dialog(), tray}) {
    SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  }
  EXPECT_FALSE(IconShown(tray)) << "the icon goes";
  MSG quit{};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop ends";
  EXPECT_EQ(Setting("WINDOW", "LEFT"), "(absent)");
  EXPECT_EQ(Setting("SCREEN", "WIDTH"), "(absent)");
}

}  // namespace
}  // namespace kopino::shell::wine

int main(int argc, char** argv) {
  // The session scripts set the X display the pointer moves on.
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::printf("no X display\n");
    return 77;
  }
  if (!kopino::shell::wine::PointerMoverPresent()) {
    std::printf("xdotool is missing\n");
    return 77;
  }
  INITCOMMONCONTROLSEX classes{};
  classes.dwSize = sizeof classes;
  classes.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_UPDOWN_CLASS;
  InitCommonControlsEx(&classes);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

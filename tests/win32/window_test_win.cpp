// The popup's window: frame and size, placement, the foreground hand-back, key-ups with the Ctrl
// state, the list box and the label, the deactivation notice and the handler guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop/control_factory.h"
#include "desktop/errors.h"
#include "desktop/win32/controls/label_win.h"
#include "desktop/win32/controls/list_box_win.h"
#include "desktop/win32/dpi_win.h"
#include "desktop/win32/font_win.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "desktop/win32/window_base_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::BoxAnswerer;
using testing::ForeignWindow;
using testing::KeyDown;
using testing::KeyUp;
using testing::Type;
using testing::WaitFor;

using KeyEvent = std::pair<std::uint16_t, bool>;

struct Recorder : WindowMessages {
  void KeyUp(std::uint16_t key, bool ctrl) override { key_ups.emplace_back(key, ctrl); }
  void WMHotKey(int id) override {
    if (id == 99) throw std::runtime_error("handler failed");
    hotkeys.push_back(id);
  }
  void WMClose() override {
    ++closes;
    if (fail_close) throw std::runtime_error("close failed");
  }

  std::vector<KeyEvent> key_ups;
  std::vector<int> hotkeys;
  ListBox* list = nullptr;
  std::vector<int> clicks;
  int double_clicks = 0;
  int closes = 0;
  bool fail_close = false;
  bool takes_characters = false;
};

WindowSpec SelectSpec() {
  WindowSpec spec;
  spec.caption = "Select";
  spec.client = {137, 201};
  spec.font = {"ＭＳ Ｐゴシック", 12, false};
  spec.topmost = true;
  spec.dialog_keys = false;
  return spec;
}

// The popup's list: it records its clicks, double-clicks, and takes characters when asked.
Win32ListBox& AddList(Window& window, Recorder& recorder) {
  ControlFactory& controls = window.Controls();
  auto& list = dynamic_cast<Win32ListBox&>(controls.AddListBox(
      controls.ClientArea(),
      {.bounds = {0, 0, 137, 201},
       .on_click = [&recorder] { recorder.clicks.push_back(recorder.list->ItemIndex()); },
       .on_double_click = [&recorder] { ++recorder.double_clicks; },
       .on_key_press = [&recorder](char32_t) { return recorder.takes_characters; }}));
  recorder.list = &list;
  return list;
}

LabelArgs PreviewSpec() {
  LabelArgs spec;
  spec.bounds = {140, 0, 261, 201};
  spec.font = {"ＭＳ Ｐゴシック", 13, true};
  spec.text_color = {255, 255, 255};
  spec.background = {0, 128, 128};
  return spec;
}

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() { desktop_->application().SetTitle("Kopino"); }
  ~WindowTest() override { window_->Hide(); }

  HWND hwnd() const { return ToHwnd(window_->Handle()); }
  HWND list_hwnd() const { return GetWindow(hwnd(), GW_CHILD); }

  // A barrier: a message posted to the window now is handled after everything queued before it.
  bool HandledWhatWasQueued() {
    static int marker = 1000;
    const int id = ++marker;
    PostMessageW(hwnd(), WM_HOTKEY, id, 0);
    return WaitFor([&] { return !recorder_.hotkeys.empty() && recorder_.hotkeys.back() == id; },
                   "a message posted as a barrier");
  }

  std::unique_ptr<Desktop> desktop_ = MakeWin32Desktop(GetModuleHandleW(nullptr));
  Recorder recorder_;
  std::unique_ptr<Window> window_ = desktop_->NewWindow(SelectSpec(), recorder_);
  Win32ListBox& list_ = AddList(*window_, recorder_);
  Win32Label& AddPane() {
    return dynamic_cast<Win32Label&>(
        window_->Controls().AddLabel(window_->Controls().ClientArea(), PreviewSpec()));
  }
};

TEST_F(WindowTest, IsADialogFrameOfTheGivenClientSize) {
  EXPECT_FALSE(window_->Visible());
  EXPECT_EQ(testing::WindowText(hwnd()), L"Select");
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd(), GWL_EXSTYLE));
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_CAPTION)) << "caption bar";
  EXPECT_EQ(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u)
      << "no system menu, caption buttons or sizing border";
  EXPECT_NE(ex_style & WS_EX_TOPMOST, 0u);
  EXPECT_EQ(window_->ClientSize(), (Size{137, 201}));
  RECT client;
  GetClientRect(hwnd(), &client);
  EXPECT_EQ(client.right, 137) << "96 dpi under the test session";

  // The list's font: the layout's face at 12 pixels character height, Shift-JIS.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(list_hwnd(), WM_GETFONT, 0, 0)), sizeof font,
             &font);
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
  EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
}

// A face the desktop lacks is replaced by one it has, rather than left to chance.
TEST_F(WindowTest, MissingFontFaceFallsBackToAnInstalledOne) {
  WindowSpec spec = SelectSpec();
  spec.font.face = "Kopino No Such Face";
  Recorder recorder;
  auto window = desktop_->NewWindow(spec, recorder);
  AddList(*window, recorder);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(
                 SendMessageW(GetWindow(ToHwnd(window->Handle()), GW_CHILD), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  EXPECT_STRNE(font.lfFaceName, L"Kopino No Such Face");
  EXPECT_NE(font.lfFaceName[0], L'\0') << "a face is named";
  EXPECT_EQ(font.lfHeight, -12);
}

TEST_F(WindowTest, FirstShowCentresOnTheScreenAndLaterShowsKeepThePlace) {
  window_->Show();
  const Size outer = window_->OuterSize();
  EXPECT_EQ(window_->Position(), (Point{(GetSystemMetrics(SM_CXSCREEN) - outer.width) / 2,
                                        (GetSystemMetrics(SM_CYSCREEN) - outer.height) / 2}));
  window_->SetLeft(10);
  window_->SetTop(20);
  window_->Hide();
  window_->Show();
  EXPECT_EQ(window_->Position(), (Point{10, 20}));
}

TEST_F(WindowTest, ClientWidthChangesOnTheRightSide) {
  window_->Show();
  const Point before = window_->Position();
  const Size outer = window_->OuterSize();
  window_->SetClientWidth(401);
  EXPECT_EQ(window_->ClientSize(), (Size{401, 201}));
  EXPECT_EQ(window_->Position(), before);
  EXPECT_EQ(window_->OuterSize(), (Size{outer.width + 401 - 137, outer.height}));
  window_->SetClientWidth(137);
  EXPECT_EQ(window_->OuterSize(), outer);
}

// The paste hand-off: the popup hides and the window the user was in gets the activation back.
TEST_F(WindowTest, PasteHandOffGivesTheForegroundBackToThePreviousWindow) {
  ForeignWindow editor(L"editor");
  ForeignWindow bystander(L"bystander");
  SetForegroundWindow(editor.hwnd());
  ASSERT_TRUE(
      WaitFor([&] { return GetForegroundWindow() == editor.hwnd(); }, "the editor in front"));

  window_->BringToFront();
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == hwnd(); }, "our window in front"));
  EXPECT_EQ(GetFocus(), list_hwnd()) << "the list has the focus whenever the window is active";
  // Next in line below the popup is another window: hiding alone would activate that one.
  SetWindowPos(bystander.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  window_->HandOffPaste();
  EXPECT_FALSE(window_->Visible());
  // Under Wine the other thread takes the activation when it next reads its messages.
  EXPECT_TRUE(
      WaitFor([&] { return GetForegroundWindow() == editor.hwnd(); }, "the editor in front", 2000));
  // Whatever the hide queued, on our thread and on the editor's, has been handled by now.
  ASSERT_TRUE(HandledWhatWasQueued());
  editor.Run([] {});
  EXPECT_EQ(GetForegroundWindow(), editor.hwnd());
}

TEST_F(WindowTest, PasteHandOffLeavesAnotherWindowTheUserChoseInFront) {
  ForeignWindow editor(L"editor");
  ForeignWindow chosen(L"chosen");
  const auto in_front = [](HWND window) {
    return WaitFor([&] { return GetForegroundWindow() == window; }, "a window in front");
  };
  SetForegroundWindow(editor.hwnd());
  ASSERT_TRUE(in_front(editor.hwnd()));
  window_->BringToFront();
  ASSERT_TRUE(in_front(hwnd()));
  SetForegroundWindow(chosen.hwnd());
  ASSERT_TRUE(in_front(chosen.hwnd()));
  window_->HandOffPaste();
  // Whatever the hide queued, on our thread and on the editor's, has been handled by now.
  ASSERT_TRUE(HandledWhatWasQueued());
  editor.Run([] {});
  EXPECT_EQ(GetForegroundWindow(), chosen.hwnd());
}

struct KeyCase {
  const char* name;
  std::vector<INPUT> keys;
  std::vector<KeyEvent> key_ups;
};

class WindowKeyUps : public WindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Key-ups in the list reach KeyUp with the Ctrl state; for a Ctrl key's own key-up, Ctrl counts
// as held only while the other Ctrl key is down.
TEST_P(WindowKeyUps, CarryTheCtrlState) {
  window_->BringToFront();
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == list_hwnd(); }, "the list taking the focus"));
  // A marker key typed after the case's keys arrives after all of theirs.
  std::vector<INPUT> keys = GetParam().keys;
  keys.push_back(KeyDown(VK_F24));
  keys.push_back(KeyUp(VK_F24));
  SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
  ASSERT_TRUE(WaitFor(
      [&] { return !recorder_.key_ups.empty() && recorder_.key_ups.back().first == VK_F24; },
      "the marker key's key-up"));
  recorder_.key_ups.pop_back();
  EXPECT_EQ(recorder_.key_ups, GetParam().key_ups);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKeyUps,
    ::testing::Values(KeyCase{"letter_with_ctrl",
                              {KeyDown(VK_CONTROL), KeyDown('X'), KeyUp('X'), KeyUp(VK_CONTROL)},
                              {{'X', true}, {VK_CONTROL, false}}},
                      KeyCase{"letter_alone", {KeyDown('X'), KeyUp('X')}, {{'X', false}}},
                      KeyCase{"space_and_keypad_with_ctrl",
                              {KeyDown(VK_CONTROL), KeyDown(VK_SPACE), KeyUp(VK_SPACE),
                               KeyDown(VK_NUMPAD4), KeyUp(VK_NUMPAD4), KeyUp(VK_CONTROL)},
                              {{VK_SPACE, true}, {VK_NUMPAD4, true}, {VK_CONTROL, false}}},
                      KeyCase{"left_ctrl_up_while_right_held",
                              {KeyDown(VK_RCONTROL, true), KeyDown(VK_LCONTROL), KeyUp(VK_LCONTROL),
                               KeyUp(VK_RCONTROL, true)},
                              {{VK_CONTROL, true}, {VK_CONTROL, false}}},
                      KeyCase{"right_ctrl_up_while_left_held",
                              {KeyDown(VK_LCONTROL), KeyDown(VK_RCONTROL, true),
                               KeyUp(VK_RCONTROL, true), KeyUp(VK_LCONTROL)},
                              {{VK_CONTROL, true}, {VK_CONTROL, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, ListBoxHoldsUnicodeEntriesInOrder) {
  list_.Insert(0, "c");
  list_.Insert(0, "日本語 😀");
  list_.Insert(1, "b\xED\xA0\xBD");  // a lone surrogate stays as it is
  list_.Insert(3, "d");
  ASSERT_EQ(list_.Count(), 4);
  EXPECT_EQ(list_.Item(0), "日本語 😀");
  EXPECT_EQ(list_.Item(1), "b\xED\xA0\xBD");
  EXPECT_EQ(list_.Item(2), "c");
  EXPECT_EQ(list_.Item(3), "d");
  EXPECT_EQ(list_.ItemIndex(), -1);
  list_.Remove(1);
  EXPECT_EQ(list_.Item(1), "c");
  list_.Clear();
  EXPECT_EQ(list_.Count(), 0);
}

// A selection by program raises no click; the user's selections with the list's keys and the
// mouse do, and a double click is reported.
TEST_F(WindowTest, OnlyTheUsersSelectionsClick) {
  for (const char* entry : {"one", "two", "three"}) list_.Insert(list_.Count(), entry);
  window_->BringToFront();
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == list_hwnd(); }, "the list taking the focus"));
  list_.SetItemIndex(0);
  EXPECT_EQ(list_.ItemIndex(), 0);

  // The user's Down is the first click: the selection by program before it raised none.
  Type({KeyDown(VK_DOWN), KeyUp(VK_DOWN)});
  ASSERT_TRUE(WaitFor([&] { return !recorder_.clicks.empty(); }, "the click of Down"));
  EXPECT_EQ(recorder_.clicks, std::vector<int>{1});

  const LPARAM third = MAKELPARAM(5, 2 * SendMessageW(list_hwnd(), LB_GETITEMHEIGHT, 0, 0) + 2);
  PostMessageW(list_hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, third);
  PostMessageW(list_hwnd(), WM_LBUTTONUP, 0, third);
  PostMessageW(list_hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, third);
  PostMessageW(list_hwnd(), WM_LBUTTONUP, 0, third);
  ASSERT_TRUE(WaitFor([&] { return recorder_.double_clicks > 0; }, "the double click"));
  ASSERT_FALSE(recorder_.clicks.empty());
  EXPECT_EQ(recorder_.clicks.back(), 2);
  EXPECT_EQ(recorder_.double_clicks, 1);
}

COLORREF PixelOf(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

TEST_F(WindowTest, LabelKeepsItsCaptionAndPaintsInItsColours) {
  Win32Label& label = AddPane();
  label.SetCaption("ＷＷ &&\tx\r\n二行目");
  EXPECT_EQ(label.Caption(), "ＷＷ &&\tx\r\n二行目");

  window_->SetClientWidth(401);
  window_->Show();
  UpdateWindow(hwnd());
  EXPECT_TRUE(WaitFor([&] { return PixelOf(hwnd(), 390, 190) == RGB(0, 128, 128); },
                      "the label's background painted"));
  EXPECT_EQ(PixelOf(hwnd(), 138, 100), GetSysColor(COLOR_BTNFACE)) << "window between the two";
  bool white = false;
  for (int x = 140; x < 180 && !white; ++x) {
    for (int y = 0; y < 16 && !white; ++y) white = PixelOf(hwnd(), x, y) == RGB(255, 255, 255);
  }
  EXPECT_TRUE(white) << "white text in the top-left corner";
}

// The 32-bit pixels of an area of `size` after `draw` has drawn on a memory DC.
std::vector<std::uint32_t> Pixels(SIZE size, const std::function<void(HDC)>& draw) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  draw(dc);
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(first, first + size.cx * size.cy);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

struct PaneCase {
  const char* name;
  std::string text;
};

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

class PaneText : public WindowTest, public ::testing::WithParamInterface<PaneCase> {};

// The pane draws from a copy of its own of what can show: it looks exactly as the whole text
// drawn, and its window text is only that part, whatever the size of the entry.
TEST_P(PaneText, LooksAsTheWholeTextDrawnAndKeepsOnlyWhatShows) {
  const std::string& text = GetParam().text;
  Win32Label& label = AddPane();
  label.SetCaption(text);
  RECT area;
  GetClientRect(label.hwnd(), &area);
  const SIZE size{area.right, area.bottom};

  const auto painted = Pixels(size, [&](HDC dc) {
    SendMessageW(label.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  });
  ScaledFont font(PreviewSpec().font, WindowDpi(label.hwnd()));
  const std::wstring whole = WideFromUtf8(text);
  const auto expected = Pixels(size, [&](HDC dc) {
    HBRUSH teal = CreateSolidBrush(RGB(0, 128, 128));
    FillRect(dc, &area, teal);
    DeleteObject(teal);
    SelectObject(dc, font.handle());
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, whole.data(), static_cast<int>(whole.size()), &area,
              DT_LEFT | DT_TOP | DT_EXPANDTABS);
  });
  EXPECT_TRUE(painted == expected) << "the pane does not look as the whole text drawn";
  EXPECT_NE(std::count(painted.begin(), painted.end(), 0x00FFFFFFu), 0) << "no text drawn";
  EXPECT_EQ(label.Caption(), text);
  EXPECT_LE(SendMessageW(label.hwnd(), WM_GETTEXTLENGTH, 0, 0), 64 * 1024)
      << "the window text holds more than the pane can show";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PaneText,
    ::testing::Values(PaneCase{"short", "ＷＷ &&\tx\r\n二行目"},
                      PaneCase{"long_lines", Repeated(Repeated("Wi lj &&x\t", 300) + "\r\n", 400)},
                      PaneCase{"many_short_lines", Repeated("line\r\n", 200000)},
                      PaneCase{"one_line_of_ampersands", Repeated("&&", 500000) + "\r\nnext"},
                      PaneCase{"cr_alone_and_lf_cr", Repeated("one\rtwo\n\rthree\t\t", 50000)},
                      PaneCase{"japanese_and_emoji",
                               Repeated(Repeated("日本語の文😀", 200) + "\n", 300)}),
    [](const auto& info) { return std::string(info.param.name); });

// The deactivation notice comes once however many of our windows are told, and after the
// handler in progress, as a queued event.
TEST_F(WindowTest, DeactivationIsNoticedOnceAndQueued) {
  Recorder other_recorder;
  auto other = desktop_->NewWindow(testing::NamedWindow("other"), other_recorder);
  other->Show();
  int deactivations = 0;
  desktop_->application().SetOnDeactivate([&] { ++deactivations; });
  window_->BringToFront();
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == hwnd(); }, "our window in front"));

  ForeignWindow elsewhere(L"elsewhere");
  SetForegroundWindow(elsewhere.hwnd());
  EXPECT_EQ(deactivations, 0) << "queued, not run inside the call that deactivated";
  ASSERT_TRUE(WaitFor([&] { return deactivations > 0; }, "the deactivation notice"));
  ASSERT_TRUE(HandledWhatWasQueued());
  EXPECT_EQ(deactivations, 1);
  other->Hide();
}

// An error that escapes a handler shows in the error box, and the window goes on working.
TEST_F(WindowTest, ErrorEscapingAHandlerShowsTheErrorBox) {
  BoxAnswerer answerer(L"Kopino", IDOK);
  SendMessageW(hwnd(), WM_HOTKEY, 99, 0);
  const auto box = answerer.Seen();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"handler failed.");
  EXPECT_NE(box->icon, nullptr);

  SendMessageW(list_hwnd(), WM_KEYUP, 'Z', 0xC0000001);
  EXPECT_EQ(recorder_.key_ups, std::vector<KeyEvent>{KeyEvent('Z', false)});
}

// A character typed in the list goes to KeyPress first: taken, it never reaches the list's
// type-ahead, which would select the next entry beginning with it.
TEST_F(WindowTest, ACharacterTakenByKeyPressMovesNoSelection) {
  for (const char* text : {"alpha", " indented", "beta"}) list_.Insert(list_.Count(), text);
  list_.SetItemIndex(0);
  SendMessageW(list_hwnd(), WM_CHAR, L' ', 0);
  EXPECT_EQ(list_.ItemIndex(), 1) << "not taken: the list types ahead";

  list_.SetItemIndex(0);
  recorder_.takes_characters = true;
  SendMessageW(list_hwnd(), WM_CHAR, L' ', 0);
  EXPECT_EQ(list_.ItemIndex(), 0);
}

// A close request (the title bar's button, Alt+F4, the task-bar entry's Close) asks the form,
// then hides, even when the form fails. What closing means is the form's: the popup, being the
// main window, ends the program in its handler.
TEST_F(WindowTest, CloseFromTheTitleBarHides) {
  window_->Show();
  SendMessageW(hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(recorder_.closes, 1);
  EXPECT_FALSE(window_->Visible());
  EXPECT_TRUE(IsWindow(hwnd())) << "the window lives on";

  window_->Show();
  recorder_.fail_close = true;
  BoxAnswerer answerer(L"Kopino", IDOK);
  SendMessageW(hwnd(), WM_CLOSE, 0, 0);
  const auto box = answerer.Seen();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, L"close failed.");
  EXPECT_FALSE(window_->Visible());
}

// A window that cannot be made is an error with the system's reason, never a null handle that
// later calls would silently ignore.
TEST(CreateWindowOrThrow, RaisesTheSystemsReasonNamingTheClass) {
  try {
    CreateWindowOrThrow(
        {.window_class = L"KopinoNoSuchClass", .instance = GetModuleHandleW(nullptr)});
    ADD_FAILURE() << "a window of an unknown class was made";
  } catch (const Error& error) {
    const std::string message = error.what();
    const std::string named = "CreateWindowExW failed for KopinoNoSuchClass: ";
    ASSERT_TRUE(message.starts_with(named)) << message;
    const std::string reason = message.substr(named.size());
    EXPECT_FALSE(reason.empty() || reason.starts_with("error ")) << "the system's own text";
    EXPECT_FALSE(reason.ends_with("\n")) << message;
  }
}

}  // namespace
}  // namespace kopino::desktop::win32

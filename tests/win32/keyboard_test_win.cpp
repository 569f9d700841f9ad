// Synthesized Ctrl+V pastes into the window in front, with scan codes, and lifts the modifiers
// the user still holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::KeyDown;
using testing::WaitFor;
using testing::WindowText;

// A window with an edit control that has the keyboard focus, in front.
class EditorWindow {
 public:
  EditorWindow() {
    frame_ = CreateWindowExW(0, L"STATIC", L"editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                             400, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 380, 150,
                            frame_, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(frame_);
    SetFocus(edit_);
  }
  ~EditorWindow() { DestroyWindow(frame_); }

  HWND edit() const { return edit_; }

 private:
  HWND frame_;
  HWND edit_;
};

TEST(KeyboardTest, CtrlVPastesTheClipboardIntoTheFocusedEdit) {
  auto desktop = MakeWin32Desktop(GetModuleHandleW(nullptr));
  EditorWindow editor;
  ASSERT_TRUE(WaitFor([&] { return GetFocus() == editor.edit(); }, "the editor's focus"));
  desktop->clipboard().WriteText("x 日本 😀");

  desktop->keyboard().SendCtrlV();
  EXPECT_TRUE(WaitFor([&] { return !WindowText(editor.edit()).empty(); }, "the paste"));
  EXPECT_EQ(WindowText(editor.edit()), L"x \u65E5\u672C \U0001F600");
  EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "Ctrl is released again";
}

// The key messages a window receives: the key, down or up, and the scan code.
struct KeyMessage {
  WPARAM key;
  bool up;
  UINT scan;
  friend bool operator==(const KeyMessage&, const KeyMessage&) = default;
};

std::vector<KeyMessage>* g_received = nullptr;
WNDPROC g_edit_procedure = nullptr;

LRESULT CALLBACK RecordKeys(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
      message == WM_SYSKEYUP) {
    g_received->push_back({wparam, message == WM_KEYUP || message == WM_SYSKEYUP,
                           static_cast<UINT>((lparam >> 16) & 0xFF)});
  }
  return CallWindowProcW(g_edit_procedure, window, message, wparam, lparam);
}

UINT Scan(WORD key) {
  return MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
}

TEST(KeyboardTest, CtrlVCarriesScanCodesAndLiftsAShiftStillHeld) {
  auto desktop = MakeWin32Desktop(GetModuleHandleW(nullptr));
  EditorWindow editor;
  std::vector<KeyMessage> received;
  g_received = &received;
  g_edit_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(editor.edit(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordKeys)));
  // The user holds Shift.
  INPUT shift = KeyDown(VK_LSHIFT);
  shift.ki.wScan = static_cast<WORD>(Scan(VK_LSHIFT));
  SendInput(1, &shift, sizeof shift);
  // Keys of the paste before may still be on their way: wait for the Shift itself.
  const auto shift_down = [](const KeyMessage& m) { return m.key == VK_SHIFT && !m.up; };
  ASSERT_TRUE(WaitFor(
      [&] {
        return std::any_of(received.begin(), received.end(), shift_down) &&
               GetAsyncKeyState(VK_LSHIFT) < 0;
      },
      "the Shift held"));
  received.clear();

  desktop->keyboard().SendCtrlV();
  ASSERT_TRUE(WaitFor([&] { return received.size() >= 7; }, "the seven keys of the paste"));

  // Windows reports either Shift key as VK_SHIFT in the messages.
  const std::vector<KeyMessage> expected = {
      {0xE8, false, 0},
      {0xE8, true, 0},  // the mask key
      {VK_SHIFT, true, Scan(VK_LSHIFT)},
      {VK_CONTROL, false, Scan(VK_CONTROL)},
      {'V', false, Scan('V')},
      {'V', true, Scan('V')},
      {VK_CONTROL, true, Scan(VK_CONTROL)},
  };
  EXPECT_EQ(received, expected);
  EXPECT_GE(GetAsyncKeyState(VK_LSHIFT), 0) << "Shift is lifted";
  g_received = nullptr;
}

}  // namespace
}  // namespace kopino::desktop::win32

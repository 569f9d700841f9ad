// Synthesized Ctrl+V pastes into the window in front (keyboard_shift_wine_test.sh plays a Shift
// the user still holds).
#include <gtest/gtest.h>

#include <memory>

#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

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

}  // namespace
}  // namespace kopino::desktop::win32

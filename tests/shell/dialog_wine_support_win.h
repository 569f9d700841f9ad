// Helpers of the Option dialog's Wine test: the user's mouse and keys through SendInput, the
// dialog's real child windows found by their class and place, what the screen shows, message
// boxes answered from a thread of their own, and the settings file read as text.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/types.h"
#include "tests/win32/test_support_win.h"

namespace kopino::shell::wine {

using desktop::win32::testing::PumpFor;
using desktop::win32::testing::WaitFor;

// The X display's pointer mover, which MoveMouse needs under Wine.
inline constexpr wchar_t kPointerMover[] = L"Z:\\usr\\bin\\xdotool";
bool PointerMoverPresent();

// The user's mouse and keys. The pointer moves on the X display and the cursor follows it
// (MoveMouse returns once it is there); the buttons and keys are hardware input (SendInput),
// and nothing waits for their effect.
void MoveMouse(POINT screen);
void Click(POINT screen);
void DoubleClick(POINT screen);
void Press(WORD key);         // down and up
void PressShifted(WORD key);  // with Shift held
void TypeDigits(std::string_view digits);
// Waits until this thread has taken in all the input sent before: a key that does nothing is
// pressed, and its release is awaited in this thread's keyboard messages.
bool Sync();

// The mouse button messages this thread took in lately, for failure messages.
std::string MouseTrail();

// How many times `window` of this thread has taken in the news that the pointer left it
// (WM_MOUSELEAVE), counted from the first call on.
int PointerLeaves(HWND window);

// Points of a window in screen pixels.
POINT Centre(HWND window);
POINT ClientToScreenPoint(HWND window, POINT client);

// The direct child of `parent` of `window_class` whose top-left corner lies at the 96-dpi
// bounds' corner scaled to `dpi`; null when none does.
HWND ChildAt(HWND parent, const wchar_t* window_class, const desktop::Bounds& bounds, UINT dpi);
// The direct children of `parent` of `window_class`, in Tab (z-)order.
std::vector<HWND> ChildrenOf(HWND parent, const wchar_t* window_class);
// The window's class and text.
std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);

// Whether the window shows a pixel of exactly `color` in its client area, and whether some
// row of its area holds at least `min_run` such pixels side by side (an underline).
struct SeenColour {
  bool any = false;
  bool line = false;
};
SeenColour ScreenShows(HWND window, COLORREF color, int min_run);

// A message box of ours as the user sees it.
struct SeenBox {
  std::wstring caption;
  std::wstring text;
  bool icon = false;
  std::vector<int> buttons;
  RECT place{};
};

// Watches on a thread of its own for message boxes of this process, records each one and
// presses its OK (or its only) button. Stop it while this thread dispatches messages.
class BoxSweeper {
 public:
  BoxSweeper();
  ~BoxSweeper();
  BoxSweeper(const BoxSweeper&) = delete;
  BoxSweeper& operator=(const BoxSweeper&) = delete;

  std::vector<SeenBox> Seen() const;

 private:
  static DWORD WINAPI Start(void* self);
  void Watch();

  mutable std::mutex mutex_;
  std::vector<SeenBox> seen_;
  std::vector<HWND> answered_;
  HANDLE stop_;
  HANDLE thread_;
};

// The value of `key` in `section` of an INI file, as written; nullopt when absent.
std::optional<std::string> IniValue(const std::string& path, std::string_view section,
                                    std::string_view key);

// The Win32 desktop with the shell's address requests recorded instead of carried out.
class RecordingDesktop final : public desktop::Desktop, private desktop::Shell {
 public:
  explicit RecordingDesktop(std::unique_ptr<desktop::Desktop> real) : real_(std::move(real)) {}

  desktop::Clipboard& clipboard() override { return real_->clipboard(); }
  desktop::ClipboardChanges& clipboard_changes() override { return real_->clipboard_changes(); }
  desktop::Hotkeys& hotkeys() override { return real_->hotkeys(); }
  desktop::Keyboard& keyboard() override { return real_->keyboard(); }
  desktop::MessageBoxes& message_boxes() override { return real_->message_boxes(); }
  desktop::Shell& shell() override { return *this; }
  desktop::Application& application() override { return real_->application(); }
  std::unique_ptr<desktop::Window> NewWindow(const desktop::WindowSpec& spec,
                                             desktop::WindowMessages& messages) override {
    return real_->NewWindow(spec, messages);
  }

  const std::vector<std::string>& opened() const { return opened_; }

 private:
  void OpenAddress(std::string_view address) override { opened_.emplace_back(address); }
  desktop::Size PrimaryScreenSize() override { return real_->shell().PrimaryScreenSize(); }

  std::unique_ptr<desktop::Desktop> real_;
  std::vector<std::string> opened_;
};

}  // namespace kopino::shell::wine

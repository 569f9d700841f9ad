// The desktop contract's stage on the Win32 desktop under Wine. Other programs are played by
// threads of our own with windows of their own: Windows treats another thread's window as
// another program's wherever the contract looks (clipboard ownership, hotkeys, the chain).
#include <windows.h>

#include <memory>
#include <optional>

#include "desktop/win32/controls/list_box_win.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/viewer_chain_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/win32/win32_desktop_win.h"
#include "tests/desktop/contract/desktop_stage.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::contract {
namespace {

using win32::testing::BoxAnswerer;
using win32::testing::ForeignWindow;

int ButtonId(BoxButton button) {
  switch (button) {
    case BoxButton::kYes:
      return IDYES;
    case BoxButton::kNo:
      return IDNO;
    case BoxButton::kOk:
      break;
  }
  return IDOK;
}

struct FoundChild {
  std::wstring caption;
  HWND found = nullptr;
};

BOOL CALLBACK FindCaptioned(HWND child, LPARAM search) {
  auto& wanted = *reinterpret_cast<FoundChild*>(search);
  if (win32::testing::WindowText(child) != wanted.caption) return TRUE;
  wanted.found = child;
  return FALSE;
}

class Win32Stage final : public DesktopStage {
 public:
  Desktop& desktop() override { return *desktop_; }
  win32::ViewerChain* viewer_chain() override { return &viewer_chain_; }

  bool Await(const std::function<bool()>& done, const char* what) override {
    return win32::testing::WaitFor(done, what);
  }

  void WhileOtherProgramHoldsClipboard(const std::function<void()>& action) override {
    other_.Run([&] { OpenClipboard(other_.hwnd()); });
    action();
    other_.Run([] { CloseClipboard(); });
  }

  // The window's thread owns the registration, as another program's would.
  void OtherProgramTakesHotkey(std::uint16_t key) override {
    other_.Run([&] { RegisterHotKey(other_.hwnd(), key, MOD_CONTROL, key); });
  }
  void OtherProgramReleasesHotkey(std::uint16_t key) override {
    other_.Run([&] { UnregisterHotKey(other_.hwnd(), key); });
  }

  void AnswerNextBox(const std::string& caption, BoxButton button) override {
    caption_ = caption;
    answerer_.emplace(win32::WideFromUtf8(caption), ButtonId(button));
  }
  std::optional<SeenBox> AnsweredBox() override {
    if (!answerer_) return std::nullopt;
    const auto seen = answerer_->Seen();
    answerer_.reset();
    if (!seen) return std::nullopt;
    return SeenBox{caption_, win32::Utf8FromWide(seen->text)};
  }

  // A click as the button control gets it from the mouse: BM_CLICK presses and releases it.
  std::vector<std::string> Items(ListBox& list) override {
    const auto& shown = dynamic_cast<win32::Win32ListBox&>(list);
    std::vector<std::string> items;
    for (int i = 0; i < shown.Count(); ++i) items.push_back(shown.Item(i));
    return items;
  }

  void UserClicks(Window& window, RadioButton&, const std::string& caption) override {
    FoundChild search{win32::WideFromUtf8(caption)};
    EnumChildWindows(win32::ToHwnd(window.Handle()), FindCaptioned,
                     reinterpret_cast<LPARAM>(&search));
    if (search.found) SendMessageW(search.found, BM_CLICK, 0, 0);
  }

  // Typed as the keyboard types it, Ctrl as the left Ctrl key (a bare VK_CONTROL read as up
  // again under Wine once another key was typed): the desktop's key state follows at once.
  void UserHoldsKey(std::uint16_t key, bool down) override {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key == VK_CONTROL ? VK_LCONTROL : key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof(INPUT));
  }

 private:
  std::unique_ptr<Desktop> desktop_ = win32::MakeWin32Desktop(GetModuleHandleW(nullptr));
  win32::Win32ViewerChain viewer_chain_;
  ForeignWindow other_{L"another program"};
  std::optional<BoxAnswerer> answerer_;
  std::string caption_;
};

}  // namespace

std::unique_ptr<DesktopStage> MakeStage() {
  return std::make_unique<Win32Stage>();
}

}  // namespace kopino::desktop::contract

#include "desktop/win32/viewer_chain_win.h"

#include "desktop/win32/handles_win.h"

namespace kopino::desktop::win32 {
namespace {

// A hung next viewer must not hang Kopino: the pass-on gives up after this long. SMTO_NORMAL
// (not SMTO_BLOCK) lets notifications sent to us meanwhile through, as a plain send would.
constexpr UINT kPassOnTimeoutMs = 2000;

// The window property that points to a member's ViewerMessages.
constexpr wchar_t kMessagesProperty[] = L"KopinoViewerMessages";

void PassOn(WindowHandle to, UINT message, WPARAM wparam, LPARAM lparam) {
  if (to == kNoWindow) return;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(ToHwnd(to), message, wparam, lparam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                      kPassOnTimeoutMs, &ignored);
}

}  // namespace

WindowHandle Win32ViewerChain::Join(WindowHandle self, ViewerMessages& messages) {
  // Set first: the join's own notification may arrive before SetClipboardViewer returns.
  SetPropW(ToHwnd(self), kMessagesProperty, &messages);
  // A null result is no failure (GetLastError is not reset), just an empty chain.
  return FromHwnd(SetClipboardViewer(ToHwnd(self)));
}

void Win32ViewerChain::Leave(WindowHandle self, WindowHandle next) {
  ChangeClipboardChain(ToHwnd(self), ToHwnd(next));
  RemovePropW(ToHwnd(self), kMessagesProperty);
}

void Win32ViewerChain::PassDrawClipboard(WindowHandle to) {
  PassOn(to, WM_DRAWCLIPBOARD, 0, 0);
}

void Win32ViewerChain::PassChangeCBChain(WindowHandle to, WindowHandle removed, WindowHandle next) {
  PassOn(to, WM_CHANGECBCHAIN, static_cast<WPARAM>(removed), static_cast<LPARAM>(next));
}

void DeliverViewerMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* messages = static_cast<ViewerMessages*>(GetPropW(window, kMessagesProperty));
  if (messages == nullptr) return;
  if (message == WM_DRAWCLIPBOARD) {
    messages->WMDrawClipboard();
  } else {
    messages->WMChangeCBChain(static_cast<WindowHandle>(wparam), static_cast<WindowHandle>(lparam));
  }
}

}  // namespace kopino::desktop::win32

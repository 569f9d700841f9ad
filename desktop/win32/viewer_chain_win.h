// The clipboard viewer chain's Win32 calls: SetClipboardViewer, ChangeClipboardChain and the
// pass-on of both notifications to the next viewer. A member's window hands the notifications
// it is sent to the member's ViewerMessages (DeliverViewerMessage).
#pragma once

#include <windows.h>

#include "desktop/win32/viewer_chain.h"

namespace kopino::desktop::win32 {

class Win32ViewerChain final : public ViewerChain {
 public:
  WindowHandle Join(WindowHandle self, ViewerMessages& messages) override;
  void Leave(WindowHandle self, WindowHandle next) override;
  void PassDrawClipboard(WindowHandle to) override;
  void PassChangeCBChain(WindowHandle to, WindowHandle removed, WindowHandle next) override;
};

// Hands WM_DRAWCLIPBOARD or WM_CHANGECBCHAIN, sent to `window`, to the ViewerMessages it joined
// the chain with; nothing when it never joined.
void DeliverViewerMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace kopino::desktop::win32

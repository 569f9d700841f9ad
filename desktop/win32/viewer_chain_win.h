// The clipboard viewer chain: SetClipboardViewer, ChangeClipboardChain and the pass-on of both
// notifications to the next viewer.
#pragma once

#include "desktop/services.h"

namespace kopino::desktop::win32 {

class Win32ViewerChain final : public ViewerChain {
 public:
  WindowHandle Join(WindowHandle self) override;
  void Leave(WindowHandle self, WindowHandle next) override;
  void PassDrawClipboard(WindowHandle to) override;
  void PassChangeCBChain(WindowHandle to, WindowHandle removed, WindowHandle next) override;
};

}  // namespace kopino::desktop::win32

// Anything on the in-memory desktop that clipboard-chain notifications can be sent to: one of
// our windows (which hands them to its WindowMessages) or another program's viewer.
#pragma once

#include "desktop/types.h"

namespace kopino::desktop::memory {

class ViewerTarget {
 public:
  virtual ~ViewerTarget() = default;
  virtual void ReceiveDrawClipboard() = 0;
  virtual void ReceiveChangeCBChain(WindowHandle removed, WindowHandle next) = 0;
};

}  // namespace kopino::desktop::memory

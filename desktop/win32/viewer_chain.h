// Windows' clipboard viewer chain, as its members see it: the desktop knows only the first
// viewer; each member keeps its successor and passes both notifications on itself. The Win32
// calls are Win32ViewerChain (viewer_chain_win.h); this header has none, so that the rules of a
// member (ClipboardViewer) are tested natively too.
#pragma once

#include "desktop/types.h"

namespace kopino::desktop::win32 {

// What a member of the chain is sent.
class ViewerMessages {
 public:
  virtual ~ViewerMessages() = default;
  // The clipboard changed (WM_DRAWCLIPBOARD).
  virtual void WMDrawClipboard() = 0;
  // `removed` leaves the chain, `next` followed it (WM_CHANGECBCHAIN).
  virtual void WMChangeCBChain(WindowHandle removed, WindowHandle next) = 0;
};

class ViewerChain {
 public:
  virtual ~ViewerChain() = default;

  // Makes `self` the first viewer, its notifications going to `messages`, and returns the
  // former first viewer (kNoWindow when none). The desktop sends `self` one change
  // notification, possibly before this returns.
  virtual WindowHandle Join(WindowHandle self, ViewerMessages& messages) = 0;

  // Takes `self` out of the chain, naming `next` as its successor: the first viewer is sent
  // the chain change notification (self, next). Changes nothing when `self` is no member.
  virtual void Leave(WindowHandle self, WindowHandle next) = 0;

  // Passes a change notification on to `to` and waits until it is handled (or until a hung
  // window's timeout). Notifications sent to us meanwhile are still delivered.
  virtual void PassDrawClipboard(WindowHandle to) = 0;

  // Passes a chain change notification (removed, next) on to `to`, as above.
  virtual void PassChangeCBChain(WindowHandle to, WindowHandle removed, WindowHandle next) = 0;
};

}  // namespace kopino::desktop::win32

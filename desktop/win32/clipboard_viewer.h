// The clipboard's changes on Windows: the watching window joins the clipboard viewer chain and
// keeps its successor, NextViewer. Each change notification runs the change handler and is
// then passed on to NextViewer in every case, before a failure of the handler is shown in the
// error box: the program that copied and the viewers behind us do not wait for the user.
//
// Notifications are sent messages: they arrive inside our own clipboard writes, while an error
// box is open and while a pass-on waits. A chain change handled meanwhile counts from the next
// notification on.
#pragma once

#include <functional>

#include "desktop/services.h"
#include "desktop/win32/viewer_chain.h"

namespace kopino::desktop::win32 {

class ClipboardViewer final : public ClipboardChanges, public ViewerMessages {
 public:
  ClipboardViewer(ViewerChain& chain, MessageBoxes& boxes) : chain_(chain), boxes_(boxes) {}
  ClipboardViewer(const ClipboardViewer&) = delete;
  ClipboardViewer& operator=(const ClipboardViewer&) = delete;

  // Makes `window` the first viewer and remembers the former first one as NextViewer. The
  // join's notification may arrive before this returns; it is then not passed on. Nothing
  // happens when a member already: a second join would make the window its own successor, and
  // the chain would loop.
  void Watch(WindowHandle window, std::function<void()> on_change) override;
  // Takes the window out of the chain with NextViewer as its successor. Nothing happens when
  // it is not a member.
  void StopWatching() override;

  void WMDrawClipboard() override;
  // Our successor leaving: NextViewer takes its successor, and the message goes no further.
  // Any other: passed on unchanged.
  void WMChangeCBChain(WindowHandle removed, WindowHandle next) override;

  WindowHandle NextViewer() const { return next_viewer_; }
  bool IsMember() const { return member_; }

 private:
  // Our own window is never our successor: a notification passed to it would come back
  // endlessly.
  void SetNextViewer(WindowHandle next);

  ViewerChain& chain_;
  MessageBoxes& boxes_;
  std::function<void()> on_change_;
  WindowHandle self_ = kNoWindow;
  WindowHandle next_viewer_ = kNoWindow;
  bool member_ = false;
};

}  // namespace kopino::desktop::win32

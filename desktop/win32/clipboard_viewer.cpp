#include "desktop/win32/clipboard_viewer.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

namespace kopino::desktop::win32 {

void ClipboardViewer::Watch(WindowHandle window, std::function<void()> on_change) {
  if (member_) return;
  self_ = window;
  member_ = true;
  on_change_ = std::move(on_change);
  // The join notification can come before Join returns. The successor of our last membership
  // may have left the chain since, so that notification goes nowhere.
  next_viewer_ = kNoWindow;
  SetNextViewer(chain_.Join(window, *this));
}

void ClipboardViewer::StopWatching() {
  if (!member_) return;
  member_ = false;
  chain_.Leave(self_, next_viewer_);
}

void ClipboardViewer::SetNextViewer(WindowHandle next) {
  next_viewer_ = next == self_ ? kNoWindow : next;
}

void ClipboardViewer::WMDrawClipboard() {
  std::optional<std::string> failure;
  try {
    // A copy: the handler may stop watching, or watch anew, while it runs.
    if (const std::function<void()> handler = on_change_) handler();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // Whatever happened above, and before any box: the sender waits until we have passed it on.
  // NextViewer is read now, as a chain change may have arrived while a box was open.
  if (next_viewer_ != kNoWindow) chain_.PassDrawClipboard(next_viewer_);
  if (failure) boxes_.ShowError(*failure);
}

void ClipboardViewer::WMChangeCBChain(WindowHandle removed, WindowHandle next) {
  if (removed == next_viewer_) {
    SetNextViewer(next);
  } else if (next_viewer_ != kNoWindow) {
    chain_.PassChangeCBChain(next_viewer_, removed, next);
  }
}

}  // namespace kopino::desktop::win32

/*
 * Keeps a window's visibility, position and client size in plain fields and turns to the desktop
 * for what concerns other windows, such as activation and the effects of a hide. Outer size is
 * worked out from the client size at each call.
 */
#include "tests/memory_desktop/memory_window.h"

#include <algorithm>

#include "desktop/work_area.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

MemoryWindow::MemoryWindow(MemoryDesktop& desktop, WindowHandle handle, const WindowSpec& spec,
                           WindowMessages& messages)
    : desktop_(desktop), handle_(handle), spec_(spec), messages_(messages), client_(spec.client) {}

MemoryWindow::~MemoryWindow() {
  desktop_.hotkeys().ForgetWindow(handle_);
  desktop_.WindowDestroyed(*this);
}

void MemoryWindow::Show() {
  // Only the first Show centres, so a position set later survives hiding and showing. A 200 x 200
  // outer size on a 1024 x 768 screen lands at (412, 284); a window larger than the screen starts
  // at 0.
  if (show_count_++ == 0 && spec_.centre_on_first_show) {
    const Size screen = desktop_.shell().PrimaryScreenSize();
    const Size outer = OuterSize();
    position_ = {std::max(0, (screen.width - outer.width) / 2),
                 std::max(0, (screen.height - outer.height) / 2)};
  }
  visible_ = true;
}

void MemoryWindow::Hide() {
  // A repeated Hide must not report WindowHidden again.
  if (!visible_) return;
  visible_ = false;
  desktop_.WindowHidden(*this);
}

void MemoryWindow::HandOffPaste() {
  Hide();
  desktop_.keyboard().SendCtrlV();
}

void MemoryWindow::BringToFront() {
  desktop_.Activate(*this);
}

void MemoryWindow::KeepInsideWorkArea() {
  position_ = KeptInside(position_, OuterSize(), desktop_.shell().WorkArea());
}

Size MemoryWindow::OuterSize() const {
  return {client_.width + 2 * kFrameWidth, client_.height + kCaptionHeight + 2 * kFrameWidth};
}

MemoryControlFactory& MemoryWindow::Controls() {
  if (!controls_) controls_ = std::make_unique<MemoryControlFactory>(desktop_, *this);
  return *controls_;
}

bool MemoryWindow::Active() const {
  return desktop_.Foreground() == handle_;
}

MemoryListBox* MemoryWindow::FocusedListBox() const {
  return controls_ ? controls_->FocusedListBox() : nullptr;
}

}  // namespace kopino::desktop::memory

// An in-memory top-level window: keeps its visibility, placement and controls; the input queued
// to it goes to its WindowMessages through the handler guard.
//
// The frame is fixed: a border of kFrameWidth pixels on each side and a caption bar of
// kCaptionHeight pixels, so outer size = client + (2 * 3, 22 + 2 * 3) = client + (6, 28).
// Showing does not activate; BringToFront (or the user's click) does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/window.h"
#include "tests/memory_desktop/memory_control_factory.h"

namespace kopino::desktop::memory {

class MemoryDesktop;

class MemoryWindow final : public Window {
 public:
  static constexpr int kFrameWidth = 3;
  static constexpr int kCaptionHeight = 22;

  MemoryWindow(MemoryDesktop& desktop, WindowHandle handle, const WindowSpec& spec,
               WindowMessages& messages);
  ~MemoryWindow() override;

  WindowHandle Handle() const override { return handle_; }
  void Show() override;
  void Hide() override;
  // Hiding the window in front gives the activation back to the window that was in front before
  // it, as this desktop does on every hide; then SendCtrlV.
  void HandOffPaste() override;
  bool Visible() const override { return visible_; }
  void BringToFront() override;
  void KeepInsideWorkArea() override;
  Point Position() const override { return position_; }
  void SetLeft(int left) override { position_.x = left; }
  void SetTop(int top) override { position_.y = top; }
  Size ClientSize() const override { return client_; }
  void SetClientWidth(int width) override { client_.width = width; }
  Size OuterSize() const override;

  const WindowSpec& Spec() const { return spec_; }
  const std::string& Caption() const { return spec_.caption; }
  bool Topmost() const { return spec_.topmost; }
  bool Active() const;  // in front
  int ShowCount() const { return show_count_; }
  // The list box that takes the keys while the window is active (none: null).
  MemoryListBox* FocusedListBox() const;
  WindowMessages& Messages() const { return messages_; }
  MemoryDesktop& desktop() const { return desktop_; }
  MemoryControlFactory& Controls() override;

 private:
  MemoryDesktop& desktop_;
  WindowHandle handle_;
  WindowSpec spec_;
  WindowMessages& messages_;
  bool visible_ = false;
  int show_count_ = 0;
  Point position_;
  Size client_;
  std::unique_ptr<MemoryControlFactory> controls_;  // made at the first use
};

}  // namespace kopino::desktop::memory

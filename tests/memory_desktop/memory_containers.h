// In-memory containers of a dialog: the client area, the pages of a page control and panels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/control_factory.h"
#include "tests/memory_desktop/memory_controls.h"

namespace kopino::desktop::memory {

// The window's client area, or one page of a page control.
class MemoryPage final : public Container {
 public:
  explicit MemoryPage(std::string caption) : caption_(std::move(caption)) {}
  const std::string& Caption() const { return caption_; }

 private:
  std::string caption_;
};

class MemoryPageControl final : public PageControl, public MemoryControl {
 public:
  MemoryPageControl(MemoryControlFactory& factory, Container& parent, const PageControlArgs& args);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  MemoryPage& Page(int index) override;
  int ActivePage() const { return active_; }
  void SetActivePage(int index);

  const PageControlArgs& Args() const { return args_; }

 private:
  PageControlArgs args_;
  std::vector<std::unique_ptr<MemoryPage>> pages_;
  int active_ = 0;
};

class MemoryPanel final : public Panel, public MemoryControl {
 public:
  MemoryPanel(MemoryControlFactory& factory, Container& parent, const PanelArgs& args)
      : MemoryControl(factory, parent, args.bounds), args_(args) {}
  const PanelArgs& Args() const { return args_; }

 private:
  PanelArgs args_;
};

}  // namespace kopino::desktop::memory

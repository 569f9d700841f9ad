/*
 * Builds the pages of an in-memory page control from its captions and guards access to them by
 * index; the number of pages is fixed at construction.
 */
#include "tests/memory_desktop/memory_containers.h"

#include <stdexcept>

namespace kopino::desktop::memory {

MemoryPageControl::MemoryPageControl(MemoryControlFactory& factory, Container& parent,
                                     const PageControlArgs& args)
    : MemoryControl(factory, parent, args.bounds), args_(args) {
  for (const std::string& caption : args.pages) {
    pages_.push_back(std::make_unique<MemoryPage>(caption));
  }
}

MemoryPage& MemoryPageControl::Page(int index) {
  if (index < 0 || index >= PageCount()) throw std::out_of_range("no such page");
  return *pages_[static_cast<std::size_t>(index)];
}

// A refused index throws before active_ changes. Without pages even index 0 is refused.
void MemoryPageControl::SetActivePage(int index) {
  if (index < 0 || index >= PageCount()) throw std::out_of_range("no such page");
  active_ = index;
}

}  // namespace kopino::desktop::memory

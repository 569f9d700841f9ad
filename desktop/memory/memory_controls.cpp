/*
 * Edits the list's entries and moves selected_ along with them, so that it keeps pointing at the
 * same entry, or is -1 when there is none.
 */
#include "desktop/memory/memory_controls.h"

#include <stdexcept>

namespace kopino::desktop::memory {

std::string MemoryListBox::Item(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
  return items_[index];
}

void MemoryListBox::Insert(int index, std::string_view text) {
  if (index < 0 || index > Count()) throw std::out_of_range("list index out of bounds");
  items_.insert(items_.begin() + index, std::string(text));
  // With entry 2 selected, an insert at 2 makes it 3 and an insert at 3 leaves it; -1 is below
  // every valid index and stays.
  if (selected_ >= index) ++selected_;
}

void MemoryListBox::Remove(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
  items_.erase(items_.begin() + index);
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
}

void MemoryListBox::Clear() {
  items_.clear();
  selected_ = -1;
}

// As the Win32 list box does: an index beyond the end is refused and the selection stays.
void MemoryListBox::SetItemIndex(int index) {
  if (index >= Count()) return;
  // Any negative index clears the selection.
  selected_ = index >= 0 ? index : -1;
}

}  // namespace kopino::desktop::memory

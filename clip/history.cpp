/*
 * Keeps the entries in a vector with the newest at index 0 and calls the listener after each
 * change is made. Adding searches linearly for a match, then inserts or rotates. It ends by
 * selecting the top, even when nothing moved.
 */
#include "clip/history.h"

#include <algorithm>

#include "clip/text_match.h"

namespace kopino::clip {

void History::AddHistory(std::string_view text) {
  if (text.empty()) {
    TrimToCapacity();
    return;
  }
  if (const int found = Find(text); found < 0) {
    // With capacity 0 the new entry goes in and straight out again, leaving nothing selected.
    InsertAtTop(text);
    // Only one entry can be too many here: the removal happens at most once.
    if (entries_.size() > Capacity()) RemoveAt(Count() - 1);
  } else if (found > 0) {
    MoveToTop(found);
  }
  SelectTopOrNothing();
}

void History::TrimToCapacity() {
  while (entries_.size() > Capacity()) RemoveAt(Count() - 1);
  SelectTopOrNothing();
}

bool History::InHistory(std::string_view text) const {
  return Find(text) >= 0;
}

void History::Clear() {
  entries_.clear();
  selected_ = -1;
  if (listener_ != nullptr) listener_->Cleared();
}

void History::SetItemIndex(int index) {
  selected_ = index >= 0 && index < Count() ? index : -1;
  if (listener_ != nullptr) listener_->Selected(selected_);
}

int History::Find(std::string_view text) const {
  if (text.empty()) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (MatchesIgnoringCase(Entry(i), text)) return i;
  }
  return -1;
}

std::size_t History::Capacity() const {
  // Clamped before the cast: -1 would otherwise become a huge size and stop all trimming.
  return static_cast<std::size_t>(std::max<std::int32_t>(history_max_, 0));
}

void History::InsertAtTop(std::string_view text) {
  entries_.emplace(entries_.begin(), text);
  if (listener_ != nullptr) listener_->Inserted(0, text);
}

void History::MoveToTop(int index) {
  const auto at = entries_.begin() + index;
  // With index 2, [A, B, C] becomes [C, A, B]; the others keep their order.
  std::rotate(entries_.begin(), at, at + 1);
  if (listener_ != nullptr) {
    // `index` is the position before the move, so the removal must be told before the insert
    // shifts it.
    listener_->Removed(index);
    listener_->Inserted(0, Entry(0));
  }
}

void History::RemoveAt(int index) {
  entries_.erase(entries_.begin() + index);
  if (listener_ != nullptr) listener_->Removed(index);
}

void History::SelectTopOrNothing() {
  SetItemIndex(entries_.empty() ? -1 : 0);
}

}  // namespace kopino::clip

#include "clip/history.h"

#include <algorithm>

#include "clip/display_line.h"
#include "clip/text_match.h"

namespace kopino::clip {

void History::AttachView(desktop::ListBox* view) {
  view_ = view;
  if (view_ == nullptr) return;
  view_->Clear();
  for (int i = 0; i < Count(); ++i) view_->Insert(i, DisplayLine(Entry(i)));
  view_->SetItemIndex(selected_);
}

void History::AddHistory(std::string_view text) {
  if (text.empty()) {
    while (entries_.size() > Capacity()) RemoveAt(Count() - 1);
  } else if (const int found = Find(text); found < 0) {
    InsertAtTop(text);
    // Only one entry can be too many here: the removal happens at most once.
    if (entries_.size() > Capacity()) RemoveAt(Count() - 1);
  } else if (found > 0) {
    MoveToTop(found);
  }
  SelectTopOrNothing();
}

bool History::InHistory(std::string_view text) const {
  return Find(text) >= 0;
}

void History::Clear() {
  entries_.clear();
  selected_ = -1;
  if (view_ != nullptr) view_->Clear();
}

int History::ItemIndex() const {
  return view_ != nullptr ? view_->ItemIndex() : selected_;
}

void History::SetItemIndex(int index) {
  // As the list control does: an index outside the list selects nothing.
  selected_ = index >= 0 && index < Count() ? index : -1;
  if (view_ != nullptr) view_->SetItemIndex(index);
}

int History::Find(std::string_view text) const {
  if (text.empty()) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (MatchesIgnoringCase(Entry(i), text)) return i;
  }
  return -1;
}

std::size_t History::Capacity() const {
  return static_cast<std::size_t>(std::max<std::int32_t>(history_max_, 0));
}

void History::InsertAtTop(std::string_view text) {
  entries_.emplace(entries_.begin(), text);
  if (view_ != nullptr) view_->Insert(0, DisplayLine(text));
}

void History::MoveToTop(int index) {
  const auto at = entries_.begin() + index;
  std::rotate(entries_.begin(), at, at + 1);
  if (view_ != nullptr) {
    view_->Remove(index);
    view_->Insert(0, DisplayLine(Entry(0)));
  }
}

void History::RemoveAt(int index) {
  entries_.erase(entries_.begin() + index);
  if (view_ != nullptr) view_->Remove(index);
}

void History::SelectTopOrNothing() {
  SetItemIndex(entries_.empty() ? -1 : 0);
}

}  // namespace kopino::clip

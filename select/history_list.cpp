/*
 * Mirrors the history into the list box, row i showing entry i; changes reach the list through the
 * listener calls, and only the user's selection flows back.
 */
#include "select/history_list.h"

#include "clip/display_line.h"

namespace kopino::select {

HistoryList::HistoryList(clip::History& history, desktop::ListBox& list)
    : history_(history), list_(list) {
  list_.Clear();
  for (int i = 0; i < history_.Count(); ++i) list_.Insert(i, clip::DisplayLine(history_.Entry(i)));
  list_.SetItemIndex(history_.ItemIndex());
  // Attached after the copy, so index-based changes meet a filled list.
  history_.SetListener(this);
}

HistoryList::~HistoryList() {
  // The history outlives this object and must not keep its pointer.
  history_.SetListener(nullptr);
}

void HistoryList::TakeUserSelection() {
  history_.SetItemIndex(list_.ItemIndex());
}

void HistoryList::Inserted(int index, std::string_view text) {
  list_.Insert(index, clip::DisplayLine(text));
}

void HistoryList::Removed(int index) {
  list_.Remove(index);
}

void HistoryList::Selected(int index) {
  list_.SetItemIndex(index);
}

void HistoryList::Cleared() {
  list_.Clear();
}

}  // namespace kopino::select

// The popup's list kept in step with the history: one line an entry, in its one-line form, and
// the same selection. The history owns the selection; a selection the user makes in the list
// goes back to it through TakeUserSelection.
#pragma once

#include <string_view>

#include "clip/history.h"
#include "desktop/list_box.h"

namespace kopino::select {

class HistoryList final : public clip::HistoryListener {
 public:
  // Fills `list` with the history's entries and selection, then follows every change.
  HistoryList(clip::History& history, desktop::ListBox& list);
  ~HistoryList() override;

  HistoryList(const HistoryList&) = delete;
  HistoryList& operator=(const HistoryList&) = delete;

  // The user moved the list's selection (a click, or the list's own keys).
  void TakeUserSelection();

  void Inserted(int index, std::string_view text) override;
  void Removed(int index) override;
  void Selected(int index) override;
  void Cleared() override;

 private:
  clip::History& history_;
  desktop::ListBox& list_;
};

}  // namespace kopino::select

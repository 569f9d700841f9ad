// The history: the texts captured from the clipboard or pasted from the popup, newest first,
// at most HistoryMax of them, never an empty one, no two matching each other (ASCII letter case
// ignored). Each text is held here once; an attached list box shows only a one-line form of
// each entry and is kept in step with every insert, removal, move and selection.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/window.h"

namespace kopino::clip {

class History {
 public:
  // `history_max` is the capacity field of the settings in force; it is read at every trim, so
  // a new value takes effect at the next AddHistory. A negative capacity counts as 0.
  explicit History(const std::int32_t& history_max) : history_max_(history_max) {}

  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Shows the history in `view` from now on (nullptr: in no list). The view is refilled with
  // the current entries and selection.
  void AttachView(desktop::ListBox* view);

  // Puts `text` at the top: a matching entry moves there keeping its own text, a new text is
  // inserted and, if that makes one too many, the last entry goes. The empty text only trims to
  // the capacity. Afterwards entry 0 is selected, or nothing when the list is empty.
  void AddHistory(std::string_view text);

  // Whether some entry matches `text`; the empty text matches nothing.
  bool InHistory(std::string_view text) const;

  // Removes every entry; nothing is selected afterwards. Emptying LastText, which goes with
  // the tray's Clear history, is the watcher's part.
  void Clear();

  int Count() const { return static_cast<int>(entries_.size()); }
  // The stored text of entry `index` (0 <= index < Count()).
  const std::string& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }

  // The selected index, -1 for none. With a view attached this is the view's selection, which
  // the user may also move with the list's own keys.
  int ItemIndex() const;
  // Selects `index`; -1, or any index outside the list, selects nothing.
  void SetItemIndex(int index);

  // A copy of the entries, index 0 first, for the Option dialog's own list.
  std::vector<std::string> Snapshot() const { return entries_; }

 private:
  // The index of the first entry matching `text`, or -1.
  int Find(std::string_view text) const;
  std::size_t Capacity() const;
  void InsertAtTop(std::string_view text);
  void MoveToTop(int index);
  void RemoveAt(int index);
  void SelectTopOrNothing();

  const std::int32_t& history_max_;
  std::vector<std::string> entries_;
  int selected_ = -1;
  desktop::ListBox* view_ = nullptr;
};

}  // namespace kopino::clip

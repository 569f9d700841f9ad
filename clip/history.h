// The history: the texts captured from the clipboard or pasted from the popup, newest first,
// at most HistoryMax of them, never an empty one, no two matching each other (ASCII letter case
// ignored), and the selected entry. Each text is held here once; a listener (the popup's list)
// is told every insert, removal, selection and clearing, and keeps itself in step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kopino::clip {

// Told each change of the history as it happens. A move to the top comes as a removal and an
// insert at 0; every change of the entries is followed by the selection it leaves.
class HistoryListener {
 public:
  virtual ~HistoryListener() = default;
  virtual void Inserted(int index, std::string_view text) = 0;
  virtual void Removed(int index) = 0;
  // `index` is -1 when nothing is selected.
  virtual void Selected(int index) = 0;
  virtual void Cleared() = 0;
};

class History {
 public:
  // `history_max` is the capacity field of the settings in force; it is read at every trim, so
  // a new value takes effect at the next AddHistory or TrimToCapacity. A negative capacity
  // counts as 0.
  explicit History(const std::int32_t& history_max) : history_max_(history_max) {}

  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Tells `listener` every change from now on (nullptr: nobody).
  void SetListener(HistoryListener* listener) { listener_ = listener; }

  // Puts `text` at the top: a matching entry moves there keeping its own text, a new text is
  // inserted and, if that makes one too many, the last entry goes. The empty text is no entry
  // and only trims. Afterwards entry 0 is selected, or nothing when the list is empty.
  void AddHistory(std::string_view text);

  // Drops the oldest entries beyond the capacity (after the capacity shrank), then selects
  // entry 0, or nothing when the list is empty.
  void TrimToCapacity();

  // Whether some entry matches `text`; the empty text matches nothing.
  bool InHistory(std::string_view text) const;

  // Removes every entry; nothing is selected afterwards. Emptying LastText, which goes with
  // the tray's Clear history, is the watcher's part.
  void Clear();

  int Count() const { return static_cast<int>(entries_.size()); }
  // The stored text of entry `index` (0 <= index < Count()).
  const std::string& Entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }

  // The selected index, -1 for none.
  int ItemIndex() const { return selected_; }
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
  HistoryListener* listener_ = nullptr;
};

}  // namespace kopino::clip

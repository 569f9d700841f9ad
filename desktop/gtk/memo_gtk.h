// The multi-line viewer of the dialog on GTK: a text view that holds only the lines and the
// columns in sight, with scroll bars of its own over the whole text, so that an entry of
// megabytes shows as fast as a short one. Select All and Copy work on the whole text: a
// selection in sight is mapped back to the whole text's lines and columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/memo.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

class GtkMemoControl final : public Memo {
 public:
  explicit GtkMemoControl(const MemoArgs& args);
  GtkWidget* widget() const { return frame_; }
  void SetText(std::string_view text) override;

 private:
  // Puts the part of the text the scroll bars point at into the view.
  void ShowPart();
  void SetPageSizes();
  std::string Line(std::size_t line, std::size_t first_column, std::size_t columns) const;
  std::size_t LineEnd(std::size_t line) const;
  // The byte `columns` characters after `at`, stopping at `end`.
  std::size_t Advance(std::size_t at, std::size_t end, std::size_t columns) const;
  // Where a place in the view is in the whole text.
  std::size_t OffsetOf(const GtkTextIter& shown) const;
  void CopySelection();
  void ConnectWholeTextCopies();

  MemoArgs args_;
  std::string text_;                        // line breaks as "\n"
  std::vector<std::uint32_t> line_starts_;  // where each line of text_ starts
  std::size_t longest_line_ = 0;            // in characters
  std::size_t shown_line_ = 0;  // the whole text's line and column at the view's top left
  std::size_t shown_column_ = 0;
  bool whole_selected_ = false;  // Select All chose the whole text, in sight or not
  bool showing_ = false;         // the view's text is being replaced, not selected by the user
  GtkWidget* frame_;
  GtkWidget* view_;
  GtkAdjustment* lines_;    // the first line in sight
  GtkAdjustment* columns_;  // the first column in sight
};

}  // namespace kopino::desktop::gtk

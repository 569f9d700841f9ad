// The multi-line viewer of the dialog on GTK: a text view that holds only the lines and the
// columns in sight, with scroll bars of its own over the whole text, so that an entry of
// megabytes shows as fast as a short one. What shows can be selected and copied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/memo.h"

#include <gtk/gtk.h>

namespace kopino::desktop::x11 {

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

  MemoArgs args_;
  std::string text_;                         // line breaks as "\n"
  std::vector<std::uint32_t> line_starts_;   // where each line of text_ starts
  std::size_t longest_line_ = 0;             // in characters
  GtkWidget* frame_;
  GtkWidget* view_;
  GtkAdjustment* lines_;    // the first line in sight
  GtkAdjustment* columns_;  // the first column in sight
};

}  // namespace kopino::desktop::x11

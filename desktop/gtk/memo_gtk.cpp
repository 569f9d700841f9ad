/*
 * Keeps the whole text as one string with an index of line starts, and copies into the GtkTextView
 * just the piece that the two adjustments point at. SetText builds the index and the adjustments'
 * ranges; a moved adjustment or a new page size then leads to ShowPart, which replaces the buffer.
 * ShowPart records which line and column the piece begins at, and CopySelection uses that through
 * OffsetOf to cut the selection out of the whole text. Adjustments and columns count characters,
 * while line starts and offsets count bytes; Advance converts between them.
 */
#include "desktop/gtk/memo_gtk.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kopino::desktop::gtk {
namespace {

// In "é", the bytes C3 A9, C3 masks to C0 and counts as a start, while A9 masks to 80 and does
// not.
bool StartsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;  // not a UTF-8 continuation byte
}

// Pixels of the view's lines and of its narrowest likely character.
struct Metrics {
  // Used when the font reports nothing usable. Both must stay above zero, as page sizes are found
  // by dividing by them.
  int line_height = 15;
  int char_width = 7;
};

Metrics MetricsOf(GtkWidget* view) {
  Metrics metrics;
  PangoContext* context = gtk_widget_get_pango_context(view);
  PangoFontMetrics* font =
      pango_context_get_metrics(context, pango_context_get_font_description(context), nullptr);
  // Ascent and descent are added before rounding to whole pixels, so the line height is rounded
  // once.
  const int height =
      PANGO_PIXELS(pango_font_metrics_get_ascent(font) + pango_font_metrics_get_descent(font));
  const int width = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(font));
  pango_font_metrics_unref(font);
  if (height > 0) metrics.line_height = height;
  if (width > 0) metrics.char_width = width;
  return metrics;
}

}  // namespace

GtkMemoControl::GtkMemoControl(const MemoArgs& args)
    : args_(args),
      frame_(gtk_frame_new(nullptr)),
      view_(gtk_text_view_new()),
      lines_(gtk_adjustment_new(0, 0, 1, 1, 1, 1)),
      columns_(gtk_adjustment_new(0, 0, 1, 1, 1, 1)) {
  // An empty text still has one line. OffsetOf subtracts one from the number of lines, which would
  // wrap around on an empty index.
  line_starts_.push_back(0);
  // The view holds a part of the text only: editing it would mean nothing.
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view_), FALSE);
  // Without a horizontal bar a long line must wrap to be readable to its end, inside a word if
  // need be.
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view_),
                              args.horizontal_scroll_bar ? GTK_WRAP_NONE : GTK_WRAP_WORD_CHAR);
  gtk_frame_set_shadow_type(GTK_FRAME(frame_), GTK_SHADOW_IN);
  GtkWidget* grid = gtk_grid_new();
  // A text view asks for the size of its text: the part in sight of a long line would widen the
  // viewer beyond its place. The window around it asks for nothing and shows no bars of its own.
  GtkWidget* sight = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(sight), GTK_POLICY_EXTERNAL,
                                 GTK_POLICY_EXTERNAL);
  gtk_container_add(GTK_CONTAINER(sight), view_);
  gtk_widget_set_hexpand(sight, TRUE);
  gtk_widget_set_vexpand(sight, TRUE);
  gtk_grid_attach(GTK_GRID(grid), sight, 0, 0, 1, 1);
  if (args.vertical_scroll_bar) {
    gtk_grid_attach(GTK_GRID(grid), gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, lines_), 1, 0, 1,
                    1);
  }
  if (args.horizontal_scroll_bar) {
    gtk_grid_attach(GTK_GRID(grid), gtk_scrollbar_new(GTK_ORIENTATION_HORIZONTAL, columns_), 0, 1,
                    1, 1);
  }
  gtk_container_add(GTK_CONTAINER(frame_), grid);
  gtk_widget_show_all(grid);

  // The signal comes only when a value really changes, so code that needs a redraw regardless
  // calls ShowPart itself.
  for (GtkAdjustment* adjustment : {lines_, columns_}) {
    g_signal_connect(adjustment, "value-changed", G_CALLBACK(+[](GtkAdjustment*, gpointer self) {
                       static_cast<GtkMemoControl*>(self)->ShowPart();
                     }),
                     this);
  }
  g_signal_connect(view_, "size-allocate",
                   G_CALLBACK(+[](GtkWidget*, GdkRectangle*, gpointer self) {
                     static_cast<GtkMemoControl*>(self)->SetPageSizes();
                   }),
                   this);
  // The wheel scrolls our bars: the view itself holds nothing to scroll.
  g_signal_connect(
      view_, "scroll-event", G_CALLBACK(+[](GtkWidget*, GdkEventScroll* event, gpointer data) {
        auto& self = *static_cast<GtkMemoControl*>(data);
        double dx = 0;
        double dy = 0;
        // Smooth events carry their distance as deltas; the others carry just a direction, taken
        // here as one notch.
        if (event->direction == GDK_SCROLL_SMOOTH) {
          gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent*>(event), &dx, &dy);
        } else {
          dy = event->direction == GDK_SCROLL_DOWN ? 1 : event->direction == GDK_SCROLL_UP ? -1 : 0;
          dx = event->direction == GDK_SCROLL_RIGHT  ? 1
               : event->direction == GDK_SCROLL_LEFT ? -1
                                                     : 0;
        }
        if ((event->state & GDK_SHIFT_MASK) != 0) std::swap(dx, dy);
        constexpr double kStep = 3;  // lines or columns a notch of the wheel moves
        // GTK clamps the value between the lower bound and upper minus page size, so no check is
        // needed: with 100 lines and a page of 20, 79 + 3 becomes 80.
        gtk_adjustment_set_value(self.lines_, gtk_adjustment_get_value(self.lines_) + kStep * dy);
        gtk_adjustment_set_value(self.columns_,
                                 gtk_adjustment_get_value(self.columns_) + kStep * dx);
        return TRUE;
      }),
      this);
  ConnectWholeTextCopies();
}

void GtkMemoControl::ConnectWholeTextCopies() {
  // The view's own copy would give the part in sight only.
  g_signal_connect(view_, "copy-clipboard", G_CALLBACK(+[](GtkWidget* view, gpointer self) {
                     // Our handler runs before the view's default one, so stopping here keeps the
                     // default from overwriting the clipboard.
                     g_signal_stop_emission_by_name(view, "copy-clipboard");
                     static_cast<GtkMemoControl*>(self)->CopySelection();
                   }),
                   this);
  // Ctrl+A and Shift+Ctrl+A.
  g_signal_connect_after(view_, "select-all",
                         G_CALLBACK(+[](GtkWidget*, gboolean select, gpointer self) {
                           // Set after the default handler, because that one moves the selection
                           // marks and the "mark-set" handler below then clears the flag.
                           static_cast<GtkMemoControl*>(self)->whole_selected_ = select != FALSE;
                         }),
                         this);
  // The context menu's Select All selects without that signal: its item is found by GTK's own
  // caption.
  g_signal_connect(
      view_, "populate-popup", G_CALLBACK(+[](GtkWidget*, GtkWidget* popup, gpointer self) {
        if (!GTK_IS_MENU(popup)) return;
        GList* items = gtk_container_get_children(GTK_CONTAINER(popup));
        for (GList* item = items; item; item = item->next) {
          if (!GTK_IS_MENU_ITEM(item->data)) continue;
          const gchar* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item->data));
          if (!label || g_strcmp0(label, g_dgettext("gtk30", "Select _All")) != 0) continue;
          // Also connected after, so that the item's own handler has moved the marks before the
          // flag is set.
          g_signal_connect_after(item->data, "activate",
                                 G_CALLBACK(+[](GtkMenuItem*, gpointer data) {
                                   static_cast<GtkMemoControl*>(data)->whole_selected_ = true;
                                 }),
                                 self);
        }
        g_list_free(items);
      }),
      this);
  // Any other selection, by mouse or keys, is a selection in sight.
  g_signal_connect(
      gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_)), "mark-set",
      G_CALLBACK(+[](GtkTextBuffer* buffer, GtkTextIter*, GtkTextMark* mark, gpointer data) {
        auto& self = *static_cast<GtkMemoControl*>(data);
        // ShowPart moves the same marks when it replaces the text; without this check, scrolling
        // would end a whole-text selection.
        if (self.showing_) return;
        if (mark == gtk_text_buffer_get_insert(buffer) ||
            mark == gtk_text_buffer_get_selection_bound(buffer)) {
          self.whole_selected_ = false;
        }
      }),
      this);
}

// Given "ab\r\ncde", this keeps "ab\ncde" with line starts 0 and 3 and a longest line of 3
// characters. A "\r" without a "\n" after it is kept.
void GtkMemoControl::SetText(std::string_view text) {
  // GTK breaks lines at "\n"; a "\r" before it would show as a character.
  std::string kept;
  kept.reserve(text.size());
  std::vector<std::uint32_t> starts{0};
  std::size_t longest = 0;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    kept += text[i];
    if (text[i] == '\n') {
      starts.push_back(static_cast<std::uint32_t>(kept.size()));
      longest = std::max(longest, chars);
      chars = 0;
    } else if (StartsCharacter(text[i])) {
      ++chars;
    }
  }
  // Cleared before ShowPart runs, which would otherwise select all of the new text.
  whole_selected_ = false;
  text_ = std::move(kept);
  text_.shrink_to_fit();
  starts.shrink_to_fit();
  // Text and index are replaced together before the adjustments move, since a moved value runs
  // ShowPart at once and that reads both.
  line_starts_ = std::move(starts);
  // The last line has no "\n" to close it, so its length is compared here.
  longest_line_ = std::max(longest, chars);
  gtk_adjustment_set_upper(lines_, static_cast<double>(line_starts_.size()));
  gtk_adjustment_set_upper(columns_, static_cast<double>(longest_line_ + 1));
  gtk_adjustment_set_value(lines_, 0);
  gtk_adjustment_set_value(columns_, 0);
  SetPageSizes();
  // Needed even after the calls above: if both values were 0 already and the page sizes are
  // unchanged, nothing else has shown the new text.
  ShowPart();
}

void GtkMemoControl::SetPageSizes() {
  const Metrics metrics = MetricsOf(view_);
  // The requested bounds stand in until GTK has given the view its real size.
  const int height = std::max(gtk_widget_get_allocated_height(view_), args_.bounds.height);
  const int width = std::max(gtk_widget_get_allocated_width(view_), args_.bounds.width);
  const double rows = std::max(1, height / metrics.line_height);
  const double columns = std::max(1, width / metrics.char_width);
  // Replacing the buffer can bring another size allocation, and this return keeps the two from
  // calling each other endlessly.
  if (gtk_adjustment_get_page_size(lines_) == rows &&
      gtk_adjustment_get_page_size(columns_) == columns) {
    return;
  }
  // This also pulls the value back into range: with 100 lines, growing from 13 to 20 rows moves a
  // last position of 87 to 80.
  gtk_adjustment_configure(lines_, gtk_adjustment_get_value(lines_), 0,
                           static_cast<double>(line_starts_.size()), 1, rows, rows);
  gtk_adjustment_configure(columns_, gtk_adjustment_get_value(columns_), 0,
                           static_cast<double>(longest_line_ + 1), 1, columns, columns);
  ShowPart();
}

std::size_t GtkMemoControl::LineEnd(std::size_t line) const {
  return line + 1 < line_starts_.size() ? line_starts_[line + 1] - 1 : text_.size();
}

std::size_t GtkMemoControl::Advance(std::size_t at, std::size_t end, std::size_t columns) const {
  for (std::size_t column = 0; at < end && column < columns;) {
    ++at;
    // A column counts once the next character's first byte or the end is reached, so the result
    // never splits a character. In "aéb", two columns from byte 0 lead to byte 3.
    if (at == end || StartsCharacter(text_[at])) ++column;
  }
  return at;
}

// A line shorter than first_column gives an empty string, which still takes up its row in the
// view.
std::string GtkMemoControl::Line(std::size_t line, std::size_t first_column,
                                 std::size_t columns) const {
  const std::size_t end = LineEnd(line);
  const std::size_t at = Advance(line_starts_[line], end, first_column);
  return text_.substr(at, Advance(at, end, columns) - at);
}

std::size_t GtkMemoControl::OffsetOf(const GtkTextIter& shown) const {
  const std::size_t line =
      std::min(shown_line_ + static_cast<std::size_t>(gtk_text_iter_get_line(&shown)),
               line_starts_.size() - 1);
  const std::size_t column =
      shown_column_ + static_cast<std::size_t>(gtk_text_iter_get_line_offset(&shown));
  return Advance(line_starts_[line], LineEnd(line), column);
}

void GtkMemoControl::CopySelection() {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
  GtkTextIter start;
  GtkTextIter end;
  std::string_view copy;
  if (whole_selected_) {
    copy = text_;
  } else if (gtk_text_buffer_get_selection_bounds(buffer, &start, &end)) {
    // GTK returns the bounds in order, so the length cannot go below zero.
    const std::size_t from = OffsetOf(start);
    copy = std::string_view(text_).substr(from, OffsetOf(end) - from);
  }
  // With nothing selected the clipboard keeps what it had.
  if (copy.empty()) return;
  gtk_clipboard_set_text(gtk_widget_get_clipboard(view_, GDK_SELECTION_CLIPBOARD), copy.data(),
                         static_cast<gint>(copy.size()));
}

void GtkMemoControl::ShowPart() {
  const Metrics metrics = MetricsOf(view_);
  const int height = std::max(gtk_widget_get_allocated_height(view_), args_.bounds.height);
  const int width = std::max(gtk_widget_get_allocated_width(view_), args_.bounds.width);
  // Generous, as the label's visible part is: a line partly in sight counts, and a character
  // may be much narrower than the font's average.
  const std::size_t rows = static_cast<std::size_t>(height / metrics.line_height) + 2;
  std::size_t columns = static_cast<std::size_t>(width) + 1;
  const auto first_line = static_cast<std::size_t>(std::lround(gtk_adjustment_get_value(lines_)));
  std::size_t first_column =
      static_cast<std::size_t>(std::lround(gtk_adjustment_get_value(columns_)));
  if (!args_.horizontal_scroll_bar) {
    // Wrapped lines: each may fill the whole view.
    columns *= rows;
    // Shift and the wheel can move columns_ even without its bar, but a wrapped line must start at
    // its beginning.
    first_column = 0;
  }
  // Stored with each new part, or OffsetOf would map selections to the wrong place.
  shown_line_ = first_line;
  shown_column_ = first_column;
  std::string part;
  for (std::size_t line = first_line; line < line_starts_.size() && line < first_line + rows;
       ++line) {
    if (line > first_line) part += '\n';
    part += Line(line, first_column, columns);
  }
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view_));
  showing_ = true;
  gtk_text_buffer_set_text(buffer, part.data(), static_cast<int>(part.size()));
  // The part starts at the view's top left, wherever the caret had scrolled the view.
  gtk_adjustment_set_value(gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(view_)), 0);
  gtk_adjustment_set_value(gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(view_)), 0);
  // Replacing the text dropped the selection; only a whole-text one is put back, over the part now
  // in view.
  if (whole_selected_) {
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gtk_text_buffer_select_range(buffer, &start, &end);
  }
  showing_ = false;
}

}  // namespace kopino::desktop::gtk

/*
 * Draws a label's text on a plain drawing area. SetCaption cuts the caption to what can show and
 * then strips its marks, leaving shown_ and marked_ for the rest to work from; until it is called
 * the label has no text. Draw and TextSize each build a fresh layout with NewLayout, so measuring
 * and drawing use the same font. The setters change the stored state and queue a redraw, and mouse
 * callbacks run through the guard.
 */
#include "desktop/gtk/label_gtk.h"

#include <limits>
#include <utility>

#include "desktop/visible_text.h"

namespace kopino::desktop::gtk {
namespace {

// Cairo takes channels from 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
double Channel(std::uint8_t value) {
  return value / 255.0;
}

// The text without its "&" marks, and the byte where the marked letter starts (-1: none).
std::pair<std::string, int> WithoutMarks(std::string_view caption) {
  std::string text;
  int marked = -1;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // "S&ave && go" becomes "Save & go" with 1 as the marked byte. The first mark wins, "&&" marks
    // nothing, and an "&" at the very end has no letter to mark and stays as text. The position is
    // taken before the letter is appended, so a marked byte always has a character behind it.
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && marked < 0) marked = static_cast<int>(text.size());
    }
    text += caption[i];
  }
  return {text, marked};
}

// A layout of `text` in `font`, for `widget`.
PangoLayout* NewLayout(GtkWidget* widget, const FontSpec& spec, const std::string& text) {
  // The caller owns the layout and must unref it.
  PangoLayout* layout = gtk_widget_create_pango_layout(widget, text.c_str());
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, spec.face.empty() ? "sans-serif" : spec.face.c_str());
  // An absolute size is in Pango units per pixel, not points, so the screen's resolution does not
  // change it: a height of 13 becomes 13 * 1024 = 13312.
  pango_font_description_set_absolute_size(font, spec.height * PANGO_SCALE);
  pango_font_description_set_weight(font, spec.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout, font);
  // The layout has made its own copy of the description.
  pango_font_description_free(font);
  return layout;
}

}  // namespace

GtkLabelControl::GtkLabelControl(const LabelArgs& args, Guard guard)
    : args_(args), guard_(std::move(guard)), area_(gtk_drawing_area_new()) {
  // A drawing area is not sent presses or motion unless it asks for them.
  gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_POINTER_MOTION_MASK);
  g_signal_connect(area_, "draw", G_CALLBACK(&GtkLabelControl::Draw), this);
  g_signal_connect(
      area_, "button-press-event",
      G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, gpointer data) -> gboolean {
        auto& self = *static_cast<GtkLabelControl*>(data);
        // GTK sends a double click as two presses plus a GDK_2BUTTON_PRESS; testing the type makes
        // that two clicks instead of three.
        if (event->button == 1 && event->type == GDK_BUTTON_PRESS && self.args_.on_click) {
          self.guard_(self.args_.on_click);
        }
        return FALSE;
      }),
      this);
  g_signal_connect(area_, "motion-notify-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventMotion*, gpointer data) -> gboolean {
                     auto& self = *static_cast<GtkLabelControl*>(data);
                     if (self.args_.on_mouse_move) self.guard_(self.args_.on_mouse_move);
                     return FALSE;
                   }),
                   this);
}

void GtkLabelControl::SetCaption(std::string_view text) {
  // Generous on purpose, so that what shows is exactly what the whole text would show: a line
  // partly in view counts, and a character may take less than a pixel ("&" marks, combining
  // marks, joiners). A wrapped line may fill every line of the label; a right-aligned one shows
  // its end. The font's size in pixels is less than its lines' height.
  constexpr int kCharsPerPixel = 4;
  // A height of zero or less counts as 1, which keeps the division below defined.
  const int line_height = args_.font.height > 0 ? args_.font.height : 1;
  // For a label 100 wide and 26 high with a font of 13, this gives 2 * (26 / 13 + 1) + 2 = 8
  // lines. A line then keeps 4 * 101 = 404 characters, or 404 * 8 = 3232 when it wraps.
  const int lines = 2 * (args_.bounds.height / line_height + 1) + 2;
  int chars_per_line = kCharsPerPixel * (args_.bounds.width + 1);
  if (args_.word_wrap) chars_per_line *= lines;
  // Has to follow the multiplication for wrapping, which would overflow on this value.
  if (args_.align == TextAlign::kRight) chars_per_line = std::numeric_limits<int>::max();
  // Cutting comes first, so just the kept part is searched for marks, and the marked byte counts
  // within the text that is drawn.
  auto [shown, marked] = WithoutMarks(VisibleText(text, lines, chars_per_line));
  shown_ = std::move(shown);
  shown_.shrink_to_fit();
  marked_ = marked;
  gtk_widget_queue_draw(area_);
}

void GtkLabelControl::SetTextColor(Color color) {
  args_.text_color = color;
  gtk_widget_queue_draw(area_);
}

void GtkLabelControl::SetUnderlined(bool underlined) {
  args_.underline = underlined;
  gtk_widget_queue_draw(area_);
}

// Measures what SetCaption kept, not the whole caption, and sets no width even for a label that
// wraps.
Size GtkLabelControl::TextSize() const {
  PangoLayout* layout = NewLayout(area_, args_.font, shown_);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  return {width, height};
}

gboolean GtkLabelControl::Draw(GtkWidget* widget, cairo_t* cairo, gpointer data) {
  auto& self = *static_cast<GtkLabelControl*>(data);
  const LabelArgs& args = self.args_;
  const int width = gtk_widget_get_allocated_width(widget);
  if (!args.transparent) {
    cairo_set_source_rgb(cairo, Channel(args.background.red), Channel(args.background.green),
                         Channel(args.background.blue));
    cairo_paint(cairo);
  }
  const std::string& text = self.shown_;
  const int marked = self.marked_;
  PangoLayout* layout = NewLayout(widget, args.font, text);
  const bool right = args.align == TextAlign::kRight;
  if (args.word_wrap) {
    // Wraps at the width the widget really has, which may differ from the bounds in args_. A word
    // too long for a line is broken inside.
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, right ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
  }
  PangoAttrList* attributes = pango_attr_list_new();
  if (args.underline)
    pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (marked >= 0) {
    PangoAttribute* mark = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    // The range is in bytes and must cover the whole letter: a two-byte letter at byte 2 gets 2 to
    // 4. The list takes ownership of the attribute.
    mark->start_index = static_cast<guint>(marked);
    mark->end_index = static_cast<guint>(g_utf8_next_char(text.c_str() + marked) - text.c_str());
    pango_attr_list_insert(attributes, mark);
  }
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  cairo_set_source_rgb(cairo, Channel(args.text_color.red), Channel(args.text_color.green),
                       Channel(args.text_color.blue));
  // The area clips: what does not fit is cut off.
  int text_width = 0;
  pango_layout_get_pixel_size(layout, &text_width, nullptr);
  // Unwrapped text has no layout width to align in, so right alignment moves the start. In 100
  // pixels, a text of 60 starts at 40; one of 130 starts at -30 and loses its beginning, which is
  // why SetCaption keeps such lines whole.
  cairo_move_to(cairo, right && !args.word_wrap ? width - text_width : 0, 0);
  pango_cairo_show_layout(cairo, layout);
  g_object_unref(layout);
  return TRUE;
}

}  // namespace kopino::desktop::gtk

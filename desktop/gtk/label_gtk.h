// A label Kopino draws itself with Pango, as the other desktops do: its own font, colours and
// underline, "&" marking the underlined letter ("&&" one ampersand), tabs expanded, lines
// broken at line breaks (and at words when it wraps), cut off where it ends. It keeps and lays
// out only what its size can show (VisibleText), so that a caption of megabytes costs what a
// screenful does.
#pragma once

#include <string>

#include "desktop/gtk/controls_gtk.h"
#include "desktop/label.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

class GtkLabelControl final : public Label {
 public:
  GtkLabelControl(const LabelArgs& args, Guard guard);
  GtkWidget* widget() const { return area_; }

  void SetCaption(std::string_view text) override;
  Color TextColor() const override { return args_.text_color; }
  void SetTextColor(Color color) override;
  void SetUnderlined(bool underlined) override;
  // The size the caption takes in the label's font, without wrapping.
  Size TextSize() const;

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cairo, gpointer self);

  LabelArgs args_;
  Guard guard_;
  std::string shown_;  // the caption's visible part, without its "&" marks
  int marked_ = -1;    // the byte of shown_ where the underlined letter starts, -1 for none
  GtkWidget* area_;
};

}  // namespace kopino::desktop::gtk

// The list box as a GtkTreeView of one column without a header. The user's selections (mouse,
// Up and Down, type-ahead) report a click; the program's do not.
#pragma once

#include <string>

#include "desktop/gtk/controls_gtk.h"
#include "desktop/list_box.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

class GtkListBoxControl final : public ListBox {
 public:
  GtkListBoxControl(const ListBoxArgs& args, const FontSpec& font, Guard guard);
  GtkWidget* widget() const { return scroller_; }
  GtkWidget* view() const { return view_; }

  void Insert(int index, std::string_view text) override;
  void Remove(int index) override;
  void Clear() override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;

  // What the tests read: the entries as shown.
  int Count() const;
  std::string Item(int index) const;

 private:
  bool TypeAhead(char32_t character);

  ListBoxArgs args_;
  Guard guard_;
  GtkListStore* store_;
  GtkWidget* view_;
  GtkWidget* scroller_;
  bool programmatic_ = false;
};

}  // namespace kopino::desktop::gtk

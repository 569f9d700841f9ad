/*
 * Shows a list of strings as a tree view with one column inside a scroller. The store holds the
 * items and the view's selection is the current index; neither has a second copy here to keep in
 * step. Changes made by the program go through AsProgram, whose flag silences the selection
 * handler, so that on_click reports what the user does. A key is tried as an arrow first, then
 * offered to on_key_press, and then used for type-ahead.
 */
#include "desktop/gtk/list_box_gtk.h"

#include "desktop/gtk/widgets_gtk.h"

namespace kopino::desktop::gtk {
namespace {

// Runs `change` as the program's: the selection changes it makes report no click.
template <typename Change>
void AsProgram(bool& programmatic, Change&& change) {
  // The earlier value is put back rather than false, so a nested call does not end the silence of
  // the outer one.
  const bool before = programmatic;
  programmatic = true;
  change();
  programmatic = before;
}

}  // namespace

GtkListBoxControl::GtkListBoxControl(const ListBoxArgs& args, const FontSpec& font, Guard guard)
    : args_(args),
      guard_(std::move(guard)),
      store_(gtk_list_store_new(1, G_TYPE_STRING)),
      view_(gtk_tree_view_new_with_model(GTK_TREE_MODEL(store_))),
      scroller_(gtk_scrolled_window_new(nullptr, nullptr)) {
  g_object_unref(store_);  // the view holds it
  GtkCellRenderer* text = gtk_cell_renderer_text_new();
  // The -1 leaves the width to the text. Without an item height the rows take their height from
  // the font.
  if (args.item_height > 0) gtk_cell_renderer_set_fixed_size(text, -1, args.item_height);
  gtk_cell_renderer_set_padding(text, 1, 0);
  gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view_), -1, "", text, "text", 0,
                                              nullptr);
  gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view_), FALSE);
  // Type-ahead is ours (TypeAhead), as the list's own search would open a field.
  gtk_tree_view_set_enable_search(GTK_TREE_VIEW(view_), FALSE);
  SetFont(view_, font);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), GTK_POLICY_NEVER,
                                 GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller_), GTK_SHADOW_IN);
  gtk_container_add(GTK_CONTAINER(scroller_), view_);
  gtk_widget_show(view_);

  g_signal_connect(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), "changed",
                   G_CALLBACK(+[](GtkTreeSelection*, gpointer data) {
                     auto& self = *static_cast<GtkListBoxControl*>(data);
                     // The selection also changes when it becomes empty, and GTK may emit the
                     // signal when nothing changed; an empty selection is not a click.
                     if (!self.programmatic_ && self.ItemIndex() >= 0 && self.args_.on_click) {
                       self.guard_(self.args_.on_click);
                     }
                   }),
                   this);
  g_signal_connect(
      view_, "button-press-event",
      G_CALLBACK(+[](GtkWidget*, GdkEventButton* event, gpointer data) -> gboolean {
        auto& self = *static_cast<GtkListBoxControl*>(data);
        // The presses that make up the double click have already gone to the view, so the row is
        // normally selected by now. FALSE leaves the press to GTK as well.
        if (event->type == GDK_2BUTTON_PRESS && event->button == 1 && self.args_.on_double_click) {
          self.guard_(self.args_.on_double_click);
        }
        return FALSE;
      }),
      this);
  g_signal_connect(view_, "key-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEventKey* event, gpointer data) -> gboolean {
                     auto& self = *static_cast<GtkListBoxControl*>(data);
                     // Up and Down move the selection with Ctrl held too, as in a Windows list
                     // box (the popup's are typed with Ctrl down); GTK's would move only the
                     // cursor then.
                     const bool up = event->keyval == GDK_KEY_Up || event->keyval == GDK_KEY_KP_Up;
                     const bool down =
                         event->keyval == GDK_KEY_Down || event->keyval == GDK_KEY_KP_Down;
                     if (up || down) {
                       const int count = self.Count();
                       const int index = self.ItemIndex();
                       // With nothing selected, either key goes to the first row. At the ends
                       // nothing moves: with five rows and index 4, Down gives 5, which the test
                       // below refuses.
                       const int next = index < 0 ? 0 : index + (down ? 1 : -1);
                       if (count > 0 && next >= 0 && next < count) {
                         GtkTreePath* path = gtk_tree_path_new_from_indices(next, -1);
                         // Not wrapped in AsProgram on purpose of effect: this is the user's move,
                         // so the selection handler reports it through on_click.
                         gtk_tree_view_set_cursor(GTK_TREE_VIEW(self.view_), path, nullptr, FALSE);
                         gtk_tree_path_free(path);
                       }
                       // The key is used up even when the selection could not move, so GTK does
                       // not act on it too.
                       return TRUE;
                     }
                     const gunichar character = gdk_keyval_to_unicode(event->keyval);
                     // Keys without a character give 0 and leave here together with the control
                     // characters, so Home, End and the paging keys still reach the view. Space
                     // (0x20) goes on as a character.
                     if (character < 0x20 || character == 0x7F) return FALSE;
                     bool taken = false;
                     if (self.args_.on_key_press) {
                       // The guard takes a function without a result, so the answer comes out
                       // through `taken`. It stays false if the callback does not get to set it,
                       // and type-ahead is tried then.
                       self.guard_([&] { taken = self.args_.on_key_press(character); });
                     }
                     return taken || self.TypeAhead(character);
                   }),
                   this);
}

int GtkListBoxControl::Count() const {
  return gtk_tree_model_iter_n_children(GTK_TREE_MODEL(store_), nullptr);
}

std::string GtkListBoxControl::Item(int index) const {
  GtkTreeIter iter;
  // An index past the last row gives an empty string, which a caller cannot tell from an empty
  // item.
  if (!gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store_), &iter, nullptr, index)) return {};
  gchar* text = nullptr;
  // GTK hands over a copy of the string, to be freed here; the -1 ends the list of columns.
  gtk_tree_model_get(GTK_TREE_MODEL(store_), &iter, 0, &text, -1);
  std::string item = text ? text : "";
  g_free(text);
  return item;
}

void GtkListBoxControl::Insert(int index, std::string_view text) {
  // GTK needs a null-terminated string, which a string_view does not promise.
  const std::string item(text);
  AsProgram(programmatic_, [&] {
    // An index of -1 or one beyond the end appends the row.
    gtk_list_store_insert_with_values(store_, nullptr, index, 0, item.c_str(), -1);
  });
}

void GtkListBoxControl::Remove(int index) {
  GtkTreeIter iter;
  if (!gtk_tree_model_iter_nth_child(GTK_TREE_MODEL(store_), &iter, nullptr, index)) return;
  // The list box leaves no entry selected when the selected one goes; GTK would select the next.
  const bool selected = ItemIndex() == index;
  // One silent step covers both changes, so neither GTK's move to a neighbour nor the unselecting
  // is reported as a click.
  AsProgram(programmatic_, [&] {
    gtk_list_store_remove(store_, &iter);
    if (selected)
      gtk_tree_selection_unselect_all(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)));
  });
}

void GtkListBoxControl::Clear() {
  AsProgram(programmatic_, [&] { gtk_list_store_clear(store_); });
}

int GtkListBoxControl::ItemIndex() const {
  GtkTreeModel* model = nullptr;
  GtkTreeIter iter;
  if (!gtk_tree_selection_get_selected(gtk_tree_view_get_selection(GTK_TREE_VIEW(view_)), &model,
                                       &iter)) {
    return -1;
  }
  GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
  // The rows have no children, so the first index of the path is the row. It is read before the
  // path that holds it is freed.
  const int index = gtk_tree_path_get_indices(path)[0];
  gtk_tree_path_free(path);
  return index;
}

void GtkListBoxControl::SetItemIndex(int index) {
  GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view_));
  AsProgram(programmatic_, [&] {
    if (index < 0) {
      gtk_tree_selection_unselect_all(selection);
      return;
    }
    // An index beyond the end is refused: the selection stays.
    if (index >= Count()) return;
    GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
    // Moves the keyboard cursor along with the selection and scrolls the row into view, so that
    // keys go on from there.
    gtk_tree_view_set_cursor(GTK_TREE_VIEW(view_), path, nullptr, FALSE);
    gtk_tree_selection_select_path(selection, path);
    gtk_tree_path_free(path);
  });
}

bool GtkListBoxControl::TypeAhead(char32_t character) {
  const int count = Count();
  const gunichar wanted = g_unichar_tolower(character);
  for (int step = 1; step <= count; ++step) {
    // The search starts after the selected row and wraps, ending on that row itself: with five
    // items and 3 selected it tries 4, 0, 1, 2, 3. With none selected, -1 + 1 + 5 gives row 0. An
    // empty list never gets here, so there is no division by zero.
    const int index = (ItemIndex() + step + count) % count;
    const std::string item = Item(index);
    // Compares just the first character, ignoring case, so typing the same letter again walks
    // through the items that begin with it.
    if (item.empty() || g_unichar_tolower(g_utf8_get_char(item.c_str())) != wanted) continue;
    SetItemIndex(index);
    // SetItemIndex is silent, so the click is reported here, once, even when the match is the row
    // that was already selected.
    if (args_.on_click) guard_(args_.on_click);
    return true;
  }
  return false;
}

}  // namespace kopino::desktop::gtk

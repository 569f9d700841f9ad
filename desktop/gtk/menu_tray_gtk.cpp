#include "desktop/gtk/menu_tray_gtk.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "desktop/gtk/app_icon_gtk.h"
#include "desktop/gtk/widgets_gtk.h"

namespace kopino::desktop::gtk {
namespace {

// As on Windows, an item shows a mark only while it is checked: the other items show no empty
// box.
void ShowOnlyCheckMarks() {
  static const bool added = [] {
    AddScreenCss(
        ".kopino-menu menuitem check:not(:checked) { -gtk-icon-source: none; border-color: "
        "transparent; background: none; box-shadow: none; color: transparent; }");
    return true;
  }();
  (void)added;
}

}  // namespace

bool AwaitTrayHost(const std::function<bool()>& host_runs) {
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + std::chrono::seconds(5);
  while (!host_runs()) {
    if (steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

GtkPopupMenuControl::GtkPopupMenuControl(const PopupMenuArgs& args, Guard guard)
    : items_made_at_first_need_(args.items),
      on_command_(args.on_command),
      guard_(std::move(guard)) {}

GtkWidget* GtkPopupMenuControl::menu() {
  if (menu_) return menu_;
  menu_ = gtk_menu_new();
  g_object_ref_sink(menu_);
  ShowOnlyCheckMarks();
  gtk_style_context_add_class(gtk_widget_get_style_context(menu_), "kopino-menu");
  for (const MenuItem& item : items_made_at_first_need_) {
    if (item.caption == kMenuSeparator) {
      gtk_menu_shell_append(GTK_MENU_SHELL(menu_), gtk_separator_menu_item_new());
      continue;
    }
    GtkWidget* widget =
        gtk_check_menu_item_new_with_mnemonic(MnemonicCaption(item.caption).c_str());
    g_object_set_data(G_OBJECT(widget), "kopino-id", GINT_TO_POINTER(item.id));
    g_signal_connect(widget, "activate", G_CALLBACK(+[](GtkMenuItem* activated, gpointer data) {
                       auto& self = *static_cast<GtkPopupMenuControl*>(data);
                       // GTK has toggled the mark already: it is the program's to set.
                       const int id =
                           GPOINTER_TO_INT(g_object_get_data(G_OBJECT(activated), "kopino-id"));
                       self.SetChecked(id, !self.Checked(id));
                       self.chosen_ = id;
                       if (!self.dispatch_)
                         self.dispatch_ = g_idle_add(&GtkPopupMenuControl::Dispatch, data);
                     }),
                     this);
    items_[item.id] = widget;
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_), widget);
  }
  gtk_widget_show_all(menu_);
  items_made_at_first_need_.clear();
  return menu_;
}

GtkPopupMenuControl::~GtkPopupMenuControl() {
  if (dispatch_) g_source_remove(dispatch_);
  if (!menu_) return;
  gtk_widget_destroy(menu_);
  g_object_unref(menu_);
}

gboolean GtkPopupMenuControl::Dispatch(gpointer data) {
  auto& self = *static_cast<GtkPopupMenuControl*>(data);
  self.dispatch_ = 0;
  const int id = self.chosen_;
  if (self.on_command_) self.guard_([&] { self.on_command_(id); });
  return G_SOURCE_REMOVE;
}

GtkWidget* GtkPopupMenuControl::ItemOf(int id) {
  menu();
  const auto it = items_.find(id);
  if (it == items_.end()) throw std::out_of_range("no menu item " + std::to_string(id));
  return it->second;
}

bool GtkPopupMenuControl::Checked(int id) {
  return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(ItemOf(id)));
}

void GtkPopupMenuControl::SetChecked(int id, bool checked) {
  GtkWidget* item = ItemOf(id);
  g_signal_handlers_block_matched(item, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
  g_signal_handlers_unblock_matched(item, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

// GtkStatusIcon is deprecated in GTK 3 for lack of a tray on Wayland; on X11 it is the tray.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace {

// Drawn at the size the tray asks for; the theme's paste icon if SVG cannot be drawn.
gboolean DrawIcon(GtkStatusIcon* icon, gint size, gpointer) {
  if (GdkPixbuf* picture = AppIcon(size)) {
    gtk_status_icon_set_from_pixbuf(icon, picture);
    g_object_unref(picture);
  } else {
    gtk_status_icon_set_from_icon_name(icon, "edit-paste");
  }
  return TRUE;
}

}  // namespace

GtkStatusIcon* GtkTrayIconControl::NewIcon() {
  // Shown from the start: GTK's tray icon asks the tray for its place as soon as it is made, and
  // one made hidden is withdrawn at once and asks a second time.
  GtkStatusIcon* icon = GTK_STATUS_ICON(g_object_new(GTK_TYPE_STATUS_ICON, nullptr));
  DrawIcon(icon, 22, nullptr);
  g_signal_connect(icon, "size-changed", G_CALLBACK(&DrawIcon), nullptr);
  return icon;
}

GtkTrayIconControl::GtkTrayIconControl(GtkStatusIcon* icon_taken, const TrayIconArgs& args,
                                       GtkPopupMenuControl& menu,
                                       std::function<void()> bring_to_front,
                                       const std::function<bool()>& host_runs)
    : menu_(menu), bring_to_front_(std::move(bring_to_front)), icon_(G_OBJECT(icon_taken)) {
  if (!AwaitTrayHost(host_runs)) {
    g_object_unref(icon_);
    throw TrayIconRefusedError();
  }
  GtkStatusIcon* icon = GTK_STATUS_ICON(icon_);
  gtk_status_icon_set_tooltip_text(icon, args.hint.c_str());
  gtk_status_icon_set_title(icon, args.hint.c_str());
  // "activate" is the left button's click; the right button's "popup-menu" is left alone.
  g_signal_connect(icon, "activate", G_CALLBACK(+[](GtkStatusIcon* clicked, gpointer data) {
                     auto& self = *static_cast<GtkTrayIconControl*>(data);
                     if (self.bring_to_front_) self.bring_to_front_();
                     gtk_menu_popup(GTK_MENU(self.menu_.menu()), nullptr, nullptr,
                                    gtk_status_icon_position_menu, clicked, 1,
                                    gtk_get_current_event_time());
                   }),
                   this);
  g_signal_connect(icon, "notify::embedded", G_CALLBACK(&GtkTrayIconControl::OnEmbedded), this);
  OnEmbedded(icon_, nullptr, this);
}

void GtkTrayIconControl::OnEmbedded(GObject* icon, GParamSpec*, gpointer data) {
  auto& self = *static_cast<GtkTrayIconControl*>(data);
  if (self.make_menu_ || !gtk_status_icon_is_embedded(GTK_STATUS_ICON(icon))) return;
  self.make_menu_ = g_idle_add_full(
      G_PRIORITY_LOW,
      +[](gpointer data) -> gboolean {
        auto& self = *static_cast<GtkTrayIconControl*>(data);
        self.make_menu_ = 0;
        self.menu_.menu();  // made once: a tray host starting again embeds the icon again
        return G_SOURCE_REMOVE;
      },
      data, nullptr);
}

GtkTrayIconControl::~GtkTrayIconControl() {
  if (make_menu_) g_source_remove(make_menu_);
  g_signal_handlers_disconnect_by_data(icon_, this);
  gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_), FALSE);
  g_object_unref(icon_);
}

G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace kopino::desktop::gtk

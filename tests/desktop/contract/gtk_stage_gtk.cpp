/*
 * Plays the user on GTK widgets. A BoxAnswerer polls from the GLib main loop, so it acts only
 * while some loop runs; it records the box it finds and then responds to it. GtkItems and GtkClick
 * work at once on the control passed in.
 */
#include "tests/desktop/contract/gtk_stage_gtk.h"

#include "desktop/gtk/controls_gtk.h"
#include "desktop/gtk/list_box_gtk.h"

namespace kopino::desktop::contract {
namespace {

GtkResponseType Response(BoxButton button) {
  switch (button) {
    case BoxButton::kYes:
      return GTK_RESPONSE_YES;
    case BoxButton::kNo:
      return GTK_RESPONSE_NO;
    case BoxButton::kOk:
      break;
  }
  return GTK_RESPONSE_OK;
}

}  // namespace

BoxAnswerer::BoxAnswerer(std::string caption, BoxButton button)
    : caption_(std::move(caption)),
      response_(Response(button)),
      timer_(g_timeout_add(20, &BoxAnswerer::Look, this)) {}

BoxAnswerer::~BoxAnswerer() {
  // A nonzero id means no box was answered; left in place, the source would call Look on a
  // destroyed object.
  if (timer_) g_source_remove(timer_);
}

gboolean BoxAnswerer::Look(gpointer data) {
  auto& self = *static_cast<BoxAnswerer*>(data);
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    if (!GTK_IS_MESSAGE_DIALOG(window) || !gtk_widget_get_mapped(window)) continue;
    const char* title = gtk_window_get_title(GTK_WINDOW(window));
    if (!title || self.caption_ != title) continue;
    gchar* text = nullptr;
    g_object_get(window, "text", &text, nullptr);
    // Copied before the response, whose handler may destroy the window and its title.
    self.seen_ = SeenBox{title, text ? text : ""};
    g_free(text);
    gtk_dialog_response(GTK_DIALOG(window), self.response_);
    // Returning G_SOURCE_REMOVE ends the source, so the destructor must not remove that id again.
    self.timer_ = 0;
    g_list_free(windows);
    return G_SOURCE_REMOVE;
  }
  g_list_free(windows);
  return G_SOURCE_CONTINUE;
}

std::vector<std::string> GtkItems(ListBox& list) {
  const auto& shown = dynamic_cast<gtk::GtkListBoxControl&>(list);
  std::vector<std::string> items;
  for (int i = 0; i < shown.Count(); ++i) items.push_back(shown.Item(i));
  return items;
}

void GtkClick(RadioButton& button) {
  gtk_button_clicked(GTK_BUTTON(dynamic_cast<gtk::GtkRadioButtonControl&>(button).widget()));
}

}  // namespace kopino::desktop::contract

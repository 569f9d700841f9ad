/*
 * Box builds a modal dialog, runs it through the application's RunBox and destroys it once a
 * response is back; the public methods choose its text, type and buttons. An owner's handle is
 * first looked up among the toplevel windows, and the box does without a parent if that finds
 * none.
 */
#include "desktop/gtk/message_boxes_gtk.h"

#include <gtk/gtk.h>

#include <string>

#include "desktop/errors.h"
#include "desktop/gtk/window_system_gtk.h"

namespace kopino::desktop::gtk {
namespace {

// Our shown window with that handle, if any.
GtkWindow* ShownWindow(WindowHandle handle) {
  if (handle == kNoWindow) return nullptr;
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* shown = nullptr;
  for (GList* item = windows; item && !shown; item = item->next) {
    const auto kept =
        reinterpret_cast<WindowHandle>(g_object_get_data(G_OBJECT(item->data), kHandleKey));
    // A hidden owner does not count, so its box is centred on the screen instead.
    if (kept == handle && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
      shown = GTK_WINDOW(item->data);
    }
  }
  // Frees the list alone; the windows in it are not ours to release.
  g_list_free(windows);
  return shown;
}

int Box(GtkDesktopApplication& application, std::string_view text, std::string_view caption,
        GtkMessageType type, GtkButtonsType buttons, WindowHandle owner = kNoWindow,
        GtkResponseType default_response = GTK_RESPONSE_NONE) {
  GtkWindow* parent = ShownWindow(owner);
  const std::string message(text);
  // The text goes in through "%s", so a percent sign in it is shown as it is.
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, buttons, "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), std::string(caption).c_str());
  // A resident program's box must not open behind the program in front.
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog),
                          parent ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  if (default_response != GTK_RESPONSE_NONE) {
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), default_response);
  }
  const int response = application.RunBox(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  return response;
}

}  // namespace

void GtkMessageBoxes::ShowMessage(std::string_view text, WindowHandle owner) {
  Box(application_, text, application_.Title(), GTK_MESSAGE_OTHER, GTK_BUTTONS_OK, owner);
}

void GtkMessageBoxes::ShowError(std::string_view message, WindowHandle owner) {
  Box(application_, ErrorBoxText(message), application_.Title(), GTK_MESSAGE_ERROR,
      GTK_BUTTONS_OK, owner);
}

// Any response other than Yes, such as closing the box, counts as a refusal. No is the default, so
// pressing Enter straight away does not confirm.
bool GtkMessageBoxes::Confirm(std::string_view text, std::string_view caption) {
  return Box(application_, text, caption, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, kNoWindow,
             GTK_RESPONSE_NO) ==
         GTK_RESPONSE_YES;
}

}  // namespace kopino::desktop::gtk

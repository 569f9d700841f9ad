/*
 * Shows modal GTK message boxes and turns the answer to a question into a bool. Each box goes
 * through one helper, which looks up the parent from a window handle, builds the dialog, lets the
 * application run it and destroys it before handing the response back. A handle that leads to no
 * visible GTK window gives a box without a parent.
 */
#include "desktop/x11/message_boxes_gtk.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <string>

#include "desktop/errors.h"

namespace kopino::desktop::x11 {
namespace {

// Our shown window with that handle, if any.
GtkWindow* ShownWindow(WindowHandle handle) {
  if (handle == kNoWindow) return nullptr;
  GdkWindow* window = gdk_x11_window_lookup_for_display(gdk_display_get_default(), handle);
  if (!window) return nullptr;
  gpointer widget = nullptr;
  // GTK stores the widget that owns a GdkWindow as its user data; one that belongs to a widget
  // inside a window fails the GTK_IS_WINDOW test below.
  gdk_window_get_user_data(window, &widget);
  if (!widget || !GTK_IS_WINDOW(widget) || !gtk_widget_get_visible(GTK_WIDGET(widget))) {
    return nullptr;
  }
  return GTK_WINDOW(widget);
}

int Box(X11Application& application, std::string_view text, std::string_view caption,
        GtkMessageType type,
        GtkButtonsType buttons, WindowHandle owner = kNoWindow,
        GtkResponseType default_response = GTK_RESPONSE_NONE) {
  GtkWindow* parent = ShownWindow(owner);
  const std::string message(text);
  // The "%s" keeps a percent sign in the text from being read as a format directive.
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

void X11MessageBoxes::ShowMessage(std::string_view text, WindowHandle owner) {
  Box(application_, text, application_.Title(), GTK_MESSAGE_OTHER, GTK_BUTTONS_OK, owner);
}

void X11MessageBoxes::ShowError(std::string_view message, WindowHandle owner) {
  Box(application_, ErrorBoxText(message), application_.Title(), GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, owner);
}

bool X11MessageBoxes::Confirm(std::string_view text, std::string_view caption) {
  // Only the Yes response confirms, so a box ended in another way counts as No, the default
  // button.
  return Box(application_, text, caption, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, kNoWindow, GTK_RESPONSE_NO) ==
         GTK_RESPONSE_YES;
}

}  // namespace kopino::desktop::x11

// What the X11 and Wayland stages play the same way, because the GTK layer serves both: the
// user answering a message box, the entries a list box shows and a click on a radio button.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/list_box.h"
#include "desktop/radio_button.h"
#include "tests/desktop/contract/desktop_stage.h"

namespace kopino::desktop::contract {

// Answers the first message box with the caption it waits for, as soon as it shows.
class BoxAnswerer {
 public:
  BoxAnswerer(std::string caption, BoxButton button);
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  const std::optional<SeenBox>& seen() const { return seen_; }

 private:
  static gboolean Look(gpointer data);

  std::string caption_;
  GtkResponseType response_;
  guint timer_;
  std::optional<SeenBox> seen_;
};

// The entries of a GTK list box, in order.
std::vector<std::string> GtkItems(ListBox& list);

// A click as GTK delivers the mouse's to a button.
void GtkClick(RadioButton& button);

}  // namespace kopino::desktop::contract

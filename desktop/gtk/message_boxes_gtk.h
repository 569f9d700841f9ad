// Message boxes as GTK message dialogs. Each runs a loop of its own while it is open, in which
// GLib's main loop goes on: clipboard changes and hotkeys are still handled. The session's end
// closes them (GtkDesktopApplication::RunBox).
#pragma once

#include "desktop/services.h"
#include "desktop/gtk/application_gtk.h"

namespace kopino::desktop::gtk {

class GtkMessageBoxes final : public MessageBoxes {
 public:
  explicit GtkMessageBoxes(GtkDesktopApplication& application) : application_(application) {}

  void ShowMessage(std::string_view text, WindowHandle owner = kNoWindow) override;
  void ShowError(std::string_view message, WindowHandle owner = kNoWindow) override;
  bool Confirm(std::string_view text, std::string_view caption) override;

 private:
  GtkDesktopApplication& application_;
};

}  // namespace kopino::desktop::gtk

// What both Linux desktops share above their display system: the application object, the
// message boxes, the shell and the windows, all GTK. Each display system's desktop adds its
// clipboard, viewer chain, hotkeys and keyboard, and the WindowSystem its windows ask beneath.
#pragma once

#include <memory>

#include "desktop/desktop.h"
#include "desktop/gtk/application_gtk.h"
#include "desktop/gtk/message_boxes_gtk.h"
#include "desktop/gtk/shell_gtk.h"
#include "desktop/gtk/window_gtk.h"
#include "desktop/gtk/window_registry.h"
#include "desktop/gtk/window_system_gtk.h"

namespace kopino::desktop::gtk {

class GtkDesktop : public Desktop {
 public:
  MessageBoxes& message_boxes() override { return message_boxes_; }
  Shell& shell() override { return shell_; }
  Application& application() override { return application_; }
  std::unique_ptr<Window> NewWindow(const WindowSpec& spec, WindowMessages& messages) override {
    return std::make_unique<GtkDesktopWindow>(spec, messages, windows_, message_boxes_,
                                              application_, window_system());
  }

 protected:
  // The display system's answers for the windows, a member of the desktop made on it.
  virtual WindowSystem& window_system() = 0;

  GtkDesktopApplication application_;
  GtkMessageBoxes message_boxes_{application_};
  WindowRegistry windows_;
  GtkShell shell_;
};

}  // namespace kopino::desktop::gtk

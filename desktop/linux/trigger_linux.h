// The trigger: how the desktop's own key bindings reach the running Kopino where a program may
// not grab keys itself (Wayland). `kopino --select` and `kopino --formula` send one datagram to
// the socket the running Kopino listens on in $XDG_RUNTIME_DIR, which is as fast as a key: no
// connection, no answer awaited. The sending half is desktop/linux/trigger_sender.h.
#pragma once

#include <glib.h>

#include <functional>
#include <string>

#include "desktop/linux/trigger_sender.h"

namespace kopino::desktop::linux_desktop {

// Listens at `path` for triggers and hands each to `on_trigger` from GLib's main loop; anything
// else that arrives is ignored. Removes its socket when destroyed.
class TriggerServer {
 public:
  // A socket file no one listens on (a Kopino that crashed) is taken over. Throws
  // desktop::Error when another Kopino listens there or the socket cannot be made.
  TriggerServer(std::string path, std::function<void(Trigger)> on_trigger);
  ~TriggerServer();
  TriggerServer(const TriggerServer&) = delete;
  TriggerServer& operator=(const TriggerServer&) = delete;

 private:
  static gboolean Readable(gint fd, GIOCondition, gpointer self);

  std::string path_;
  std::function<void(Trigger)> on_trigger_;
  int fd_;
  guint watch_;
};

}  // namespace kopino::desktop::linux_desktop

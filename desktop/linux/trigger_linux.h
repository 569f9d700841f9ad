// The trigger: how the desktop's own key bindings reach the running Kopino where a program may
// not grab keys itself (Wayland). `kopino --select` and `kopino --formula` send one datagram to
// the socket the running Kopino listens on in $XDG_RUNTIME_DIR, which is as fast as a key: no
// connection, no answer awaited.
#pragma once

#include <glib.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kopino::desktop::linux_desktop {

enum class Trigger { kSelect, kFormula };

inline constexpr std::string_view kNoKopinoRunning = "no Kopino is running";

// The socket's path in `runtime_dir` ($XDG_RUNTIME_DIR); nothing when that is unset or empty.
std::optional<std::string> TriggerSocketPath(const char* runtime_dir);

// Tells the Kopino listening at `path`. Nothing when it was told; otherwise the reason
// (kNoKopinoRunning when no one listens there).
std::optional<std::string> SendTrigger(const std::string& path, Trigger trigger);

// What `kopino OPTION` does for the trigger options: --select and --formula tell the running
// Kopino and give the exit status (0, or 1 with one line on standard error when it cannot be
// told). Nothing for any other option.
std::optional<int> RunTriggerOption(std::string_view option);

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

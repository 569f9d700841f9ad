// The trigger's sending half: `kopino --select` and `kopino --formula` send one datagram to the
// socket the running Kopino listens on in $XDG_RUNTIME_DIR (desktop/linux/trigger_linux.h), no
// connection, no answer awaited. Nothing here needs GLib, so that the `kopino` command, which a
// key binding starts for every tap, loads only the C and C++ libraries.
#pragma once

#include <sys/un.h>

#include <optional>
#include <string>
#include <string_view>

namespace kopino::desktop::linux_desktop {

enum class Trigger { kSelect, kFormula };

inline constexpr std::string_view kNoKopinoRunning = "no Kopino is running";

// The datagram each trigger is sent as.
std::string_view TriggerMessage(Trigger trigger);

// The socket's address for `path`; nothing when the path is too long for one.
std::optional<sockaddr_un> TriggerAddress(const std::string& path);

// A datagram socket as both halves use it (non-blocking, closed on exec); -1 when none is made.
int TriggerSocket();

// The socket's path in `runtime_dir` ($XDG_RUNTIME_DIR); nothing when that is unset or empty.
std::optional<std::string> TriggerSocketPath(const char* runtime_dir);

// Tells the Kopino listening at `path`. Nothing when it was told; otherwise the reason
// (kNoKopinoRunning when no one listens there).
std::optional<std::string> SendTrigger(const std::string& path, Trigger trigger);

// What `kopino OPTION` does for the trigger options: --select and --formula tell the running
// Kopino and give the exit status (0, or 1 with one line on standard error when it cannot be
// told). Nothing for any other option.
std::optional<int> RunTriggerOption(std::string_view option);

}  // namespace kopino::desktop::linux_desktop

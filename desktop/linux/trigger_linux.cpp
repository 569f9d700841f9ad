#include "desktop/linux/trigger_linux.h"

#include <errno.h>
#include <glib-unix.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "desktop/errors.h"

namespace kopino::desktop::linux_desktop {
namespace {

// Whether someone listens at `address`: a datagram socket can be connected only to a bound one.
bool SomeoneListens(const sockaddr_un& address) {
  const int probe = TriggerSocket();
  const bool listens =
      connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return listens;
}

}  // namespace

TriggerServer::TriggerServer(std::string path, std::function<void(Trigger)> on_trigger)
    : path_(std::move(path)), on_trigger_(std::move(on_trigger)), fd_(TriggerSocket()) {
  const std::optional<sockaddr_un> address = TriggerAddress(path_);
  if (fd_ < 0 || !address) {
    if (fd_ >= 0) close(fd_);
    throw Error("cannot make the trigger's socket " + path_);
  }
  const auto bind_socket = [&] {
    return bind(fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  };
  bool bound = bind_socket();
  if (!bound && errno == EADDRINUSE && !SomeoneListens(*address)) {
    unlink(path_.c_str());
    bound = bind_socket();
  }
  if (!bound) {
    const int error = errno;
    close(fd_);
    throw Error(error == EADDRINUSE
                    ? "another Kopino is running"
                    : "cannot make the trigger's socket " + path_ + ": " + std::strerror(error));
  }
  // A trigger's handler may open a box, whose loop must still take the next trigger.
  GSource* source = g_unix_fd_source_new(fd_, G_IO_IN);
  g_source_set_callback(source, G_SOURCE_FUNC(&TriggerServer::Readable), this, nullptr);
  g_source_set_can_recurse(source, TRUE);
  watch_ = g_source_attach(source, nullptr);
  g_source_unref(source);
}

TriggerServer::~TriggerServer() {
  g_source_remove(watch_);
  close(fd_);
  unlink(path_.c_str());
}

gboolean TriggerServer::Readable(gint fd, GIOCondition, gpointer data) {
  auto& server = *static_cast<TriggerServer*>(data);
  // One tap at a time; the next one comes with the next turn of whichever loop runs.
  char message[64];
  const ssize_t n = recv(fd, message, sizeof message, 0);
  if (n < 0) return G_SOURCE_CONTINUE;
  const std::string_view text(message, static_cast<std::size_t>(n));
  if (text == TriggerMessage(Trigger::kSelect)) {
    server.on_trigger_(Trigger::kSelect);
  } else if (text == TriggerMessage(Trigger::kFormula)) {
    server.on_trigger_(Trigger::kFormula);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace kopino::desktop::linux_desktop

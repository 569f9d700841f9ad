#include "desktop/linux/trigger_linux.h"

#include <errno.h>
#include <glib-unix.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/errors.h"

namespace kopino::desktop::linux_desktop {
namespace {

constexpr std::string_view kSelectMessage = "select";
constexpr std::string_view kFormulaMessage = "formula";

std::optional<sockaddr_un> AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

int DatagramSocket() {
  return socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Whether someone listens at `address`: a datagram socket can be connected only to a bound one.
bool SomeoneListens(const sockaddr_un& address) {
  const int probe = DatagramSocket();
  const bool listens =
      connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return listens;
}

}  // namespace

std::optional<std::string> TriggerSocketPath(const char* runtime_dir) {
  if (!runtime_dir || !*runtime_dir) return std::nullopt;
  return std::string(runtime_dir) + "/kopino-trigger";
}

std::optional<std::string> SendTrigger(const std::string& path, Trigger trigger) {
  const std::optional<sockaddr_un> address = AddressOf(path);
  if (!address) return "the socket's path is too long: " + path;
  const std::string_view message = trigger == Trigger::kSelect ? kSelectMessage : kFormulaMessage;
  const int fd = DatagramSocket();
  if (fd < 0) return std::string(std::strerror(errno));
  const ssize_t sent = sendto(fd, message.data(), message.size(), 0,
                              reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
  const int error = errno;
  close(fd);
  if (sent == static_cast<ssize_t>(message.size())) return std::nullopt;
  if (error == ENOENT || error == ECONNREFUSED) return std::string(kNoKopinoRunning);
  // EAGAIN: it runs but has not taken the last hundred taps; one more would only wait.
  if (error == EAGAIN) return std::string("Kopino does not answer");
  return std::string(std::strerror(error));
}

std::optional<int> RunTriggerOption(std::string_view option) {
  Trigger trigger;
  if (option == "--select") {
    trigger = Trigger::kSelect;
  } else if (option == "--formula") {
    trigger = Trigger::kFormula;
  } else {
    return std::nullopt;
  }
  const std::optional<std::string> path = TriggerSocketPath(std::getenv("XDG_RUNTIME_DIR"));
  if (!path) {
    std::fprintf(stderr, "kopino: XDG_RUNTIME_DIR is not set: %s\n", kNoKopinoRunning.data());
    return 1;
  }
  if (const std::optional<std::string> failed = SendTrigger(*path, trigger)) {
    std::fprintf(stderr, "kopino: %s\n", failed->c_str());
    return 1;
  }
  return 0;
}

TriggerServer::TriggerServer(std::string path, std::function<void(Trigger)> on_trigger)
    : path_(std::move(path)), on_trigger_(std::move(on_trigger)), fd_(DatagramSocket()) {
  const std::optional<sockaddr_un> address = AddressOf(path_);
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
  if (text == kSelectMessage) {
    server.on_trigger_(Trigger::kSelect);
  } else if (text == kFormulaMessage) {
    server.on_trigger_(Trigger::kFormula);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace kopino::desktop::linux_desktop

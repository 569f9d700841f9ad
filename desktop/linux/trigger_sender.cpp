/*
 * Turns a command-line option into one datagram for the running Kopino. RunTriggerOption picks the
 * trigger, TriggerSocketPath names the socket, and SendTrigger builds the address and sends
 * TriggerMessage's word. The listening side uses the same helpers for its socket and address and
 * compares what arrives with the same words, so a change here reaches both ends.
 */
#include "desktop/linux/trigger_sender.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kopino::desktop::linux_desktop {

std::string_view TriggerMessage(Trigger trigger) {
  return trigger == Trigger::kSelect ? "select" : "formula";
}

std::optional<sockaddr_un> TriggerAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The terminating NUL must fit too: with Linux's 108 bytes in sun_path, a path of 107 characters
  // is taken and one of 108 is refused.
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

int TriggerSocket() {
  return socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

std::optional<std::string> TriggerSocketPath(const char* runtime_dir) {
  if (!runtime_dir || !*runtime_dir) return std::nullopt;
  return std::string(runtime_dir) + "/kopino-trigger";
}

std::optional<std::string> SendTrigger(const std::string& path, Trigger trigger) {
  const std::optional<sockaddr_un> address = TriggerAddress(path);
  if (!address) return "the socket's path is too long: " + path;
  const std::string_view message = TriggerMessage(trigger);
  const int fd = TriggerSocket();
  if (fd < 0) return std::string(std::strerror(errno));
  const ssize_t sent = sendto(fd, message.data(), message.size(), 0,
                              reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
  // Saved before close, which may overwrite errno; it is meaningful only when the send failed.
  const int error = errno;
  close(fd);
  if (sent == static_cast<ssize_t>(message.size())) return std::nullopt;
  // ENOENT: there is no socket file. ECONNREFUSED: the file is there, but no one has it bound any
  // more.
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

}  // namespace kopino::desktop::linux_desktop

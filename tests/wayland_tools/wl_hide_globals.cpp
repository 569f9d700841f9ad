// A compositor that lacks some globals, for tests: a proxy between the clients and the real
// compositor that hides the globals named on the command line. It listens on a socket of its
// own in $XDG_RUNTIME_DIR and, for each client, opens a connection to $WAYLAND_DISPLAY and
// relays the wire protocol both ways, the file descriptors of each chunk along with it. From
// each registry it drops the announcements (and the removals) of the hidden globals, so a
// client never learns their names and never binds them.
//   wl_hide_globals SOCKET_NAME --hide INTERFACE [--hide INTERFACE...]
// Prints "listening" once clients may connect; runs until killed.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace {

// The kernel passes at most this many descriptors with one chunk; libwayland takes at most
// kMaxFdsOut with each of its reads, and fails the connection on more.
constexpr std::size_t kMaxFds = 253;
constexpr std::size_t kMaxFdsOut = 28;
constexpr std::uint32_t kDisplayId = 1;
constexpr std::uint16_t kGetRegistry = 1;  // wl_display request
constexpr std::uint16_t kDeleteId = 1;     // wl_display event
constexpr std::uint16_t kGlobal = 0;       // wl_registry events
constexpr std::uint16_t kGlobalRemove = 1;

std::set<std::string> hidden_interfaces;
std::string socket_path;

// One side of a relayed connection: what it has sent us not yet relayed (a message may
// arrive in pieces), and what we still have to write to it.
struct End {
  int fd = -1;
  std::vector<std::uint8_t> in;
  std::vector<std::uint8_t> out;
  std::vector<int> out_fds;
  bool closed = false;
};

struct Connection {
  End client;
  End compositor;
  std::set<std::uint32_t> registries;    // object ids the client asked to be registries
  std::set<std::uint32_t> hidden_names;  // the compositor's names of the hidden globals
};

std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t word;
  std::memcpy(&word, bytes.data() + at, sizeof word);
  return word;
}

// Whether the compositor's message at `at` (of `size` bytes) reaches the client.
bool RelayEvent(Connection& c, const std::vector<std::uint8_t>& in, std::size_t at,
                std::size_t size) {
  std::uint32_t object = Word(in, at);
  std::uint16_t opcode = Word(in, at + 4) & 0xffff;
  if (object == kDisplayId && opcode == kDeleteId && size >= 12) {
    c.registries.erase(Word(in, at + 8));
  } else if (c.registries.count(object) && opcode == kGlobal && size >= 16) {
    std::uint32_t name = Word(in, at + 8);
    std::uint32_t length = Word(in, at + 12);
    if (length == 0 || 16 + length > size) return true;
    std::string interface(reinterpret_cast<const char*>(in.data() + at + 16), length - 1);
    if (hidden_interfaces.count(interface)) {
      c.hidden_names.insert(name);
      return false;
    }
  } else if (c.registries.count(object) && opcode == kGlobalRemove && size >= 12) {
    return c.hidden_names.erase(Word(in, at + 8)) == 0;
  }
  return true;
}

void NoteRequest(Connection& c, const std::vector<std::uint8_t>& in, std::size_t at,
                 std::size_t size) {
  if (Word(in, at) == kDisplayId && (Word(in, at + 4) & 0xffff) == kGetRegistry && size >= 12) {
    c.registries.insert(Word(in, at + 8));
  }
}

// Moves the whole messages `from` has sent to `to`'s output; false on a malformed one.
bool Relay(Connection& c, End& from, End& to, bool from_client) {
  std::size_t at = 0;
  while (from.in.size() - at >= 8) {
    std::size_t size = Word(from.in, at + 4) >> 16;
    if (size < 8 || size % 4 != 0) return false;
    if (from.in.size() - at < size) break;
    bool keep = true;
    if (from_client) {
      NoteRequest(c, from.in, at, size);
    } else {
      keep = RelayEvent(c, from.in, at, size);
    }
    if (keep) to.out.insert(to.out.end(), from.in.begin() + at, from.in.begin() + at + size);
    at += size;
  }
  from.in.erase(from.in.begin(), from.in.begin() + at);
  return true;
}

// Reads what `from` has sent; its descriptors go to `to` at once, to leave with the next bytes
// written there, which come before or with the message that carries them.
bool Receive(End& from, End& to) {
  std::uint8_t buffer[65536];
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxFds)];
  iovec io{buffer, sizeof buffer};
  msghdr message{};
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t n = recvmsg(from.fd, &message, MSG_CMSG_CLOEXEC | MSG_DONTWAIT);
  if (n < 0) return errno == EAGAIN || errno == EINTR;
  for (cmsghdr* h = CMSG_FIRSTHDR(&message); h; h = CMSG_NXTHDR(&message, h)) {
    if (h->cmsg_level != SOL_SOCKET || h->cmsg_type != SCM_RIGHTS) continue;
    std::size_t count = (h->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    const auto* fds = reinterpret_cast<const int*>(CMSG_DATA(h));
    to.out_fds.insert(to.out_fds.end(), fds, fds + count);
  }
  if (n == 0) {
    from.closed = true;
    return true;
  }
  from.in.insert(from.in.end(), buffer, buffer + n);
  return true;
}

// Writes what waits for `to`, the descriptors with its first bytes; false once it is gone.
bool Flush(End& to) {
  while (!to.out.empty()) {
    // With more descriptors than one read takes, a few bytes carry each batch: descriptors
    // may come before the message that uses them, never after.
    std::size_t count = std::min(to.out_fds.size(), kMaxFdsOut);
    std::size_t length =
        to.out_fds.size() > count ? std::min<std::size_t>(to.out.size(), 4) : to.out.size();
    iovec io{to.out.data(), length};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxFdsOut)];
    if (count > 0) {
      message.msg_control = control;
      message.msg_controllen = CMSG_SPACE(sizeof(int) * count);
      cmsghdr* h = CMSG_FIRSTHDR(&message);
      h->cmsg_level = SOL_SOCKET;
      h->cmsg_type = SCM_RIGHTS;
      h->cmsg_len = CMSG_LEN(sizeof(int) * count);
      std::memcpy(CMSG_DATA(h), to.out_fds.data(), sizeof(int) * count);
    }
    ssize_t n = sendmsg(to.fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    for (std::size_t i = 0; i < count; ++i) close(to.out_fds[i]);
    to.out_fds.erase(to.out_fds.begin(), to.out_fds.begin() + count);
    to.out.erase(to.out.begin(), to.out.begin() + n);
  }
  return true;
}

int ConnectToCompositor() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (!display) display = "wayland-0";
  std::string path =
      display[0] == '/' ? display : std::string(runtime ? runtime : "") + "/" + display;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path.c_str());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    return fd;
  }
  if (fd >= 0) close(fd);
  return -1;
}

int Listen(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::strcpy(address.sun_path, path.c_str());
  unlink(path.c_str());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 16) != 0) {
    return -1;
  }
  return fd;
}

void Close(Connection& c) {
  for (End* end : {&c.client, &c.compositor}) {
    close(end->fd);
    for (int fd : end->out_fds) close(fd);
  }
}

void Stop(int) {
  unlink(socket_path.c_str());
  _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wl_hide_globals SOCKET_NAME --hide INTERFACE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hide") == 0 && i + 1 < argc) {
      hidden_interfaces.insert(argv[++i]);
    } else {
      std::fprintf(stderr, "wl_hide_globals: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) {
    std::fprintf(stderr, "wl_hide_globals: XDG_RUNTIME_DIR is not set\n");
    return 1;
  }
  socket_path = std::string(runtime) + "/" + argv[1];
  int listener = Listen(socket_path);
  if (listener < 0) {
    std::fprintf(stderr, "wl_hide_globals: cannot listen on %s: %s\n", socket_path.c_str(),
                 std::strerror(errno));
    return 1;
  }
  signal(SIGTERM, Stop);
  signal(SIGINT, Stop);
  std::printf("listening\n");
  std::fflush(stdout);

  std::list<Connection> connections;
  for (;;) {
    std::vector<pollfd> polled{{listener, POLLIN, 0}};
    for (Connection& c : connections) {
      for (End* end : {&c.client, &c.compositor}) {
        // A side that has ended is polled only while something waits to be written to it.
        short events = end->closed ? 0 : POLLIN;
        if (!end->out.empty()) events |= POLLOUT;
        polled.push_back({events ? end->fd : -1, events, 0});
      }
    }
    if (poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::perror("wl_hide_globals: poll");
      return 1;
    }
    if (polled[0].revents & POLLIN) {
      int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (client >= 0) {
        int compositor = ConnectToCompositor();
        if (compositor < 0) {
          std::fprintf(stderr, "wl_hide_globals: cannot reach the compositor\n");
          close(client);
        } else {
          Connection& c = connections.emplace_back();
          c.client.fd = client;
          c.compositor.fd = compositor;
        }
      }
    }
    // The connections polled this round are the first ones of the list, in its order.
    std::size_t index = 1;
    for (auto it = connections.begin(); it != connections.end() && index < polled.size();) {
      Connection& c = *it;
      short client_events = polled[index].revents;
      short compositor_events = polled[index + 1].revents;
      index += 2;
      bool alive = true;
      if (!c.client.closed && (client_events & (POLLIN | POLLHUP | POLLERR))) {
        alive = Receive(c.client, c.compositor) && Relay(c, c.client, c.compositor, true);
      }
      if (alive && !c.compositor.closed && (compositor_events & (POLLIN | POLLHUP | POLLERR))) {
        alive = Receive(c.compositor, c.client) && Relay(c, c.compositor, c.client, false);
      }
      alive = alive && Flush(c.compositor) && Flush(c.client);
      // Once either side has gone, the other gets what was left for it and is closed too.
      bool drained = c.client.out.empty() && c.compositor.out.empty();
      if (!alive || ((c.client.closed || c.compositor.closed) && drained)) {
        Close(c);
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }
}

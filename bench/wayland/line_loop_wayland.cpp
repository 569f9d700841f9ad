/*
 * Waits on the Wayland socket and standard input with one poll on one thread, so the listeners
 * dispatched here and on_line take turns. Events are dispatched before the commands of the same
 * wake-up. A listener that blocks in WriteAll holds up both until its reader drains the pipe.
 */
#include "bench/wayland/line_loop_wayland.h"

#include <poll.h>
#include <unistd.h>

#include <ctime>

namespace kopino::bench {

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RunLines(desktop::wayland::WaylandConnection& connection,
              const std::function<void(const std::string&)>& on_line) {
  wl_display* display = connection.display();
  std::string pending;
  for (;;) {
    // Preparing fails while events are still queued, so they are dispatched first. Each success
    // must be paired with a read or a cancel, on the poll error path too.
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return false;
    }
    wl_display_flush(display);
    pollfd fds[2] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      wl_display_cancel_read(display);
      continue;
    }
    if (fds[0].revents & POLLIN) {
      if (wl_display_read_events(display) < 0) return false;
    } else {
      wl_display_cancel_read(display);
    }
    if (wl_display_dispatch_pending(display) < 0) return false;
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      char buffer[4096];
      const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) return true;
      pending.append(buffer, static_cast<std::size_t>(n));
      // One read may hold several lines or part of one: "ab\ncd" runs "ab" and keeps "cd" for the
      // next read.
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        on_line(line);
      }
    }
  }
}

}  // namespace kopino::bench

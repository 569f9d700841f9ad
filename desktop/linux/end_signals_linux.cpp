/*
 * Turns signals into a readable pipe: the handler writes a byte, EndSignalArrived polls for it
 * without consuming it and TakeEndSignals reads it away, both through EndSignalPipe, so that the
 * pipe exists first.
 */
#include "desktop/linux/end_signals_linux.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "desktop/errors.h"

namespace kopino::desktop::linux_desktop {
namespace {

int pipe_ends[2] = {-1, -1};

void OnEndSignal(int) {
  // The handler may interrupt code that is about to look at `errno`, which a failed write would
  // change.
  const int saved = errno;
  const char byte = 1;
  // Full pipe: a signal is pending already.
  (void)!::write(pipe_ends[1], &byte, 1);
  errno = saved;
}

}  // namespace

int EndSignalPipe() {
  static const bool installed = [] {
    if (::pipe2(pipe_ends, O_NONBLOCK | O_CLOEXEC) != 0) {
      throw Error("no pipe for the end of the session");
    }
    struct sigaction action {};
    action.sa_handler = &OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
    return true;
  }();
  (void)installed;
  return pipe_ends[0];
}

bool EndSignalArrived() {
  pollfd end{EndSignalPipe(), POLLIN, 0};
  return ::poll(&end, 1, 0) > 0;
}

void TakeEndSignals() {
  char bytes[64];
  // The reading end does not block, so an emptied pipe returns -1 and ends the loop.
  while (::read(EndSignalPipe(), bytes, sizeof bytes) > 0) {
  }
}

}  // namespace kopino::desktop::linux_desktop

// clip_watch: prints a line for each change of the CLIPBOARD selection's owner, in the order
// the X server made them, so that a scenario can tell who took the clipboard and when.
//
//   clip_watch
//
// Output, one line each, flushed at once:
//   ready               watching
//   owner WINDOW        a new owner (hexadecimal; 0x0: the selection was given up)
//   gone WINDOW         the owner's window was destroyed or its connection closed
// SIGTERM and SIGINT end it with status 0.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <signal.h>

#include <cstdio>

namespace {

volatile sig_atomic_t g_stop = 0;

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  int event_base = 0, error_base = 0;
  if (!display || !XFixesQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "clip_watch: no X display with XFixes\n");
    return 1;
  }
  struct sigaction stop {};
  stop.sa_handler = [](int) { g_stop = 1; };
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);

  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  XFixesSelectSelectionInput(display, DefaultRootWindow(display), clipboard,
                             XFixesSetSelectionOwnerNotifyMask |
                                 XFixesSelectionWindowDestroyNotifyMask |
                                 XFixesSelectionClientCloseNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  // The owner whose end a later report tells of: XFixes names none then.
  Window owner = XGetSelectionOwner(display, clipboard);
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (!g_stop) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != event_base + XFixesSelectionNotify) continue;
      const auto& change = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
      if (change.subtype == XFixesSetSelectionOwnerNotify) {
        owner = change.owner;
        std::printf("owner 0x%lx\n", owner);
      } else {
        std::printf("gone 0x%lx\n", owner);
        owner = None;
      }
      std::fflush(stdout);
    }
    poll(&connection, 1, 200);
  }
  XCloseDisplay(display);
  return 0;
}

// GoogleTest before Xlib, whose macros (None) clash with its names.
#include <gtest/gtest.h>

#include "tests/desktop/x11/x11_test_support.h"

#include <X11/Xatom.h>
#include <glib.h>
#include <poll.h>
#include <fcntl.h>
#include <sys/wait.h>

#include <csignal>

#include <chrono>
#include <vector>

#include "desktop/x11/keys_x11.h"
#include "desktop/x11/selection_server_x11.h"

namespace kopino::desktop::x11::testing {
namespace {

// The serving owner's thread uses Xlib beside the test's own thread.
const Status kThreadsReady = XInitThreads();

}  // namespace

// The child is spawned without automatic reaping, so its pid stays valid until the destructor
// collects it. When the spawn fails, pid_ stays 0, which turns Signal and the destructor into
// no-ops.
BackgroundProgram::BackgroundProgram(std::vector<std::string> argv,
                                     const std::filesystem::path& output) {
  std::vector<char*> args;
  // GLib takes a null-terminated array of char pointers. These point into argv's own strings, so
  // argv has to outlive the spawn call.
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  // -1 stands for both no file named and a file that could not be opened; either way stdout is
  // then discarded through the flag below.
  const int out = output.empty() ? -1 : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                        G_SPAWN_STDERR_TO_DEV_NULL);
  if (out < 0) flags = static_cast<GSpawnFlags>(flags | G_SPAWN_STDOUT_TO_DEV_NULL);
  GPid pid = 0;
  if (!g_spawn_async_with_fds(nullptr, args.data(), nullptr, flags, nullptr, nullptr, &pid, -1,
                              out, -1, nullptr)) {
    ADD_FAILURE() << "cannot start " << argv[0];
  }
  // The child has its own copy of the descriptor, so this one is closed whether or not the spawn
  // worked.
  if (out >= 0) close(out);
  pid_ = pid;
}

void BackgroundProgram::Signal(int number) const {
  // kill with pid 0 would signal the test's whole process group.
  if (pid_ != 0) kill(pid_, number);
}

BackgroundProgram::~BackgroundProgram() {
  if (pid_ == 0) return;
  kill(pid_, SIGTERM);
  // Blocks until the program has ended. One stopped through Signal must be continued first, since
  // SIGTERM stays pending while a process is stopped.
  waitpid(pid_, nullptr, 0);
  g_spawn_close_pid(pid_);
}

bool RunUntil(const std::function<bool()>& done, const std::string& what, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Wakes the loop up now and then, so that the deadline is seen while nothing happens.
  const guint tick = g_timeout_add(
      20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  // Checked before the first iteration, so a condition that already holds returns at once, even
  // with a timeout of 0.
  bool met = done();
  while (!met && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    met = done();
  }
  g_source_remove(tick);
  // A timeout is printed but fails no test by itself: the caller has to check the result.
  if (!met) g_printerr("timed out after %.1f s: %s\n", seconds, what.c_str());
  return met;
}

OtherClient::OtherClient()
    : display_(OpenDisplay()),
      window_(display_.get(), NoEventMask),
      clipboard_(Intern(display_.get(), "CLIPBOARD")) {}

OtherClient::~OtherClient() {
  LetGoOfClipboard();
}

void OtherClient::OwnClipboard() {
  XSetSelectionOwner(display_.get(), clipboard_, window_.id(), CurrentTime);
  // The round trip makes the server process the change before this returns, so other connections
  // see the new owner from then on.
  XSync(display_.get(), False);
}

void OtherClient::LetGoOfClipboard() {
  // Setting no owner would clear whoever owns it now, so only while it is still ours.
  if (XGetSelectionOwner(display_.get(), clipboard_) == window_.id()) {
    XSetSelectionOwner(display_.get(), clipboard_, None, CurrentTime);
  }
  XSync(display_.get(), False);
}

::Window OtherClient::ClipboardOwner() const {
  return XGetSelectionOwner(display_.get(), clipboard_);
}

void OtherClient::GrabHotkey(std::uint16_t key) {
  // The grab matches Ctrl alone: with Caps Lock or Num Lock on, the modifier state differs and the
  // key is not caught. If another client holds the combination, the error reaches Xlib's handler
  // during the XSync.
  XGrabKey(display_.get(), XKeysymToKeycode(display_.get(), KeySymOf(key)), ControlMask,
           DefaultRootWindow(display_.get()), False, GrabModeAsync, GrabModeAsync);
  XSync(display_.get(), False);
}

void OtherClient::UngrabHotkey(std::uint16_t key) {
  // Key code, modifiers and window must equal those of GrabHotkey, or the grab stays.
  XUngrabKey(display_.get(), XKeysymToKeycode(display_.get(), KeySymOf(key)), ControlMask,
             DefaultRootWindow(display_.get()));
  XSync(display_.get(), False);
}

ServingOwner::ServingOwner(std::map<std::string, std::string> targets)
    : display_(OpenDisplay()), window_(display_.get(), NoEventMask) {
  for (auto& [name, bytes] : targets) targets_[Intern(display_.get(), name.c_str())] = bytes;
  XSetSelectionOwner(display_.get(), Intern(display_.get(), "CLIPBOARD"), window_.id(),
                     CurrentTime);
  XSync(display_.get(), False);
  // Started last: targets_ is complete and no longer changes, so Serve reads it without a lock.
  // Requests that arrive before the thread runs wait on the connection.
  thread_ = std::thread([this] { Serve(); });
}

ServingOwner::~ServingOwner() {
  stop_ = true;
  // The thread uses display_ and targets_, so it must end before the members are destroyed. An
  // idle Serve notices stop_ after its poll of at most 20 ms.
  thread_.join();
}

// Answers TARGETS with the list of offered atoms, a known target with its bytes, and refuses the
// rest. With one target holding "abc", TARGETS yields two atoms and that target three bytes.
void ServingOwner::Serve() {
  Display* display = display_.get();
  const Atom targets = Intern(display, "TARGETS");
  while (!stop_) {
    pollfd socket{ConnectionNumber(display), POLLIN, 0};
    // Events Xlib has already read into its queue no longer show on the socket, so polling without
    // asking XPending first could delay them.
    if (XPending(display) == 0) poll(&socket, 1, 20);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      // Losing the selection is skipped here too: the thread keeps running until the destructor
      // stops it.
      if (event.type != SelectionRequest) continue;
      const XSelectionRequestEvent& request = event.xselectionrequest;
      Atom property = request.property;
      if (request.target == targets) {
        // Xlib expects format 32 data as an array of long, even where long has 64 bits, and the
        // length counts items, not bytes.
        std::vector<long> offered{static_cast<long>(targets)};
        for (const auto& [target, bytes] : targets_) offered.push_back(static_cast<long>(target));
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered.data()),
                        static_cast<int>(offered.size()));
      } else if (const auto it = targets_.find(request.target); it != targets_.end()) {
        XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(it->second.data()),
                        static_cast<int>(it->second.size()));
      } else {
        // A reply naming no property tells the requestor that the conversion was refused.
        property = None;
      }
      // Comes after the property is written, because a requestor reads it as soon as the reply
      // arrives.
      NotifyRequestor(display, request, property);
      XFlush(display);
    }
  }
}

}  // namespace kopino::desktop::x11::testing

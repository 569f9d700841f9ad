// Capture of a large copy on X11: Kopino's read of the clipboard (X11Clipboard::ReadText)
// against a yardstick, a bare Xlib reader of the same owner's transfer (UTF8_STRING asked at
// once, each INCR piece taken and deleted, nothing else), taking turns on one owner that
// serves every request alike (clip_owner), in a process whose heap is set as kopino-gtk's.
// Prints, for each size, the medians with min-max, the page faults of each read (median) and
// the ratio of Kopino's median time to the yardstick's. Not a test; needs an X display:
//
//   scripts/x11-env.sh run build/native/bench/x11/capture_bench_x11 [ROUNDS]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/x11/clipboard_x11.h"

namespace {

using Clock = std::chrono::steady_clock;
using kopino::desktop::x11::X11Clipboard;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The yardstick: what any reader of the transfer has to do.
class BareReader {
 public:
  BareReader() : display_(XOpenDisplay(nullptr)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
    clipboard_ = XInternAtom(display_, "CLIPBOARD", False);
    utf8_ = XInternAtom(display_, "UTF8_STRING", False);
    incr_ = XInternAtom(display_, "INCR", False);
    property_ = XInternAtom(display_, "BARE_READER", False);
  }
  ~BareReader() { XCloseDisplay(display_); }

  std::string Read() {
    XConvertSelection(display_, clipboard_, utf8_, property_, window_, CurrentTime);
    XEvent event;
    do XNextEvent(display_, &event);
    while (event.type != SelectionNotify);
    std::string text;
    Atom type = Take(text);
    if (type != incr_) return text;
    text.clear();
    for (;;) {
      do XNextEvent(display_, &event);
      while (!(event.type == PropertyNotify && event.xproperty.state == PropertyNewValue));
      const std::size_t before = text.size();
      Take(text);
      if (text.size() == before) return text;
    }
  }

 private:
  Atom Take(std::string& into) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    // At most 64 MiB at once (the server counts the length in 32-bit units, times four).
    XGetWindowProperty(display_, window_, property_, 0, 1 << 24, True, AnyPropertyType, &type,
                       &format, &items, &left, &data);
    if (data && type != incr_) into.append(reinterpret_cast<char*>(data), items);
    if (data) XFree(data);
    return type;
  }

  Display* display_;
  ::Window window_;
  Atom clipboard_, utf8_, incr_, property_;
};

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

struct Spread {
  double median, min, max;
};

Spread Of(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return {samples[samples.size() / 2], samples.front(), samples.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
  // As kopino-gtk's main sets it: whether the buffers of each piece are faulted in afresh
  // depends on it (and on what the reader keeps of the heap while pieces arrive).
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  Display* watch = XOpenDisplay(nullptr);
  if (!watch) {
    std::fprintf(stderr, "capture_bench_x11: no X display\n");
    return 1;
  }
  const Atom clipboard = XInternAtom(watch, "CLIPBOARD", False);
  X11Clipboard kopino;
  BareReader bare;
  std::printf(
      "size\tkopino ms median [min-max]\tfaults\tbare Xlib ms median [min-max]\tfaults\t"
      "ratio\n");
  for (const std::size_t size : {std::size_t{1} << 20, std::size_t{64} << 20}) {
    const std::string size_arg = std::to_string(size);
    std::vector<std::string> args = {KOPINO_CLIP_OWNER, "--quiet-targets", "--size", size_arg};
    std::vector<char*> argv_owner;
    for (std::string& arg : args) argv_owner.push_back(arg.data());
    argv_owner.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t owner = 0;
    const ::Window before = XGetSelectionOwner(watch, clipboard);
    if (posix_spawn(&owner, argv_owner[0], &files, nullptr, argv_owner.data(), environ) != 0) {
      std::fprintf(stderr, "capture_bench_x11: cannot start clip_owner\n");
      return 1;
    }
    posix_spawn_file_actions_destroy(&files);
    while (XGetSelectionOwner(watch, clipboard) == before) usleep(10000);

    std::vector<double> ours, theirs, our_faults, their_faults;
    for (int round = -1; round < rounds; ++round) {  // round -1 warms both up
      double mine = 0, yard = 0, mine_faults = 0, yard_faults = 0;
      std::size_t mine_size = 0, yard_size = 0;
      const auto time_ours = [&] {
        const long faults = MinorFaults();
        const auto start = Clock::now();
        mine_size = kopino.ReadText().value_or("").size();
        mine = Ms(Clock::now() - start);
        mine_faults = static_cast<double>(MinorFaults() - faults);
      };
      const auto time_bare = [&] {
        const long faults = MinorFaults();
        const auto start = Clock::now();
        yard_size = bare.Read().size();
        yard = Ms(Clock::now() - start);
        yard_faults = static_cast<double>(MinorFaults() - faults);
      };
      // Turns alternate, so that a busy spell of the machine hits both.
      if (round % 2 == 0) {
        time_ours();
        time_bare();
      } else {
        time_bare();
        time_ours();
      }
      if (mine_size != size || yard_size != size) {
        std::fprintf(stderr, "capture_bench_x11: read %zu and %zu of %zu bytes\n", mine_size,
                     yard_size, size);
        return 1;
      }
      if (round < 0) continue;
      ours.push_back(mine);
      theirs.push_back(yard);
      our_faults.push_back(mine_faults);
      their_faults.push_back(yard_faults);
    }
    kill(owner, SIGTERM);
    waitpid(owner, nullptr, 0);
    const Spread a = Of(ours), b = Of(theirs);
    std::printf("%zu MiB\t%.1f [%.1f-%.1f]\t%.0f\t%.1f [%.1f-%.1f]\t%.0f\t%.2f\n", size >> 20,
                a.median, a.min, a.max, Of(our_faults).median, b.median, b.min, b.max,
                Of(their_faults).median, a.median / b.median);
  }
  XCloseDisplay(watch);
  return 0;
}

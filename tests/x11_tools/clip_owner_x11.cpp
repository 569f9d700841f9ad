// clip_owner: a program that copies, as seen from the clipboard's side. It takes the CLIPBOARD
// selection with one text and prints a line for every request it serves, so a scenario or a
// benchmark can tell when (and how often) a clipboard manager fetched the copy.
//
//   clip_owner [--secret] [--quiet-targets] (--text TEXT | --file PATH | --size BYTES [--tag T])
//
// Output, one line each, flushed at once; times are CLOCK_MONOTONIC nanoseconds:
//   ready T                      the selection is ours
//   request T TARGET             a request arrived
//   served T TARGET BYTES        the whole answer was handed over (after the last INCR chunk)
//   refused T TARGET             a target we do not offer
//   lost T                       another program took the selection; the program exits 0
// SIGTERM and SIGINT end it with status 0. Texts larger than one X request go out in INCR
// chunks, as real programs send them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

volatile sig_atomic_t g_stop = 0;

long long Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string AtomName(Display* display, Atom atom) {
  if (atom == None) return "None";
  char* name = XGetAtomName(display, atom);
  std::string result = name ? name : "?";
  if (name) XFree(name);
  return result;
}

// Distinct text of `size` bytes: the tag first, then a repeating line, so that copies made with
// different tags differ at their start and a manager cannot take one for another.
std::string MakeText(std::size_t size, const std::string& tag) {
  std::string text = tag + "\n";
  const std::string line = "The quick brown fox jumps over the lazy dog 0123456789.\n";
  while (text.size() < size) text += line;
  text.resize(size);
  return text;
}

struct Transfer {  // an INCR transfer under way, keyed by requestor and property
  Atom target;
  std::size_t offset = 0;
};

class Owner {
 public:
  Owner(Display* display, std::string text, bool secret, bool quiet_targets)
      : display_(display), text_(std::move(text)), secret_(secret), quiet_targets_(quiet_targets) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
    clipboard_ = Intern("CLIPBOARD");
    targets_ = Intern("TARGETS");
    timestamp_ = Intern("TIMESTAMP");
    utf8_ = Intern("UTF8_STRING");
    text_plain_ = Intern("text/plain;charset=utf-8");
    incr_ = Intern("INCR");
    hint_ = Intern("x-kde-passwordManagerHint");
    const long max_request = XExtendedMaxRequestSize(display_) ? XExtendedMaxRequestSize(display_)
                                                               : XMaxRequestSize(display_);
    chunk_ = std::min<std::size_t>(static_cast<std::size_t>(max_request) * 4 - 1024, 256 * 1024);
  }

  bool Take() {
    // A zero-length property change gives a server timestamp to own the selection with.
    XChangeProperty(display_, window_, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display_, window_, PropertyChangeMask, &event);
    time_ = event.xproperty.time;
    XSetSelectionOwner(display_, clipboard_, window_, time_);
    if (XGetSelectionOwner(display_, clipboard_) != window_) return false;
    Say("ready " + std::to_string(Now()));
    return true;
  }

  // False once the selection is lost.
  bool Handle(const XEvent& event) {
    switch (event.type) {
      case SelectionClear:
        if (event.xselectionclear.selection == clipboard_) {
          Say("lost " + std::to_string(Now()));
          return false;
        }
        break;
      case SelectionRequest:
        Answer(event.xselectionrequest);
        break;
      case PropertyNotify:
        if (event.xproperty.state == PropertyDelete)
          Continue(event.xproperty.window, event.xproperty.atom);
        break;
    }
    return true;
  }

 private:
  Atom Intern(const char* name) { return XInternAtom(display_, name, False); }

  void Answer(const XSelectionRequestEvent& request) {
    const std::string target = AtomName(display_, request.target);
    const bool is_targets = request.target == targets_;
    if (!(is_targets && quiet_targets_)) Say("request " + std::to_string(Now()) + " " + target);
    // Old clients leave the property None: they mean the target's name.
    const Atom property = request.property == None ? request.target : request.property;
    bool ok = true;
    if (is_targets) {
      std::vector<Atom> offered = {targets_, timestamp_, utf8_, text_plain_};
      if (secret_) offered.push_back(hint_);
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(offered.data()),
                      static_cast<int>(offered.size()));
    } else if (request.target == timestamp_) {
      long stamp = static_cast<long>(time_);
      XChangeProperty(display_, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&stamp), 1);
    } else if (secret_ && request.target == hint_) {
      static const char kSecret[] = "secret";
      XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(kSecret), 6);
      Say("served " + std::to_string(Now()) + " " + target + " 6");
    } else if (request.target == utf8_ || request.target == text_plain_) {
      if (text_.size() <= chunk_) {
        XChangeProperty(display_, request.requestor, property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text_.data()),
                        static_cast<int>(text_.size()));
        Say("served " + std::to_string(Now()) + " " + target + " " + std::to_string(text_.size()));
      } else {
        // The requestor deletes the property to ask for each next chunk.
        XSelectInput(display_, request.requestor, PropertyChangeMask);
        long size = static_cast<long>(text_.size());
        XChangeProperty(display_, request.requestor, property, incr_, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&size), 1);
        transfers_[{request.requestor, property}] = Transfer{request.target};
      }
    } else {
      ok = false;
      Say("refused " + std::to_string(Now()) + " " + target);
    }
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display_;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = ok ? property : None;
    reply.xselection.time = request.time;
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
    XFlush(display_);
  }

  void Continue(Window requestor, Atom property) {
    auto it = transfers_.find({requestor, property});
    if (it == transfers_.end()) return;
    Transfer& transfer = it->second;
    const std::size_t length = std::min(chunk_, text_.size() - transfer.offset);
    XChangeProperty(display_, requestor, property, transfer.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text_.data() + transfer.offset),
                    static_cast<int>(length));
    transfer.offset += length;
    if (length == 0) {  // the empty chunk that ends the transfer has gone out
      Say("served " + std::to_string(Now()) + " " + AtomName(display_, transfer.target) + " " +
          std::to_string(text_.size()));
      XSelectInput(display_, requestor, NoEventMask);
      transfers_.erase(it);
    }
    XFlush(display_);
  }

  Display* display_;
  std::string text_;
  bool secret_;
  bool quiet_targets_;
  Window window_;
  Time time_ = CurrentTime;
  Atom clipboard_, targets_, timestamp_, utf8_, text_plain_, incr_, hint_;
  std::size_t chunk_;
  std::map<std::pair<Window, Atom>, Transfer> transfers_;
};

int Usage() {
  std::fprintf(stderr,
               "usage: clip_owner [--secret] [--quiet-targets] "
               "(--text TEXT | --file PATH | --size BYTES [--tag TAG])\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool secret = false, quiet_targets = false, have_text = false;
  std::string text, tag = "clip_owner";
  long long size = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--secret") {
      secret = true;
    } else if (arg == "--quiet-targets") {
      quiet_targets = true;
    } else if (arg == "--text" && has_value) {
      text = argv[++i];
      have_text = true;
    } else if (arg == "--file" && has_value) {
      std::ifstream file(argv[++i], std::ios::binary);
      if (!file) {
        std::fprintf(stderr, "clip_owner: cannot read %s\n", argv[i]);
        return 2;
      }
      std::ostringstream content;
      content << file.rdbuf();
      text = content.str();
      have_text = true;
    } else if (arg == "--size" && has_value) {
      size = std::atoll(argv[++i]);
    } else if (arg == "--tag" && has_value) {
      tag = argv[++i];
    } else {
      return Usage();
    }
  }
  if (!have_text && size < 0) return Usage();
  if (!have_text) text = MakeText(static_cast<std::size_t>(size), tag);

  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "clip_owner: cannot open the X display\n");
    return 1;
  }
  struct sigaction stop {};
  stop.sa_handler = [](int) { g_stop = 1; };
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);

  Owner owner(display, std::move(text), secret, quiet_targets);
  if (!owner.Take()) {
    std::fprintf(stderr, "clip_owner: could not take the clipboard\n");
    return 1;
  }
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (!g_stop) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (!owner.Handle(event)) {
        XCloseDisplay(display);
        return 0;
      }
    }
    poll(&connection, 1, 200);
  }
  XCloseDisplay(display);
  return 0;
}

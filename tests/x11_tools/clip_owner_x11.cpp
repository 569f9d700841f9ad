// clip_owner: a program that copies, as seen from the clipboard's side. It takes the CLIPBOARD
// selection with one text and prints a line for every request it serves, so a scenario or a
// benchmark can tell when (and how often) a clipboard manager fetched the copy.
//
//   clip_owner [--secret] [--quiet-targets] [--offer T1,T2,...] [--no-targets]
//              [--chunk BYTES] [--pace MS] [--die-after PIECES] [--late]
//              (--text TEXT | --file PATH | --size BYTES [--tag T])
//
// The text is offered as UTF8_STRING and text/plain;charset=utf-8 unless --offer names the
// targets: of those, STRING, COMPOUND_TEXT and TEXT are converted from UTF-8 as X programs do
// (TEXT as STRING when Latin-1 holds the text, else as COMPOUND_TEXT), every other one is
// served as the bytes given, whatever they are. The owners that go wrong:
//   --no-targets       refuses TARGETS, as programs that do not list their targets
//   --chunk BYTES      the size of an INCR piece (texts larger than it go in pieces)
//   --pace MS          each piece after the first comes MS after it was asked for (trickles)
//   --die-after N      the program ends, without a word, once it has sent N pieces
//   --late             holds every request until SIGUSR1, then answers them all, even when
//                      the selection was lost meanwhile, and every later one at once
//
// Output, one line each, flushed at once; times are CLOCK_MONOTONIC nanoseconds:
//   ready T                      the selection is ours
//   request T TARGET             a request arrived
//   served T TARGET BYTES        the whole answer was handed over (after the last INCR chunk)
//   refused T TARGET             a target we do not offer
//   held T TARGET                a request held back (--late)
//   lost T                       another program took the selection; the program exits 0
// SIGTERM and SIGINT end it with status 0. Texts larger than one X request go out in INCR
// chunks, as real programs send them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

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
volatile sig_atomic_t g_release = 0;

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
  Atom type;
  const std::string* bytes;
  std::size_t offset = 0;
};

struct Options {
  bool secret = false;
  bool quiet_targets = false;
  bool no_targets = false;
  bool late = false;
  std::vector<std::string> offer = {"UTF8_STRING", "text/plain;charset=utf-8"};
  std::size_t chunk = 0;  // 0: the largest a request carries, up to 256 KiB
  long pace_ms = 0;
  long die_after = 0;  // 0: never
};

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> items;
  std::stringstream stream(list);
  for (std::string item; std::getline(stream, item, ',');) items.push_back(item);
  return items;
}

class Owner {
 public:
  Owner(Display* display, std::string text, Options options)
      : display_(display),
        text_(std::move(text)),
        secret_(options.secret),
        quiet_targets_(options.quiet_targets),
        options_(std::move(options)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
    clipboard_ = Intern("CLIPBOARD");
    targets_ = Intern("TARGETS");
    timestamp_ = Intern("TIMESTAMP");
    incr_ = Intern("INCR");
    hint_ = Intern("x-kde-passwordManagerHint");
    for (const std::string& name : options_.offer) Offer(name);
    const long max_request = XExtendedMaxRequestSize(display_) ? XExtendedMaxRequestSize(display_)
                                                               : XMaxRequestSize(display_);
    chunk_ = std::min<std::size_t>(static_cast<std::size_t>(max_request) * 4 - 1024, 256 * 1024);
    if (options_.chunk > 0) chunk_ = std::min(chunk_, options_.chunk);
  }

  // Answers the requests held back by --late, and from now on every request at once. False
  // when the selection was lost meanwhile: nothing more is asked of us.
  bool Release() {
    options_.late = false;
    std::vector<XSelectionRequestEvent> held;
    held.swap(held_);
    for (const XSelectionRequestEvent& request : held) Answer(request);
    return !lost_;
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
          // Held requests are still answered, late, before the end.
          lost_ = true;
          return !held_.empty();
        }
        break;
      case SelectionRequest:
        if (options_.late) {
          held_.push_back(event.xselectionrequest);
          Say("held " + std::to_string(Now()) + " " +
              AtomName(display_, event.xselectionrequest.target));
        } else {
          Answer(event.xselectionrequest);
        }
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

  // The text as `target` has it: its type and bytes.
  void Offer(const std::string& name) {
    const Atom target = Intern(name.c_str());
    const std::map<std::string, XICCEncodingStyle> styles = {{"STRING", XStringStyle},
                                                             {"COMPOUND_TEXT", XCompoundTextStyle},
                                                             {"TEXT", XStdICCTextStyle}};
    const auto style = styles.find(name);
    if (style == styles.end()) {
      offered_[target] = {target, text_};
      return;
    }
    char* list[] = {text_.data()};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(display_, list, 1, style->second, &property) < 0) {
      std::fprintf(stderr, "clip_owner: cannot convert the text to %s\n", name.c_str());
      std::exit(2);
    }
    offered_[target] = {property.encoding,
                        std::string(reinterpret_cast<char*>(property.value), property.nitems)};
    XFree(property.value);
  }

  void Answer(const XSelectionRequestEvent& request) {
    const std::string target = AtomName(display_, request.target);
    const bool is_targets = request.target == targets_;
    if (!(is_targets && quiet_targets_)) Say("request " + std::to_string(Now()) + " " + target);
    // Old clients leave the property None: they mean the target's name.
    const Atom property = request.property == None ? request.target : request.property;
    bool ok = true;
    const auto text = offered_.find(request.target);
    if (is_targets && options_.no_targets) {
      ok = false;
      Say("refused " + std::to_string(Now()) + " " + target);
    } else if (is_targets) {
      std::vector<Atom> offered = {targets_, timestamp_};
      for (const auto& [atom, answer] : offered_) offered.push_back(atom);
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
    } else if (text != offered_.end()) {
      const auto& [type, bytes] = text->second;
      if (bytes.size() <= chunk_) {
        XChangeProperty(display_, request.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()));
        Say("served " + std::to_string(Now()) + " " + target + " " + std::to_string(bytes.size()));
      } else {
        // The requestor deletes the property to ask for each next chunk.
        XSelectInput(display_, request.requestor, PropertyChangeMask);
        long size = static_cast<long>(bytes.size());
        XChangeProperty(display_, request.requestor, property, incr_, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&size), 1);
        transfers_[{request.requestor, property}] = Transfer{request.target, type, &bytes};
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
    // The line printed is true once the server has the answer.
    XSync(display_, False);
  }

  void Continue(Window requestor, Atom property) {
    auto it = transfers_.find({requestor, property});
    if (it == transfers_.end()) return;
    Transfer& transfer = it->second;
    if (options_.pace_ms > 0) {
      const timespec pause{options_.pace_ms / 1000, (options_.pace_ms % 1000) * 1000000};
      nanosleep(&pause, nullptr);
    }
    const std::string& bytes = *transfer.bytes;
    const std::size_t length = std::min(chunk_, bytes.size() - transfer.offset);
    XChangeProperty(display_, requestor, property, transfer.type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data() + transfer.offset),
                    static_cast<int>(length));
    transfer.offset += length;
    if (options_.die_after > 0 && ++pieces_ >= options_.die_after) {
      XSync(display_, False);
      _exit(0);  // as a program that crashes: no goodbye, the server cleans up
    }
    if (length == 0) {  // the empty chunk that ends the transfer has gone out
      Say("served " + std::to_string(Now()) + " " + AtomName(display_, transfer.target) + " " +
          std::to_string(bytes.size()));
      XSelectInput(display_, requestor, NoEventMask);
      transfers_.erase(it);
    }
    XFlush(display_);
  }

  Display* display_;
  std::string text_;
  bool secret_;
  bool quiet_targets_;
  Options options_;
  Window window_;
  Time time_ = CurrentTime;
  Atom clipboard_, targets_, timestamp_, incr_, hint_;
  std::map<Atom, std::pair<Atom, std::string>> offered_;  // target: the answer's type, bytes
  std::size_t chunk_;
  std::map<std::pair<Window, Atom>, Transfer> transfers_;
  std::vector<XSelectionRequestEvent> held_;
  long pieces_ = 0;
  bool lost_ = false;
};

int Usage() {
  std::fprintf(stderr,
               "usage: clip_owner [--secret] [--quiet-targets] [--offer T1,T2,...] "
               "[--no-targets]\n  [--chunk BYTES] [--pace MS] [--die-after PIECES] [--late] "
               "(--text TEXT | --file PATH | --size BYTES [--tag TAG])\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool have_text = false;
  std::string text, tag = "clip_owner";
  long long size = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--secret") {
      options.secret = true;
    } else if (arg == "--quiet-targets") {
      options.quiet_targets = true;
    } else if (arg == "--no-targets") {
      options.no_targets = true;
    } else if (arg == "--late") {
      options.late = true;
    } else if (arg == "--offer" && has_value) {
      options.offer = Split(argv[++i]);
    } else if (arg == "--chunk" && has_value) {
      options.chunk = static_cast<std::size_t>(std::atoll(argv[++i]));
    } else if (arg == "--pace" && has_value) {
      options.pace_ms = std::atol(argv[++i]);
    } else if (arg == "--die-after" && has_value) {
      options.die_after = std::atol(argv[++i]);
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
  struct sigaction release {};
  release.sa_handler = [](int) { g_release = 1; };
  sigaction(SIGUSR1, &release, nullptr);
  // A requestor that went away in the middle is its own business: errors are not fatal here.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

  Owner owner(display, std::move(text), std::move(options));
  if (!owner.Take()) {
    std::fprintf(stderr, "clip_owner: could not take the clipboard\n");
    return 1;
  }
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (!g_stop) {
    if (g_release) {
      g_release = 0;
      if (!owner.Release()) break;
    }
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

// clip_manager: the session's clipboard manager as the freedesktop ClipboardManager protocol
// has it, for the scenarios of a program's end. It owns the CLIPBOARD_MANAGER selection; asked
// for SAVE_TARGETS, it fetches the CLIPBOARD's text (UTF8_STRING, in INCR pieces when large)
// from its owner and then answers the request. Once that owner is gone (its window destroyed,
// its connection closed, or the selection given up), it takes the CLIPBOARD with the text and
// serves it (TARGETS and UTF8_STRING, in one piece).
//
//   clip_manager
//
// Output, one line each, flushed at once; times are CLOCK_MONOTONIC nanoseconds:
//   ready T             CLIPBOARD_MANAGER is ours
//   save T              a SAVE_TARGETS request arrived
//   saved T BYTES       the text was fetched and the request answered
//   unsaved T           the owner gave no text: the request was refused
//   took T              the CLIPBOARD is ours, with the saved text
//   served T TARGET BYTES
// SIGTERM and SIGINT end it with status 0.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <cstdio>
#include <optional>
#include <string>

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

class Manager {
 public:
  explicit Manager(Display* display) : display_(display) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display_, window_, PropertyChangeMask);
    manager_ = Intern("CLIPBOARD_MANAGER");
    save_targets_ = Intern("SAVE_TARGETS");
    clipboard_ = Intern("CLIPBOARD");
    targets_ = Intern("TARGETS");
    utf8_ = Intern("UTF8_STRING");
    incr_ = Intern("INCR");
    transfer_ = Intern("CLIP_MANAGER_TEXT");
  }

  bool Start() {
    int error_base = 0;
    if (!XFixesQueryExtension(display_, &xfixes_base_, &error_base)) return false;
    XFixesSelectSelectionInput(display_, window_, clipboard_,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    XSetSelectionOwner(display_, manager_, window_, ServerTime());
    if (XGetSelectionOwner(display_, manager_) != window_) return false;
    Say("ready " + std::to_string(Now()));
    return true;
  }

  void Handle(const XEvent& event) {
    if (event.type == SelectionRequest) {
      Answer(event.xselectionrequest);
    } else if (event.type == xfixes_base_ + XFixesSelectionNotify) {
      const auto& change = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
      const bool gone = change.subtype != XFixesSetSelectionOwnerNotify || change.owner == None;
      if (gone && saved_ && !own_) {
        XSetSelectionOwner(display_, clipboard_, window_, change.timestamp);
        own_ = XGetSelectionOwner(display_, clipboard_) == window_;
        if (own_) Say("took " + std::to_string(Now()));
      } else if (change.owner != window_) {
        own_ = false;
      }
    }
  }

 private:
  Atom Intern(const char* name) { return XInternAtom(display_, name, False); }

  Time ServerTime() {
    XChangeProperty(display_, window_, transfer_, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display_, window_, PropertyChangeMask, &event);
    XDeleteProperty(display_, window_, transfer_);
    return event.xproperty.time;
  }

  // The next event `wanted` picks, up to five seconds away; nothing else arrives meanwhile
  // that the manager must answer.
  template <typename Wanted>
  std::optional<XEvent> Await(Wanted wanted) {
    const long long deadline = Now() + 5'000'000'000LL;
    while (Now() < deadline && !g_stop) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (wanted(event)) return event;
      }
      pollfd connection{ConnectionNumber(display_), POLLIN, 0};
      poll(&connection, 1, 100);
    }
    return std::nullopt;
  }

  std::string TakeProperty(Atom* type) {
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display_, window_, transfer_, 0, 1 << 26, True, AnyPropertyType, type,
                       &format, &items, &left, &data);
    std::string bytes;
    if (data) {
      bytes.assign(reinterpret_cast<const char*>(data), items * (format == 32 ? sizeof(long) : 1));
      XFree(data);
    }
    return bytes;
  }

  // The CLIPBOARD owner's UTF-8 text, nothing when it refuses or stays silent.
  std::optional<std::string> Fetch(Time time) {
    XConvertSelection(display_, clipboard_, utf8_, transfer_, window_, time);
    const std::optional<XEvent> answer = Await([&](const XEvent& event) {
      return event.type == SelectionNotify && event.xselection.selection == clipboard_;
    });
    if (!answer || answer->xselection.property == None) return std::nullopt;
    Atom type = None;
    std::string text = TakeProperty(&type);
    if (type != incr_) return text;
    text.clear();
    for (;;) {
      const std::optional<XEvent> piece = Await([&](const XEvent& event) {
        return event.type == PropertyNotify && event.xproperty.atom == transfer_ &&
               event.xproperty.state == PropertyNewValue;
      });
      if (!piece) return std::nullopt;
      const std::string bytes = TakeProperty(&type);
      if (bytes.empty()) return text;
      text += bytes;
    }
  }

  void Answer(const XSelectionRequestEvent& request) {
    const Atom property = request.property == None ? request.target : request.property;
    bool ok = false;
    if (request.selection == manager_ && request.target == save_targets_) {
      Say("save " + std::to_string(Now()));
      std::optional<std::string> text = Fetch(request.time);
      if (text) {
        text_ = std::move(*text);
        saved_ = true;
        ok = true;
        Say("saved " + std::to_string(Now()) + " " + std::to_string(text_.size()));
      } else {
        Say("unsaved " + std::to_string(Now()));
      }
    } else if (request.selection == clipboard_ && own_ && request.target == targets_) {
      const Atom offered[] = {targets_, utf8_};
      XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
      ok = true;
    } else if (request.selection == clipboard_ && own_ && request.target == utf8_) {
      XChangeProperty(display_, request.requestor, property, utf8_, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text_.data()),
                      static_cast<int>(text_.size()));
      Say("served " + std::to_string(Now()) + " UTF8_STRING " + std::to_string(text_.size()));
      ok = true;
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

  Display* display_;
  Window window_;
  int xfixes_base_ = 0;
  Atom manager_, save_targets_, clipboard_, targets_, utf8_, incr_, transfer_;
  std::string text_;
  bool saved_ = false;
  bool own_ = false;
};

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "clip_manager: cannot open the X display\n");
    return 1;
  }
  struct sigaction stop {};
  stop.sa_handler = [](int) { g_stop = 1; };
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);

  Manager manager(display);
  if (!manager.Start()) {
    std::fprintf(stderr, "clip_manager: could not take CLIPBOARD_MANAGER\n");
    return 1;
  }
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (!g_stop) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      manager.Handle(event);
    }
    poll(&connection, 1, 200);
  }
  XCloseDisplay(display);
  return 0;
}

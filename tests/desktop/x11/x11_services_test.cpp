// The X11 desktop's services beyond the contract table, on an X server of the test's own:
// large texts both ways through xclip, the password managers' mark, the text formats owners
// offer, copies made in Kopino's own fields, owners that trickle, die or answer late, the
// hotkeys with the lock keys on, the typed Ctrl+V with Shift held, addresses handed to
// xdg-open, the end of the event loop on SIGTERM, and the dialog's viewer over a text of
// megabytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/errors.h"
#include "desktop/gtk/memo_gtk.h"
#include "desktop/x11/clipboard_x11.h"
#include "desktop/x11/x11_desktop_gtk.h"
#include "tests/settings/temp_folder.h"
// After GoogleTest and the desktop's headers: Xlib's macros (None, KeyPress) clash with names.
#include "tests/desktop/x11/x11_test_support.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kopino::desktop::x11 {
namespace {

using kopino::testing::ReadBytes;
using kopino::testing::TempFolder;
using kopino::testing::WriteBytes;
using testing::BackgroundProgram;
using testing::RunUntil;
using testing::ServingOwner;

// Runs a program and waits for its end while GTK's loop runs (it may be reading from us).
// Its exit status, or -1 when it did not end in time.
int RunProgram(std::vector<std::string> argv, const std::string& what) {
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  GPid pid = 0;
  GError* error = nullptr;
  if (!g_spawn_async(nullptr, args.data(), nullptr,
                     static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                              G_SPAWN_STDERR_TO_DEV_NULL),
                     nullptr, nullptr, &pid, &error)) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << error->message;
    g_error_free(error);
    return -1;
  }
  struct Exit {
    bool done = false;
    int status = 0;
  } exit;
  g_child_watch_add(
      pid,
      [](GPid child, gint status, gpointer data) {
        auto* exit = static_cast<Exit*>(data);
        exit->done = true;
        exit->status = status;
        g_spawn_close_pid(child);
      },
      &exit);
  if (!RunUntil([&] { return exit.done; }, what, 60)) return -1;
  return WEXITSTATUS(exit.status);
}

std::vector<std::string> ClipOwnerCommand(std::vector<std::string> args) {
  args.insert(args.begin(), KOPINO_CLIP_OWNER);
  return args;
}

// clip_owner (tests/x11_tools) owning the clipboard, its lines in a file, until it is ended.
class ClipOwner {
 public:
  ClipOwner(const std::filesystem::path& log, std::vector<std::string> args)
      : log_(log), program_(ClipOwnerCommand(std::move(args)), log) {
    if (!Said("ready")) ADD_FAILURE() << "clip_owner did not take the clipboard";
  }

  // Waits (from any thread: GTK's loop is not run) for a line of the form "WORD time REST".
  bool Said(const std::string& word, const std::string& rest = "") const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(log_);
      for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string said, time, remainder;
        fields >> said >> time;
        std::getline(fields >> std::ws, remainder);
        if (said == word && (rest.empty() || remainder == rest)) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "clip_owner never said " << word << " " << rest;
    return false;
  }
  // Lets a --late owner answer.
  void Release() const { program_.Signal(SIGUSR1); }

 private:
  std::filesystem::path log_;
  BackgroundProgram program_;
};

class X11ServicesTest : public ::testing::Test {
 protected:
  std::unique_ptr<Desktop> desktop_ = MakeX11Desktop();
  TempFolder folder_;
};

// --- Large texts go both ways, in pieces (INCR) beyond one request's size.

struct BigText {
  const char* name;
  std::size_t size;
};

class ClipboardBigTexts : public X11ServicesTest, public ::testing::WithParamInterface<BigText> {
 protected:
  // Japanese and ASCII mixed, so that a piece boundary falls inside a character.
  static std::string Text(std::size_t size) {
    const std::string pattern = "コピー and paste 日本語\t";
    std::string text;
    text.reserve(size + pattern.size());
    while (text.size() < size) text += pattern;
    return text;
  }
};

TEST_P(ClipboardBigTexts, AnotherProgramReadsWhatKopinoWrote) {
  const std::string text = Text(GetParam().size);
  desktop_->clipboard().WriteText(text);
  const auto out = folder_.path() / "out";
  ASSERT_EQ(RunProgram({"sh", "-c", "xclip -selection clipboard -o > '" + out.string() + "'"},
                       "xclip reading the clipboard"),
            0);
  EXPECT_TRUE(ReadBytes(out) == text)
      << "xclip read " << ReadBytes(out).size() << " of " << text.size() << " bytes";
}

TEST_P(ClipboardBigTexts, KopinoReadsWhatAnotherProgramWrote) {
  const std::string text = Text(GetParam().size);
  const auto in = folder_.path() / "in";
  WriteBytes(in, text);
  testing::OtherClient observer;
  const ::Window before = observer.ClipboardOwner();
  // In the foreground (-quiet), serving the clipboard until it is ended.
  BackgroundProgram xclip({"xclip", "-quiet", "-selection", "clipboard", "-i", in.string()});
  ASSERT_TRUE(
      RunUntil([&] { return observer.ClipboardOwner() != before; }, "xclip taking the clipboard"));
  const std::optional<std::string> read = desktop_->clipboard().ReadText();
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(*read == text) << "read " << read->size() << " of " << text.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ClipboardBigTexts,
                         ::testing::Values(BigText{"one_megabyte", 1 << 20},
                                           BigText{"sixty_four_megabytes", 64 << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Password managers mark their copies; Kopino keeps away from them.

struct Offer {
  const char* name;
  std::map<std::string, std::string> targets;
  std::optional<std::string> read;
};

class ClipboardOffers : public X11ServicesTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(ClipboardOffers, ReadsTextUnlessMarkedSecret) {
  ServingOwner owner(GetParam().targets);
  EXPECT_EQ(desktop_->clipboard().ReadText(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ClipboardOffers,
    ::testing::Values(
        Offer{"plain_text", {{"UTF8_STRING", "日本語"}}, "日本語"},
        Offer{"marked_secret",
              {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}},
              std::nullopt},
        // The hint keeps a copy out whatever it says: it is never asked for.
        Offer{"hint_of_any_content",
              {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "other"}},
              std::nullopt},
        Offer{"text_ends_at_nul", {{"UTF8_STRING", std::string("ab\0cd", 5)}}, "ab"},
        Offer{"latin1_only", {{"STRING", "caf\xE9"}}, "caf\xC3\xA9"},
        // Latin-1 labelled as UTF-8: what is not UTF-8 shows as U+FFFD.
        Offer{"mislabelled_latin1", {{"UTF8_STRING", "caf\xE9 ok"}}, "caf\xEF\xBF\xBD ok"},
        Offer{"picture_only", {{"image/png", "\x89PNG"}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Owners name their text in several ways; each is read as UTF-8, the best offer first.

struct Format {
  const char* name;
  std::vector<std::string> owner_args;
  std::string read;
};

class ClipboardFormats : public X11ServicesTest, public ::testing::WithParamInterface<Format> {};

TEST_P(ClipboardFormats, ReadsTheTextAsUtf8) {
  ClipOwner owner(folder_.path() / "owner.log", GetParam().owner_args);
  EXPECT_EQ(desktop_->clipboard().ReadText(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ClipboardFormats,
    ::testing::Values(
        // TEXT leaves the encoding to the owner: STRING for Latin-1, COMPOUND_TEXT beyond it.
        Format{"text_in_latin1", {"--offer", "TEXT", "--text", "café"}, "café"},
        Format{
            "text_beyond_latin1", {"--offer", "TEXT", "--text", "日本語 Ж café"}, "日本語 Ж café"},
        Format{"compound_text", {"--offer", "COMPOUND_TEXT", "--text", "コピー 😀 ü"}, "コピー 😀 ü"},
        Format{"text_plain", {"--offer", "text/plain", "--text", "plain ü"}, "plain ü"},
        Format{
            "text_plain_utf8", {"--offer", "text/plain;charset=utf-8", "--text", "日本"}, "日本"},
        Format{"text_plain_utf8_upper_case",
               {"--offer", "text/plain;charset=UTF-8", "--text", "日本"},
               "日本"},
        // STRING would lose the Japanese: the compound text is taken.
        Format{"best_of_two", {"--offer", "STRING,COMPOUND_TEXT", "--text", "日本語"}, "日本語"},
        Format{"text_plain_mislabelled",
               {"--offer", "text/plain", "--text", "caf\xE9"},
               "caf\xEF\xBF\xBD"},
        // An owner that lists no targets is asked for UTF-8 all the same.
        Format{"no_targets_list", {"--no-targets", "--text", "unlisted"}, "unlisted"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Copies made in Kopino's own fields (GTK's connection owns the clipboard then).

struct OwnField {
  const char* name;
  const char* text;
  GtkWidget* (*make)(const char* text);
  void (*select_all)(GtkWidget*);
};

class OwnCopies : public X11ServicesTest, public ::testing::WithParamInterface<OwnField> {};

TEST_P(OwnCopies, AreReadAtOnce) {
  // In a window, as in the dialog: a field copies to the clipboard of its window's screen.
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* field = GetParam().make(GetParam().text);
  gtk_container_add(GTK_CONTAINER(window), field);
  GetParam().select_all(field);
  g_signal_emit_by_name(field, "copy-clipboard");
  gdk_display_sync(gdk_display_get_default());
  EXPECT_EQ(desktop_->clipboard().ReadText(), GetParam().text);
  gtk_widget_destroy(window);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OwnCopies,
    ::testing::Values(OwnField{"spin_field", "42",
                               [](const char* text) {
                                 // The dialog's spin field is an entry; its text is what is copied.
                                 GtkWidget* entry = gtk_spin_button_new_with_range(0, 100, 1);
                                 gtk_entry_set_text(GTK_ENTRY(entry), text);
                                 return entry;
                               },
                               [](GtkWidget* entry) {
                                 gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
                               }},
                      OwnField{"memo", "メモ 42",
                               [](const char* text) {
                                 GtkWidget* view = gtk_text_view_new();
                                 gtk_text_buffer_set_text(
                                     gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), text, -1);
                                 return view;
                               },
                               [](GtkWidget* view) {
                                 GtkTextBuffer* buffer =
                                     gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
                                 GtkTextIter start, end;
                                 gtk_text_buffer_get_bounds(buffer, &start, &end);
                                 gtk_text_buffer_select_range(buffer, &start, &end);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A read gives up on an owner that trickles, sends too much or dies in the middle.

using linux_desktop::ReadLimits;
using std::chrono::milliseconds;

struct GiveUp {
  const char* name;
  std::vector<std::string> owner_args;
  ReadLimits limits;
};

class ClipboardGivesUp : public X11ServicesTest, public ::testing::WithParamInterface<GiveUp> {};

TEST_P(ClipboardGivesUp, WithTheClipboardError) {
  X11Clipboard clipboard(GetParam().limits);
  ClipOwner owner(folder_.path() / "owner.log", GetParam().owner_args);
  EXPECT_THROW(clipboard.ReadText(), ClipboardError);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ClipboardGivesUp,
    ::testing::Values(
        // Each piece within the silence allowed, the whole far beyond the time allowed.
        GiveUp{"trickles",
               {"--size", "200000", "--chunk", "1000", "--pace", "25"},
               {milliseconds(1000), milliseconds(1000)}},
        GiveUp{"larger_than_allowed",
               {"--size", "3000000"},
               {milliseconds(2000), milliseconds(10000), 1 << 20}},
        GiveUp{"dies_in_the_middle",
               {"--size", "3000000", "--chunk", "100000", "--die-after", "3"},
               {milliseconds(500), milliseconds(10000)}}),
    [](const auto& info) { return std::string(info.param.name); });

// An owner answers a request after the read that made it gave up, while the next read waits
// for another owner: the late answer (a refusal of TARGETS) must not be taken for the new one.
TEST_F(X11ServicesTest, AnAnswerAfterItsReadGaveUpReachesNoLaterRead) {
  X11Clipboard clipboard({milliseconds(2000), milliseconds(2000)});
  ClipOwner late(folder_.path() / "late.log", {"--late", "--no-targets", "--text", "old"});
  EXPECT_THROW(clipboard.ReadText(), ClipboardError);
  ASSERT_TRUE(late.Said("held", "TARGETS"));
  ClipOwner next(folder_.path() / "next.log",
                 {"--late", "--offer", "text/plain;charset=utf-8", "--text", "new"});
  std::thread conductor([&] {
    if (!next.Said("held", "TARGETS")) return;  // the second read has asked
    late.Release();
    late.Said("refused", "TARGETS");  // the server has the late answer before the new one
    next.Release();
  });
  std::optional<std::string> read;
  EXPECT_NO_THROW(read = clipboard.ReadText());
  conductor.join();
  EXPECT_EQ(read, "new");
}

// Another program reading Kopino's text in pieces, on a thread of its own: it takes the first
// piece at once and the others only once `go_on` holds.
class PieceReader {
 public:
  explicit PieceReader(std::function<bool()> go_on)
      : go_on_(std::move(go_on)), thread_([this] { Read(); }) {}
  ~PieceReader() { thread_.join(); }

  std::atomic<bool> started{false};
  std::atomic<bool> done{false};
  std::size_t size() const { return text_.size(); }  // once done

 private:
  bool Next(Display* display, XEvent& event) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (XPending(display) == 0) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      pollfd socket{ConnectionNumber(display), POLLIN, 0};
      poll(&socket, 1, 20);
    }
    XNextEvent(display, &event);
    return true;
  }
  bool Take(Display* display, ::Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 1 << 24, True, AnyPropertyType, &type, &format,
                       &items, &left, &data);
    const bool piece = type != Intern(display, "INCR");
    if (data && piece) text_.append(reinterpret_cast<char*>(data), items);
    if (data) XFree(data);
    return piece && items > 0;
  }
  void Read() {
    DisplayPtr display = OpenDisplay();
    HiddenWindow window(display.get(), PropertyChangeMask);
    const Atom property = Intern(display.get(), "PIECE_READER");
    XConvertSelection(display.get(), Intern(display.get(), "CLIPBOARD"),
                      Intern(display.get(), "UTF8_STRING"), property, window.id(), CurrentTime);
    XFlush(display.get());
    XEvent event;
    do {
      if (!Next(display.get(), event)) return;
    } while (event.type != SelectionNotify);
    Take(display.get(), window.id(), property);  // the announcement
    started = true;
    for (bool first = true;; first = false) {
      do {
        if (!Next(display.get(), event)) return;
      } while (!(event.type == PropertyNotify && event.xproperty.state == PropertyNewValue));
      if (!first) {
        while (!go_on_()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!Take(display.get(), window.id(), property)) break;
    }
    done = true;
  }

  std::function<bool()> go_on_;
  std::string text_;
  std::thread thread_;
};

// A transfer of Kopino's own text goes on while Kopino waits on another program's copy.
TEST_F(X11ServicesTest, KopinoServesItsTextWhileItReads) {
  X11Clipboard kopino({milliseconds(1000), milliseconds(1500)});
  const std::string text(3 << 20, 'k');  // more than one request carries
  kopino.WriteText(text);
  std::atomic<const ClipOwner*> trickler{nullptr};
  PieceReader reader([&] {
    const ClipOwner* owner = trickler.load();
    return owner && owner->Said("request", "TARGETS");  // Kopino's read has begun
  });
  ASSERT_TRUE(RunUntil([&] { return reader.started.load(); }, "Kopino announcing its transfer"));
  ClipOwner trickling(folder_.path() / "owner.log",
                      {"--size", "200000", "--chunk", "1000", "--pace", "25"});
  trickler = &trickling;
  EXPECT_THROW(kopino.ReadText(), ClipboardError);
  EXPECT_TRUE(reader.done.load()) << "the transfer stopped while Kopino read";
  RunUntil([&] { return reader.done.load(); }, "the transfer's end");
  EXPECT_EQ(reader.size(), text.size());
}

// --- Hotkeys work whichever lock keys are on.

class Recorder final : public WindowMessages {
 public:
  void WMHotKey(int id) override { hotkeys.push_back(id); }
  void KeyUp(std::uint16_t key, bool) override { key_ups.push_back(key); }
  std::vector<int> hotkeys;
  std::vector<std::uint16_t> key_ups;
};

// Types keys as the user would, through XTest on a connection of the test's own.
class User {
 public:
  void Press(KeySym key) { Type(key, true); }
  void Release(KeySym key) { Type(key, false); }
  void Tap(KeySym key) {
    Press(key);
    Release(key);
  }

 private:
  void Type(KeySym key, bool down) {
    XTestFakeKeyEvent(display_.get(), XKeysymToKeycode(display_.get(), key), down, CurrentTime);
    XSync(display_.get(), False);
  }
  DisplayPtr display_ = OpenDisplay();
};

struct Locks {
  const char* name;
  std::vector<KeySym> on;
};

class HotkeyLocks : public X11ServicesTest, public ::testing::WithParamInterface<Locks> {
 protected:
  ~HotkeyLocks() override {
    for (KeySym lock : GetParam().on) user_.Tap(lock);  // off again
  }
  User user_;
};

TEST_P(HotkeyLocks, CtrlAndTheKeyReachTheWindow) {
  Recorder recorder;
  WindowSpec spec;
  spec.caption = "hotkeys";
  const auto window = desktop_->NewWindow(spec, recorder);
  ASSERT_TRUE(desktop_->hotkeys().Register(window->Handle(), 0x2001, 'D'));
  for (KeySym lock : GetParam().on) user_.Tap(lock);
  user_.Press(XK_Control_L);
  user_.Tap(XK_d);
  user_.Release(XK_Control_L);
  EXPECT_TRUE(RunUntil([&] { return !recorder.hotkeys.empty(); }, "the hotkey"));
  EXPECT_EQ(recorder.hotkeys, std::vector<int>{0x2001});
  desktop_->hotkeys().Unregister(window->Handle(), 0x2001);
}

INSTANTIATE_TEST_SUITE_P(LockKeys, HotkeyLocks,
                         ::testing::Values(Locks{"none", {}}, Locks{"caps_lock", {XK_Caps_Lock}},
                                           Locks{"num_lock", {XK_Num_Lock}},
                                           Locks{"both", {XK_Caps_Lock, XK_Num_Lock}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Ctrl+V typed on the user's behalf.

// A window of the test with the keyboard focus, recording the keys it gets with the modifiers
// held at each.
class KeyTarget {
 public:
  KeyTarget() {
    gtk_window_set_title(GTK_WINDOW(window_), "paste target");
    gtk_window_set_default_size(GTK_WINDOW(window_), 200, 100);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(&KeyTarget::OnKey), this);
    g_signal_connect(window_, "key-release-event", G_CALLBACK(&KeyTarget::OnKey), this);
    g_signal_connect(window_, "map-event", G_CALLBACK(&KeyTarget::OnMapped), this);
    gtk_window_present(GTK_WINDOW(window_));
    RunUntil([&] { return viewable_; }, "the target window on the screen");
    // The focus is given directly too: a window manager may not hand it to a new window.
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(gtk_widget_get_window(window_)),
                   RevertToParent, CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(display);
    RunUntil([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(window_)); },
             "the target focused");
  }
  ~KeyTarget() { gtk_widget_destroy(window_); }

  struct Key {
    bool down;
    guint keyval;
    bool ctrl;
    bool shift;
    friend bool operator==(const Key&, const Key&) = default;
  };
  std::vector<Key> keys;

 private:
  static gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<KeyTarget*>(data)->viewable_ = true;
    return FALSE;
  }
  static gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    static_cast<KeyTarget*>(data)->keys.push_back(
        {event->type == GDK_KEY_PRESS, gdk_keyval_to_lower(event->keyval),
         (event->state & GDK_CONTROL_MASK) != 0, (event->state & GDK_SHIFT_MASK) != 0});
    return TRUE;
  }
  GtkWidget* window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  bool viewable_ = false;
};

TEST_F(X11ServicesTest, CtrlVIsTypedWithTheShiftTheUserHoldsLifted) {
  KeyTarget target;
  User user;
  user.Press(XK_Shift_L);
  ASSERT_TRUE(RunUntil([&] { return !target.keys.empty(); }, "the user's Shift"));
  target.keys.clear();
  desktop_->keyboard().SendCtrlV();
  // Ctrl's release comes last: everything before it has arrived by then.
  ASSERT_TRUE(RunUntil(
      [&] {
        return !target.keys.empty() && !target.keys.back().down &&
               target.keys.back().keyval == GDK_KEY_Control_L;
      },
      "Ctrl's release"));
  user.Release(XK_Shift_L);
  std::vector<KeyTarget::Key> v_keys;
  for (const auto& key : target.keys) {
    if (key.keyval == GDK_KEY_v) v_keys.push_back(key);
  }
  EXPECT_EQ(v_keys, (std::vector<KeyTarget::Key>{{true, GDK_KEY_v, true, false},
                                                 {false, GDK_KEY_v, true, false}}));
}

// --- Addresses go to xdg-open as they are, with no shell between.

TEST_F(X11ServicesTest, OpenAddressHandsTheAddressToXdgOpenAsOneArgument) {
  const auto bin = folder_.path() / "bin";
  std::filesystem::create_directory(bin);
  const auto seen = folder_.path() / "seen";
  WriteBytes(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                   seen.string() + ".tmp'\nmv '" + seen.string() + ".tmp' '" +
                                   seen.string() + "'\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  const std::string address = "mailto:a@example.com?subject=$(touch x); `id` 'q' \"d\" & |";
  desktop_->shell().OpenAddress(address);
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(seen); }, "xdg-open to run"));
  EXPECT_EQ(ReadBytes(seen), address + "\n");
}

// --- The event loop ends on SIGTERM and SIGINT, as Terminate ends it.

class LoopSignals : public X11ServicesTest, public ::testing::WithParamInterface<int> {};

TEST_P(LoopSignals, EndTheEventLoop) {
  static int signal_number;
  signal_number = GetParam();
  g_idle_add(
      [](gpointer) -> gboolean {
        kill(getpid(), signal_number);
        return G_SOURCE_REMOVE;
      },
      nullptr);
  desktop_->application().Run();
  SUCCEED() << "the loop ended and the process lives";
}

INSTANTIATE_TEST_SUITE_P(Signals, LoopSignals, ::testing::Values(SIGTERM, SIGINT));

// --- The viewer holds only what is in sight, wherever its scroll bars point.

struct MemoParts {
  GtkTextView* view = nullptr;
  GtkAdjustment* lines = nullptr;
  GtkAdjustment* columns = nullptr;

  std::string Shown() const {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string shown = text;
    g_free(text);
    return shown;
  }
};

MemoParts PartsOf(GtkWidget* memo) {
  MemoParts parts;
  GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_bin_get_child(GTK_BIN(memo))));
  for (GList* child = children; child; child = child->next) {
    GtkWidget* widget = GTK_WIDGET(child->data);
    if (GTK_IS_SCROLLED_WINDOW(widget))
      parts.view = GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(widget)));
    if (!GTK_IS_SCROLLBAR(widget)) continue;
    const bool vertical =
        gtk_orientable_get_orientation(GTK_ORIENTABLE(widget)) == GTK_ORIENTATION_VERTICAL;
    (vertical ? parts.lines : parts.columns) = gtk_range_get_adjustment(GTK_RANGE(widget));
  }
  g_list_free(children);
  return parts;
}

TEST_F(X11ServicesTest, TheViewerHoldsOnlyTheLinesAndColumnsInSight) {
  // 50,000 short lines (CR LF) and then one line of a megabyte.
  std::string text;
  for (int i = 0; i < 50000; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += std::string(1 << 20, 'x') + "end";
  MemoArgs args;
  args.bounds = {144, 0, 233, 121};
  gtk::GtkMemoControl memo(args);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixed);
  gtk_widget_set_size_request(memo.widget(), args.bounds.width, args.bounds.height);
  gtk_fixed_put(GTK_FIXED(fixed), memo.widget(), args.bounds.left, args.bounds.top);
  gtk_widget_show_all(window);
  memo.SetText(text);
  const MemoParts parts = PartsOf(memo.widget());
  ASSERT_TRUE(parts.view && parts.lines && parts.columns);
  ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(parts.view)); },
                       "the viewer to show"));
  // The part in sight does not widen the viewer beyond its place.
  gtk_adjustment_set_value(parts.lines, 49999);
  while (gtk_events_pending()) gtk_main_iteration();
  EXPECT_EQ(gtk_widget_get_allocated_width(memo.widget()), args.bounds.width);
  EXPECT_EQ(gtk_widget_get_allocated_height(memo.widget()), args.bounds.height);
  gtk_adjustment_set_value(parts.lines, 0);

  EXPECT_EQ(gtk_adjustment_get_upper(parts.lines), 50001);
  EXPECT_EQ(gtk_adjustment_get_upper(parts.columns), (1 << 20) + 4);
  const std::string first = parts.Shown();
  EXPECT_EQ(first.rfind("line 0\nline 1\nline 2\n", 0), 0u) << first.substr(0, 40);
  EXPECT_LT(first.size(), 2000u);

  gtk_adjustment_set_value(parts.lines, 25000);
  EXPECT_EQ(parts.Shown().rfind("line 25000\nline 25001\n", 0), 0u);

  // The bars at their ends show the end of the long line; the short lines show nothing that
  // far right.
  gtk_adjustment_set_value(parts.lines, gtk_adjustment_get_upper(parts.lines));
  gtk_adjustment_set_value(parts.columns, gtk_adjustment_get_upper(parts.columns));
  const std::string end = parts.Shown();
  const std::string last_line = end.substr(end.rfind('\n') + 1);
  EXPECT_EQ(last_line.substr(last_line.size() - 5), "xxend");
  EXPECT_LT(last_line.size(), 300u);
  EXPECT_EQ(end.find("line"), std::string::npos);
  gtk_widget_destroy(window);
}

// --- What is copied from the viewer is taken from the whole text, not from the part in sight.

// A viewer in a window of its own, showing `text`.
class ShownMemo {
 public:
  explicit ShownMemo(std::string_view text) : memo_(Args()) {
    gtk_widget_set_size_request(memo_.widget(), Args().bounds.width, Args().bounds.height);
    gtk_container_add(GTK_CONTAINER(window_), memo_.widget());
    gtk_widget_show_all(window_);
    memo_.SetText(text);
    parts_ = PartsOf(memo_.widget());
    if (!RunUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(parts_.view)); },
                  "the viewer to show")) {
      ADD_FAILURE() << "the viewer did not show";
    }
  }
  ~ShownMemo() { gtk_widget_destroy(window_); }
  const MemoParts& parts() const { return parts_; }

  // Opens the view's context menu (as the Menu key does) and picks the item of that caption.
  void PickFromMenu(const char* caption) const {
    gboolean shown = FALSE;
    g_signal_emit_by_name(parts_.view, "popup-menu", &shown);
    // The menu comes once the clipboard has said whether there is anything to paste.
    GtkWidget* menu = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
          for (GList* it = gtk_menu_get_for_attach_widget(GTK_WIDGET(parts_.view)); it;
               it = it->next) {
            if (gtk_widget_get_visible(GTK_WIDGET(it->data))) menu = GTK_WIDGET(it->data);
          }
          return menu != nullptr;
        },
        "the context menu"));
    GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
    GtkWidget* picked = nullptr;
    for (GList* item = items; item; item = item->next) {
      if (!GTK_IS_MENU_ITEM(item->data)) continue;
      const gchar* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item->data));
      if (label && std::string(label) == g_dgettext("gtk30", caption))
        picked = GTK_WIDGET(item->data);
    }
    g_list_free(items);
    ASSERT_NE(picked, nullptr) << "no item " << caption;
    gtk_menu_item_activate(GTK_MENU_ITEM(picked));
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu));
  }

 private:
  static MemoArgs Args() {
    MemoArgs args;
    args.bounds = {0, 0, 233, 121};
    return args;
  }
  gtk::GtkMemoControl memo_;
  GtkWidget* window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  MemoParts parts_;
};

// 5,000 numbered lines of different lengths, many more and wider than the viewer shows.
std::vector<std::string> NumberedLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 5000; ++i) {
    lines.push_back("行 " + std::to_string(i) + " of the text" + std::string(60 + i % 7, '.'));
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

struct WholeCopy {
  const char* name;
  void (*select_all_and_copy)(const ShownMemo& memo);
};

class MemoCopies : public X11ServicesTest, public ::testing::WithParamInterface<WholeCopy> {};

TEST_P(MemoCopies, SelectAllThenCopyGivesTheWholeText) {
  const std::string text = Joined(NumberedLines());
  ShownMemo memo(text);
  gtk_adjustment_set_value(memo.parts().lines, 2000);  // selected wherever the view is
  GetParam().select_all_and_copy(memo);
  gdk_display_sync(gdk_display_get_default());
  const std::optional<std::string> copied = desktop_->clipboard().ReadText();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->size(), text.size());
  EXPECT_TRUE(*copied == text) << copied->substr(0, 40);
}

INSTANTIATE_TEST_SUITE_P(Ways, MemoCopies,
                         ::testing::Values(WholeCopy{"keys",
                                                     [](const ShownMemo& memo) {
                                                       // What Ctrl+A and Ctrl+C do.
                                                       g_signal_emit_by_name(memo.parts().view,
                                                                             "select-all", TRUE);
                                                       g_signal_emit_by_name(memo.parts().view,
                                                                             "copy-clipboard");
                                                     }},
                                           WholeCopy{"context_menu",
                                                     [](const ShownMemo& memo) {
                                                       memo.PickFromMenu("Select _All");
                                                       memo.PickFromMenu("_Copy");
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(X11ServicesTest, ASelectionInSightCopiesThatPartOfTheWholeText) {
  const std::vector<std::string> lines = NumberedLines();
  ShownMemo memo(Joined(lines));
  gtk_adjustment_set_value(memo.parts().lines, 1234);
  gtk_adjustment_set_value(memo.parts().columns, 2);
  ASSERT_EQ(gtk_adjustment_get_value(memo.parts().columns), 2);
  // From the second line in sight, its fourth character, to the fourth line's second.
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(memo.parts().view);
  GtkTextIter start;
  GtkTextIter end;
  gtk_text_buffer_get_iter_at_line_offset(buffer, &start, 1, 3);
  gtk_text_buffer_get_iter_at_line_offset(buffer, &end, 3, 1);
  gtk_text_buffer_select_range(buffer, &start, &end);
  g_signal_emit_by_name(memo.parts().view, "copy-clipboard");
  gdk_display_sync(gdk_display_get_default());
  // Line 1235 from its sixth character ("行" is one), all of 1236 and the first three
  // characters of 1237: the columns left of the view included.
  EXPECT_EQ(desktop_->clipboard().ReadText(),
            lines[1235].substr(std::string("行 ").size() + 3) + "\n" + lines[1236] + "\n" +
                lines[1237].substr(0, std::string("行 1").size()));
}

}  // namespace
}  // namespace kopino::desktop::x11

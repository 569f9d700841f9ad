// The X11 desktop's services beyond the contract table, on an X server of the test's own:
// large texts both ways through xclip, the password managers' mark, the hotkeys with the lock
// keys on, the typed Ctrl+V with Shift held, addresses handed to xdg-open, the end of the
// event loop on SIGTERM, and the dialog's viewer over a text of megabytes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "desktop/x11/memo_gtk.h"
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

// A program that runs until this ends it, its output thrown away.
class BackgroundProgram {
 public:
  explicit BackgroundProgram(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    const auto flags =
        static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                 G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
    if (!g_spawn_async(nullptr, args.data(), nullptr, flags, nullptr, nullptr, &pid_, nullptr)) {
      ADD_FAILURE() << "cannot start " << argv[0];
    }
  }
  ~BackgroundProgram() {
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    g_spawn_close_pid(pid_);
  }
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

 private:
  GPid pid_ = 0;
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
    ::testing::Values(Offer{"plain_text", {{"UTF8_STRING", "日本語"}}, "日本語"},
                      Offer{"marked_secret",
                            {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}},
                            std::nullopt},
                      // Only the content "secret" keeps a copy out.
                      Offer{"hint_not_secret",
                            {{"UTF8_STRING", "visible"}, {"x-kde-passwordManagerHint", "other"}},
                            "visible"},
                      Offer{"text_ends_at_nul", {{"UTF8_STRING", std::string("ab\0cd", 5)}}, "ab"},
                      Offer{"latin1_only", {{"STRING", "caf\xE9"}}, "caf\xC3\xA9"},
                      Offer{"picture_only", {{"image/png", "\x89PNG"}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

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
    if (GTK_IS_TEXT_VIEW(widget)) parts.view = GTK_TEXT_VIEW(widget);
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
  GtkMemoControl memo(args);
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

}  // namespace
}  // namespace kopino::desktop::x11

// The popup's window and keys on the X11 desktop, on an X server of the test's own: the hotkey
// and the popup's taps, Space and arrows recognised by their keys in layouts without Latin
// letters, the grabs following a new keymap and a lock bound to a modifier; the popup's keyboard
// hold, which must not keep Kopino active when another program takes the focus; the close
// button a window manager draws anyway; a showing before the event loop runs; and which windows
// are terminals.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/x11/terminal_classes.h"
#include "desktop/x11/x11_desktop_gtk.h"
// After GoogleTest and the desktop's headers: Xlib's macros (None, KeyPress) clash with names.
#include "tests/desktop/x11/x11_test_support.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kopino::desktop::x11 {
namespace {

using testing::RunUntil;

constexpr int kSelectId = 0x2001;

class Recorder final : public WindowMessages {
 public:
  void WMClose() override { ++closes; }
  int closes = 0;
  void WMHotKey(int id) override { hotkeys.push_back(id); }
  void KeyUp(std::uint16_t key, bool ctrl) override { key_ups.push_back({key, ctrl}); }
  struct Up {
    std::uint16_t key;
    bool ctrl;
    friend bool operator==(const Up&, const Up&) = default;
  };
  std::vector<int> hotkeys;
  std::vector<Up> key_ups;
};

// The user's keyboard: keys by their physical codes, as a US map names them, through XTest on a
// connection of the test's own.
class Keyboard {
 public:
  Keyboard() {
    SetLayout("us");
    for (const KeySym key :
         {XK_Control_L, XK_a, XK_d, XK_q, XK_KP_4, XK_space, XK_Up, XK_Down, XK_Scroll_Lock}) {
      codes_[key] = XKeysymToKeycode(display_.get(), key);
    }
  }
  ~Keyboard() { SetLayout("us"); }

  // setxkbmap, then GTK's loop until Kopino's connection has heard of the change.
  void SetLayout(const std::string& layouts) {
    bool changed = false;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const gulong handler = g_signal_connect_swapped(
        keymap, "keys-changed", G_CALLBACK(+[](bool* changed) { *changed = true; }), &changed);
    const std::string command = "setxkbmap -layout " + layouts;
    gint status = -1;
    ASSERT_TRUE(g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, &status, nullptr) &&
                status == 0)
        << command;
    RunUntil([&] { return changed; }, "the keymap change reaching GTK");
    g_signal_handler_disconnect(keymap, handler);
    // The hotkeys move to the new keys once the change is handled: one more turn of the loop.
    RunUntil([] { return !g_main_context_iteration(nullptr, FALSE); }, "the loop at rest");
  }

  void Press(KeySym us_key) { Type(us_key, true); }
  void Release(KeySym us_key) { Type(us_key, false); }
  void Tap(KeySym us_key) {
    Press(us_key);
    Release(us_key);
  }
  Display* display() const { return display_.get(); }

 private:
  void Type(KeySym us_key, bool down) {
    XTestFakeKeyEvent(display_.get(), codes_.at(us_key), down, CurrentTime);
    XSync(display_.get(), False);
  }
  DisplayPtr display_ = OpenDisplay();
  std::map<KeySym, KeyCode> codes_;
};

bool Viewable(::Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), window,
                              &attributes) &&
         attributes.map_state == IsViewable;
}

// Whether the server's keyboard focus is in `top` or a window inside it.
bool FocusWithin(::Window top) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  for (::Window at = focus; at > PointerRoot && at != DefaultRootWindow(display);) {
    if (at == top) return true;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    at = parent;
  }
  return false;
}

class X11KeysTest : public ::testing::Test {
 protected:
  std::unique_ptr<Window> NewPopup(Recorder& recorder) {
    WindowSpec spec;
    spec.caption = "Select";
    spec.topmost = true;
    spec.dialog_keys = false;  // the popup: it holds the keyboard while shown
    return desktop_->NewWindow(spec, recorder);
  }

  std::unique_ptr<Desktop> desktop_ = MakeX11Desktop();
  Keyboard keyboard_;
};

// --- Layouts without Latin letters: the keys count, not what they type.

class KeysInLayouts : public X11KeysTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeysInLayouts, HotkeyAndPopupKeysAreKnownByTheirKeys) {
  keyboard_.SetLayout(GetParam());
  Recorder recorder;
  const auto popup = NewPopup(recorder);
  ASSERT_TRUE(desktop_->hotkeys().Register(popup->Handle(), kSelectId, 'D'));
  keyboard_.Press(XK_Control_L);
  keyboard_.Press(XK_d);
  ASSERT_TRUE(RunUntil([&] { return !recorder.hotkeys.empty(); }, "the hotkey"));
  popup->Show();
  popup->BringToFront();
  // Focused as well as holding the keyboard: the keys reach it even when the window manager
  // holds the keyboard for a moment as the popup maps.
  ASSERT_TRUE(RunUntil([&] { return Viewable(popup->Handle()) && FocusWithin(popup->Handle()); },
                       "the popup on the screen and focused"));
  RunUntil([] { return !g_main_context_iteration(nullptr, FALSE); }, "the loop at rest");
  keyboard_.Release(XK_d);
  for (const KeySym key : {XK_d, XK_KP_4, XK_space, XK_Up, XK_Down}) keyboard_.Tap(key);
  keyboard_.Release(XK_Control_L);
  // The release of Ctrl comes last.
  ASSERT_TRUE(
      RunUntil([&] { return !recorder.key_ups.empty() && recorder.key_ups.back().key == 0x11; },
               "the release of Ctrl"));
  EXPECT_EQ(recorder.key_ups, (std::vector<Recorder::Up>{{'D', true},
                                                         {'D', true},
                                                         {0x64, true},  // keypad 4
                                                         {0x20, true},
                                                         {0x26, true},
                                                         {0x28, true},
                                                         {0x11, false}}));
  popup->Hide();
  desktop_->hotkeys().Unregister(popup->Handle(), kSelectId);
}

// Russian active with US second; Greek, Hebrew, Arabic and Ukrainian alone; US for comparison.
INSTANTIATE_TEST_SUITE_P(Layouts, KeysInLayouts,
                         ::testing::Values("us", "ru,us", "gr", "il", "ara", "ua"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = c == ',' ? '_' : c;
                           return name;
                         });

// Start-up shows the Select window and hides it again before the event loop runs: a window
// shown before the loop is mapped once it runs, and one hidden again by then never is.
TEST_F(X11KeysTest, AWindowShownBeforeTheLoopIsMappedThenUnlessHiddenAgain) {
  WindowSpec spec;
  spec.caption = "Option";
  Recorder hidden_recorder, shown_recorder;
  const auto hidden = desktop_->NewWindow(spec, hidden_recorder);
  const auto shown = desktop_->NewWindow(spec, shown_recorder);

  hidden->Show();
  EXPECT_TRUE(hidden->Visible());
  hidden->Hide();
  shown->Show();
  EXPECT_TRUE(shown->Visible());

  // The window left shown is the barrier: the other's map would have been asked for first.
  ASSERT_TRUE(RunUntil([&] { return Viewable(shown->Handle()); }, "the shown window mapped"));
  EXPECT_FALSE(Viewable(hidden->Handle()));
  EXPECT_FALSE(hidden->Visible());
}

TEST_F(X11KeysTest, HotkeyMovesWithANewKeymap) {
  Recorder recorder;
  const auto popup = NewPopup(recorder);
  ASSERT_TRUE(desktop_->hotkeys().Register(popup->Handle(), kSelectId, 'A'));
  // On a French keyboard A is where a US keyboard has Q.
  keyboard_.SetLayout("fr");
  keyboard_.Press(XK_Control_L);
  keyboard_.Tap(XK_q);
  keyboard_.Release(XK_Control_L);
  EXPECT_TRUE(RunUntil([&] { return !recorder.hotkeys.empty(); }, "the hotkey on A's new key"));
  desktop_->hotkeys().Unregister(popup->Handle(), kSelectId);
}

// Scroll Lock bound to Mod3 (as some setups do) and on.
class ScrollLockOnMod3 {
 public:
  explicit ScrollLockOnMod3(Keyboard& keyboard) : keyboard_(keyboard) {
    Display* display = keyboard_.display();
    original_ = XGetModifierMapping(display);
    XModifierKeymap* map = XGetModifierMapping(display);
    map = XInsertModifiermapEntry(map, XKeysymToKeycode(display, XK_Scroll_Lock), Mod3MapIndex);
    Change(map);
    XFreeModifiermap(map);
    XkbLockModifiers(display, XkbUseCoreKbd, Mod3Mask, Mod3Mask);
    XSync(display, False);
  }
  ~ScrollLockOnMod3() {
    XkbLockModifiers(keyboard_.display(), XkbUseCoreKbd, Mod3Mask, 0);
    Change(original_);
    XFreeModifiermap(original_);
  }

 private:
  // The server refuses a new map while a key of it is down: none is here.
  void Change(XModifierKeymap* map) {
    bool changed = false;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const gulong handler = g_signal_connect_swapped(
        keymap, "keys-changed", G_CALLBACK(+[](bool* changed) { *changed = true; }), &changed);
    EXPECT_EQ(XSetModifierMapping(keyboard_.display(), map), MappingSuccess);
    XSync(keyboard_.display(), False);
    RunUntil([&] { return changed; }, "the modifier map change reaching GTK");
    g_signal_handler_disconnect(keymap, handler);
    RunUntil([] { return !g_main_context_iteration(nullptr, FALSE); }, "the loop at rest");
  }
  Keyboard& keyboard_;
  XModifierKeymap* original_;
};

TEST_F(X11KeysTest, ALockBoundToAModifierDoesNotStopTheHotkey) {
  Recorder recorder;
  const auto popup = NewPopup(recorder);
  ASSERT_TRUE(desktop_->hotkeys().Register(popup->Handle(), kSelectId, 'D'));
  ScrollLockOnMod3 scroll_lock(keyboard_);
  keyboard_.Press(XK_Control_L);
  keyboard_.Tap(XK_d);
  keyboard_.Release(XK_Control_L);
  EXPECT_TRUE(
      RunUntil([&] { return !recorder.hotkeys.empty(); }, "the hotkey with Scroll Lock on"));
  desktop_->hotkeys().Unregister(popup->Handle(), kSelectId);
}

// --- The popup's hold of the keyboard does not keep Kopino active.

// A window of another program, which takes the keyboard focus when asked.
class OtherProgramWindow {
 public:
  OtherProgramWindow()
      : window_(XCreateSimpleWindow(other_.display(), DefaultRootWindow(other_.display()), 0, 0,
                                    200, 100, 0, 0, 0)) {
    XMapWindow(other_.display(), window_);
    XSync(other_.display(), False);
    RunUntil(
        [&] {
          XWindowAttributes attributes{};
          XGetWindowAttributes(other_.display(), window_, &attributes);
          return attributes.map_state == IsViewable;
        },
        "the other program's window on the screen");
  }
  ~OtherProgramWindow() {
    XDestroyWindow(other_.display(), window_);
    XSync(other_.display(), False);
  }
  void TakeFocus() {
    XSetInputFocus(other_.display(), window_, RevertToParent, CurrentTime);
    XSync(other_.display(), False);
  }

 private:
  testing::OtherClient other_;
  ::Window window_;
};


TEST_F(X11KeysTest, AnotherProgramTakingTheFocusDeactivatesWhileThePopupHoldsTheKeyboard) {
  int deactivations = 0;
  desktop_->application().SetOnDeactivate([&] { ++deactivations; });
  OtherProgramWindow other;
  Recorder recorder;
  const auto popup = NewPopup(recorder);
  popup->Show();
  popup->BringToFront();
  ASSERT_TRUE(RunUntil([&] { return FocusWithin(popup->Handle()); }, "the popup focused"));
  RunUntil([] { return !g_main_context_iteration(nullptr, FALSE); }, "the loop at rest");
  ASSERT_EQ(deactivations, 0);
  other.TakeFocus();  // as the window manager does on a click on that window
  EXPECT_TRUE(RunUntil([&] { return deactivations == 1; }, "the deactivation"));
  popup->Hide();
}

TEST_F(X11KeysTest, TheWindowManagersCloseButtonDismissesThePopup) {
  int deactivations = 0;
  desktop_->application().SetOnDeactivate([&] { ++deactivations; });
  Recorder recorder;
  const auto popup = NewPopup(recorder);
  popup->Show();
  popup->BringToFront();
  ASSERT_TRUE(RunUntil([&] { return FocusWithin(popup->Handle()); }, "the popup focused"));
  // What a window manager sends for a click on the close button.
  testing::OtherClient window_manager;
  Display* display = window_manager.display();
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = popup->Handle();
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, popup->Handle(), False, NoEventMask, &close);
  XSync(display, False);
  EXPECT_TRUE(RunUntil([&] { return deactivations > 0 || recorder.closes > 0; }, "the close"));
  EXPECT_EQ(recorder.closes, 0) << "the popup has no close of its own: the program would end";
  EXPECT_GE(deactivations, 1);
  popup->Hide();
}

// --- Terminals are known by their WM_CLASS.

struct ClassCase {
  const char* instance;
  const char* name;
  bool terminal;
};

class TerminalClasses : public ::testing::TestWithParam<ClassCase> {};

TEST_P(TerminalClasses, AreKnown) {
  EXPECT_EQ(IsTerminal(GetParam().instance, GetParam().name), GetParam().terminal)
      << GetParam().instance << "." << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    WmClasses, TerminalClasses,
    ::testing::Values(ClassCase{"xterm", "XTerm", true},
                      ClassCase{"gnome-terminal-server", "Gnome-terminal", true},
                      ClassCase{"xfce4-terminal", "Xfce4-terminal", true},
                      ClassCase{"tilix", "Tilix", true}, ClassCase{"konsole", "konsole", true},
                      ClassCase{"Alacritty", "Alacritty", true}, ClassCase{"kitty", "kitty", true},
                      ClassCase{"urxvt", "URxvt", true},
                      ClassCase{"mate-terminal", "Mate-terminal", true},
                      ClassCase{"lxterminal", "Lxterminal", true},
                      ClassCase{"terminator", "Terminator", true},
                      ClassCase{"gedit", "Gedit", false}, ClassCase{"xtermish", "Editor", false},
                      ClassCase{"", "", false}),
    [](const auto& info) {
      std::string name = std::string(info.param.instance) + "_" + info.param.name;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name == "_" ? std::string("empty") : name;
    });

}  // namespace
}  // namespace kopino::desktop::x11

// The desktop contract's stage on the X11 desktop, on an X server of the test's own (Xvfb).
// The other program is another X client of this process with a connection of its own, which
// the server treats as any other client; the user answering a box is played through GTK.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <optional>

#include "desktop/x11/x11_desktop_gtk.h"
#include "tests/desktop/contract/desktop_stage.h"
#include "tests/desktop/contract/gtk_stage_gtk.h"
#include "tests/desktop/x11/x11_test_support.h"

// After the desktop's headers, whose names Xlib's macros (KeyPress) would clash with.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace kopino::desktop::contract {
namespace {

using x11::testing::OtherClient;

class X11Stage final : public DesktopStage {
 public:
  Desktop& desktop() override { return *desktop_; }

  std::string WithoutViewerChain() const override {
    return "X11 has no viewer chain: the server tells every client that asks of each change "
           "of the clipboard's owner, so members hear changes side by side, not one after the "
           "other, and nothing is passed on";
  }
  std::string WithoutClipboardLock() const override {
    return "X11 has no clipboard lock: a hung owner only keeps readers waiting, and a write "
           "takes the selection over";
  }

  bool Await(const std::function<bool()>& done, const char* what) override {
    return x11::testing::RunUntil(done, what);
  }

  void WhileOtherProgramHoldsClipboard(const std::function<void()>& action) override {
    other_.OwnClipboard();
    action();
    other_.LetGoOfClipboard();
  }

  void OtherProgramTakesHotkey(std::uint16_t key) override { other_.GrabHotkey(key); }
  void OtherProgramReleasesHotkey(std::uint16_t key) override { other_.UngrabHotkey(key); }

  void AnswerNextBox(const std::string& caption, BoxButton button) override {
    answerer_.emplace(caption, button);
  }
  std::optional<SeenBox> AnsweredBox() override {
    if (!answerer_) return std::nullopt;
    std::optional<SeenBox> seen = answerer_->seen();
    answerer_.reset();
    return seen;
  }

  std::vector<std::string> Items(ListBox& list) override { return GtkItems(list); }
  void UserClicks(Window&, RadioButton& button, const std::string&) override { GtkClick(button); }

  // Typed through XTest, as xdotool types: the server's keymap follows at once.
  void UserHoldsKey(std::uint16_t key, bool down) override {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const KeySym keysym = key == vk::kControl ? XK_Control_L : XK_a + (key - 'A');
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down, CurrentTime);
    XSync(display, False);
  }

 private:
  std::unique_ptr<Desktop> desktop_ = x11::MakeX11Desktop();
  OtherClient other_;
  std::optional<BoxAnswerer> answerer_;
};

}  // namespace

std::unique_ptr<DesktopStage> MakeStage() {
  return std::make_unique<X11Stage>();
}

}  // namespace kopino::desktop::contract

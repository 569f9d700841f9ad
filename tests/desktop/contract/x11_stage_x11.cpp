// The desktop contract's stage on the X11 desktop, on an X server of the test's own (Xvfb).
// The other program is another X client of this process with a connection of its own, which
// the server treats as any other client; the user answering a box is played through GTK.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <optional>

#include "desktop/gtk/controls_gtk.h"
#include "desktop/gtk/list_box_gtk.h"
#include "desktop/x11/x11_desktop_gtk.h"
#include "tests/desktop/contract/desktop_stage.h"
#include "tests/desktop/x11/x11_test_support.h"

// After the desktop's headers, whose names Xlib's macros (KeyPress) would clash with.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace kopino::desktop::contract {
namespace {

using x11::testing::OtherClient;

GtkResponseType Response(BoxButton button) {
  switch (button) {
    case BoxButton::kYes:
      return GTK_RESPONSE_YES;
    case BoxButton::kNo:
      return GTK_RESPONSE_NO;
    case BoxButton::kOk:
      break;
  }
  return GTK_RESPONSE_OK;
}

// Answers the first message box with the caption it waits for, as soon as it shows.
class BoxAnswerer {
 public:
  BoxAnswerer(std::string caption, GtkResponseType response)
      : caption_(std::move(caption)),
        response_(response),
        timer_(g_timeout_add(20, &BoxAnswerer::Look, this)) {}
  ~BoxAnswerer() {
    if (timer_) g_source_remove(timer_);
  }
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  const std::optional<SeenBox>& seen() const { return seen_; }

 private:
  static gboolean Look(gpointer data) {
    auto& self = *static_cast<BoxAnswerer*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
      GtkWidget* window = GTK_WIDGET(item->data);
      if (!GTK_IS_MESSAGE_DIALOG(window) || !gtk_widget_get_mapped(window)) continue;
      const char* title = gtk_window_get_title(GTK_WINDOW(window));
      if (!title || self.caption_ != title) continue;
      gchar* text = nullptr;
      g_object_get(window, "text", &text, nullptr);
      self.seen_ = SeenBox{title, text ? text : ""};
      g_free(text);
      gtk_dialog_response(GTK_DIALOG(window), self.response_);
      self.timer_ = 0;
      g_list_free(windows);
      return G_SOURCE_REMOVE;
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
  }

  std::string caption_;
  GtkResponseType response_;
  guint timer_;
  std::optional<SeenBox> seen_;
};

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
    answerer_.emplace(caption, Response(button));
  }
  std::optional<SeenBox> AnsweredBox() override {
    if (!answerer_) return std::nullopt;
    std::optional<SeenBox> seen = answerer_->seen();
    answerer_.reset();
    return seen;
  }

  std::vector<std::string> Items(ListBox& list) override {
    const auto& shown = dynamic_cast<gtk::GtkListBoxControl&>(list);
    std::vector<std::string> items;
    for (int i = 0; i < shown.Count(); ++i) items.push_back(shown.Item(i));
    return items;
  }

  // A click as GTK delivers the mouse's to a button.
  void UserClicks(Window&, RadioButton& button, const std::string&) override {
    gtk_button_clicked(GTK_BUTTON(dynamic_cast<gtk::GtkRadioButtonControl&>(button).widget()));
  }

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

// The desktop contract's stage on the Wayland desktop, the one kopino runs on a Wayland session
// (GTK on its Wayland backend), on a compositor of the test's own (headless sway). The other
// program is another Wayland client of this process with a connection of its own, which never
// reads its events: as the clipboard's owner it hangs. The user answering a box or clicking is
// played through GTK, as on X11; the user's keys come from a virtual keyboard (wl_keys).
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string_view>

#include "desktop/linux/clipboard_policy.h"
#include "desktop/wayland/clipboard_wayland.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/wayland_desktop_gtk.h"
#include "tests/desktop/contract/desktop_stage.h"
#include "tests/desktop/contract/gtk_stage_gtk.h"
#include "tests/desktop/wayland/wayland_test_support.h"

namespace kopino::desktop::contract {
namespace {

// Another program whose copy is the selection while it exists, and which never answers.
class HungOwner {
 public:
  HungOwner() {
    wayland::DataControl& control = *connection_.data_control();
    static const wayland::DeviceListener device_listener{
        [](void*, wl_proxy*, wl_proxy*) {}, [](void*, wl_proxy*, wl_proxy*) {},
        [](void*, wl_proxy*) {}, [](void*, wl_proxy*, wl_proxy*) {}};
    static const wayland::SourceListener source_listener{
        [](void*, wl_proxy*, const char*, std::int32_t) {}, [](void*, wl_proxy*) {}};
    device_ = control.GetDevice(connection_.seat(), device_listener, nullptr);
    wl_proxy* source = control.CreateSource(source_listener, nullptr);
    for (const std::string_view type : linux_desktop::kUtf8Types) control.Offer(source, type);
    control.SetSelection(device_, source);
    connection_.RoundTrip();
  }

 private:
  wayland::WaylandConnection connection_;
  wl_proxy* device_;
};

// The evdev code of Ctrl (the left one) or of a letter's key on a US keyboard.
int EvdevCode(std::uint16_t key) {
  if (key == vk::kControl) return 29;
  static constexpr std::string_view kRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static constexpr int kFirstCodes[] = {16, 30, 44};
  for (int row = 0; row < 3; ++row) {
    const std::size_t at = kRows[row].find(static_cast<char>(key));
    if (at != std::string_view::npos) return kFirstCodes[row] + static_cast<int>(at);
  }
  ADD_FAILURE() << "no evdev code for key " << key;
  return 0;
}

class WaylandStage final : public DesktopStage {
 public:
  Desktop& desktop() override { return *desktop_; }

  std::string WithoutViewerChain() const override {
    return "Wayland has no viewer chain: data-control announces each new selection to every "
           "client that asks, so members hear changes side by side, not one after the other, "
           "and nothing is passed on";
  }
  std::string WithoutClipboardLock() const override {
    return "Wayland has no clipboard lock: a hung owner only keeps readers waiting, and a write "
           "takes the selection over";
  }
  std::string WithoutHotkeyGrabs() const override {
    return "Wayland lets no program grab a key: the compositor binds the chords (to kopino "
           "--select and --formula), so there is no other program's hotkey to refuse";
  }
  std::string WithoutKeysOutsideOurWindows() const override {
    return "Wayland tells a program of keys only while a surface of its own has the keyboard: "
           "with none of ours holding it, Ctrl reads as held (its release is still to come to "
           "the popup once that has the keyboard) and no other key reads as down";
  }

  bool Await(const std::function<bool()>& done, const char* what) override {
    return wayland::testing::RunUntil(done, what);
  }

  void WhileOtherProgramHoldsClipboard(const std::function<void()>& action) override {
    std::optional<HungOwner> owner;
    owner.emplace();
    action();
    owner.reset();
  }

  // No program holds a hotkey on Wayland (WithoutHotkeyGrabs): the table never asks.
  void OtherProgramTakesHotkey(std::uint16_t) override { Unplayed(); }
  void OtherProgramReleasesHotkey(std::uint16_t) override { Unplayed(); }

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

  // Returns once whatever the compositor told our windows of the key has been handled: the
  // compositor has handled the key, a round trip on GTK's connection has brought in all it
  // sent before, and GTK has dispatched it.
  void UserHoldsKey(std::uint16_t key, bool down) override {
    if (!keys_) keys_.emplace();
    keys_->Key(EvdevCode(key), down);
    gdk_display_sync(gdk_display_get_default());
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

 private:
  static void Unplayed() { ADD_FAILURE() << "no other program holds a hotkey on Wayland"; }

  std::unique_ptr<Desktop> desktop_ = wayland::MakeWaylandDesktop();
  std::optional<BoxAnswerer> answerer_;
  std::optional<wayland::testing::UserKeyboard> keys_;
};

}  // namespace

std::unique_ptr<DesktopStage> MakeStage() {
  return std::make_unique<WaylandStage>();
}

}  // namespace kopino::desktop::contract

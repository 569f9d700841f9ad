// The desktop contract's stage for the Wayland clipboard and viewer chain, on a compositor of
// the test's own (headless sway): the rest of the desktop is the in-memory one, and only the
// clipboard's and the chain's cases run here. The other program is another Wayland client of
// this process with a connection of its own, which never reads its events: as the clipboard's
// owner it hangs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "desktop/wayland/clipboard_wayland.h"
#include "desktop/wayland/connection_wayland.h"
#include "desktop/wayland/offer_types_wayland.h"
#include "tests/desktop/contract/desktop_stage.h"
#include "tests/desktop/wayland/wayland_test_support.h"

namespace kopino::desktop::contract {
namespace {

using wayland::testing::WaylandClipboardDesktop;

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
    for (const std::string_view type : wayland::kUtf8Types) control.Offer(source, type);
    control.SetSelection(device_, source);
    connection_.RoundTrip();
  }

 private:
  wayland::WaylandConnection connection_;
  wl_proxy* device_;
};

class WaylandStage final : public DesktopStage {
 public:
  Desktop& desktop() override { return desktop_; }

  std::string WithoutViewerChain() const override {
    return "Wayland has no viewer chain: data-control announces each new selection to every "
           "client that asks, so members hear changes side by side, not one after the other, "
           "and nothing is passed on";
  }
  std::string WithoutClipboardLock() const override {
    return "Wayland has no clipboard lock: a hung owner only keeps readers waiting, and a write "
           "takes the selection over";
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

  // The rest of the desktop is the in-memory one, whose own stage plays it.
  void OtherProgramTakesHotkey(std::uint16_t) override { Unplayed(); }
  void OtherProgramReleasesHotkey(std::uint16_t) override { Unplayed(); }
  void AnswerNextBox(const std::string&, BoxButton) override { Unplayed(); }
  std::optional<SeenBox> AnsweredBox() override {
    Unplayed();
    return std::nullopt;
  }
  std::vector<std::string> Items(ListBox&) override {
    Unplayed();
    return {};
  }
  void UserClicks(Window&, RadioButton&, const std::string&) override { Unplayed(); }
  void UserHoldsKey(std::uint16_t, bool) override { Unplayed(); }

 private:
  static void Unplayed() { ADD_FAILURE() << "only the clipboard's cases run on this stage"; }

  WaylandClipboardDesktop desktop_;
};

}  // namespace

std::unique_ptr<DesktopStage> MakeStage() {
  return std::make_unique<WaylandStage>();
}

}  // namespace kopino::desktop::contract

// Hotkeys reached through the trigger: each trigger is the registered hotkey of its kind, and
// while the popup holds the keyboard the Select trigger is its letter's tap.
#include "desktop/linux/wayland_hotkeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "tests/memory_desktop/memory_desktop.h"
#include "tests/settings/temp_folder.h"

namespace kopino::desktop::linux_desktop {
namespace {

// Fires triggers directly at a WaylandHotkeys that has two windows in its registry, and records
// what each window is told. The constructor's last argument is a function naming the window that
// holds the keyboard. When that is the popup, Select goes to it as a key-up, while Formula still
// goes to the window that registered it; with kNoWindow both arrive there as hotkeys. The bus is
// null throughout, so no portal takes part.
constexpr WindowHandle kWindow = 7;
constexpr WindowHandle kPopup = 8;
constexpr int kSelectId = 0x1000;
constexpr int kFormulaId = 0x1001;

// What a window was told, one entry each: "hotkey <id>" or "key-up <key>".
class Recorder final : public WindowMessages {
 public:
  void WMHotKey(int id) override { told.push_back("hotkey " + std::to_string(id)); }
  // The key is written as a character: 'D' with Ctrl becomes "key-up D ctrl", and without Ctrl the
  // suffix is left out.
  void KeyUp(std::uint16_t key, bool ctrl) override {
    told.push_back(std::string("key-up ") + static_cast<char>(key) + (ctrl ? " ctrl" : ""));
  }
  std::vector<std::string> told;
};

// One list for each window, both compared in full, so a trigger that reaches the wrong window, or
// both windows, fails the row.
struct FireCase {
  const char* name;
  std::function<void(WaylandHotkeys&)> setup;
  WindowHandle popup;  // the window holding the keyboard
  std::vector<Trigger> fired;
  std::vector<std::string> window_told;
  std::vector<std::string> popup_told;
};

class WaylandHotkeysTest : public ::testing::TestWithParam<FireCase> {
 protected:
  // The windows join the registry after hotkeys_ has been built, so handles must be looked up in
  // the live registry, not in a copy taken at construction.
  WaylandHotkeysTest() {
    windows_.Add(kWindow, window_);
    windows_.Add(kPopup, popup_);
  }

  kopino::testing::TempFolder runtime_dir_;
  memory::MemoryDesktop desktop_;
  gtk::WindowRegistry windows_;
  Recorder window_;
  Recorder popup_;
  // Declared last because its arguments come from the members above, which must also outlive it.
  // The function reads the row's `popup` whenever it is called, so the answer is fixed for the
  // whole row.
  WaylandHotkeys hotkeys_{runtime_dir_.path().c_str(), nullptr, windows_, desktop_.message_boxes(),
                          [] { return GetParam().popup; }};
};

TEST_P(WaylandHotkeysTest, DeliversTheRegisteredHotkeyOfItsKind) {
  GetParam().setup(hotkeys_);
  // Fire is called straight away rather than through the socket, so delivery is complete when it
  // returns and no main loop has to run.
  for (const Trigger trigger : GetParam().fired) hotkeys_.Fire(trigger);
  EXPECT_EQ(window_.told, GetParam().window_told);
  EXPECT_EQ(popup_.told, GetParam().popup_told);
}

// Select is on 'D' and Formula on '1'; the popup row depends on that 'D', since it is the letter
// the popup gets as a key-up.
void Both(WaylandHotkeys& hotkeys) {
  EXPECT_TRUE(hotkeys.Register(kWindow, kSelectId, 'D'));
  EXPECT_TRUE(hotkeys.Register(kWindow, kFormulaId, '1'));
}

// Spelled as Recorder writes them, with the id in decimal: 0x1000 gives "hotkey 4096" and 0x1001
// gives "hotkey 4097".
const std::string kSelect = "hotkey " + std::to_string(kSelectId);
const std::string kFormula = "hotkey " + std::to_string(kFormulaId);

// In window_gone the hotkey is registered for handle 17, which is not in the registry; neither
// window may hear of it, so both lists are empty. The popup row splits its two triggers: Select
// appears only in the popup's list and Formula only in the other.
INSTANTIATE_TEST_SUITE_P(
    Triggers, WaylandHotkeysTest,
    ::testing::Values(FireCase{"select_and_formula",
                               Both,
                               kNoWindow,
                               {Trigger::kSelect, Trigger::kFormula, Trigger::kSelect},
                               {kSelect, kFormula, kSelect},
                               {}},
                      // No formula key chosen: the formula trigger does nothing.
                      FireCase{"no_formula_key",
                               [](WaylandHotkeys& h) { h.Register(kWindow, kSelectId, 'Z'); },
                               kNoWindow,
                               {Trigger::kFormula, Trigger::kSelect},
                               {kSelect},
                               {}},
                      // Stopped from the tray.
                      FireCase{"unregistered",
                               [](WaylandHotkeys& h) {
                                 Both(h);
                                 // Both hotkeys are taken back one at a time, and afterwards
                                 // neither trigger may reach a window.
                                 h.Unregister(kWindow, kSelectId);
                                 h.Unregister(kWindow, kFormulaId);
                               },
                               kNoWindow,
                               {Trigger::kSelect, Trigger::kFormula},
                               {},
                               {}},
                      // The Option dialog chose another letter: the same hotkey, once.
                      FireCase{"registered_again",
                               [](WaylandHotkeys& h) {
                                 Both(h);
                                 // The same window and id again, so 'Q' takes the place of 'D' and
                                 // a single Select is still delivered once.
                                 h.Register(kWindow, kSelectId, 'Q');
                               },
                               kNoWindow,
                               {Trigger::kSelect},
                               {kSelect},
                               {}},
                      FireCase{"window_gone",
                               [](WaylandHotkeys& h) { h.Register(kWindow + 10, kSelectId, 'D'); },
                               kNoWindow,
                               {Trigger::kSelect},
                               {},
                               {}},
                      // The popup holds the keyboard: Select is its letter's tap with Ctrl
                      // held; the formula stays a hotkey.
                      FireCase{"popup_holds_the_keyboard",
                               Both,
                               kPopup,
                               {Trigger::kSelect, Trigger::kFormula},
                               {kFormula},
                               {"key-up D ctrl"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WaylandHotkeysStart, NeedsARuntimeFolder) {
  memory::MemoryDesktop desktop;
  gtk::WindowRegistry windows;
  // A null folder name leaves no place for the trigger's socket, and the constructor itself must
  // throw, so a caller never holds hotkeys that cannot be reached.
  EXPECT_THROW(
      WaylandHotkeys(nullptr, nullptr, windows, desktop.message_boxes(), [] { return kNoWindow; }),
      Error);
}

}  // namespace
}  // namespace kopino::desktop::linux_desktop

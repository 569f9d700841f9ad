// Hotkeys reached through the trigger: each trigger is the registered hotkey of its kind.
#include "desktop/linux/triggered_hotkeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::linux_desktop {
namespace {

// Registers hotkeys with TriggeredHotkeys, fires triggers at it and records the ids that come back
// through WMHotKey. A lookup function handed to the constructor turns a window handle into its
// receiver, or null when there is none. Registration has to come before firing, since a trigger
// with no registered hotkey of its kind is dropped. The chords test fires nothing: it listens to
// the callback from SetOnChordsChanged, which is given the state of both chords after a change.
constexpr WindowHandle kWindow = 7;
constexpr int kSelectId = 0x1000;
constexpr int kFormulaId = 0x1001;

// Keeps the ids in order of arrival, so a hotkey delivered twice or to the wrong id shows up in
// the comparison.
class Recorder final : public WindowMessages {
 public:
  void WMHotKey(int id) override { ids.push_back(id); }
  std::vector<int> ids;
};

// `setup` brings the hotkeys into the state under test, then `fired` is sent one by one;
// `delivered` is the whole list of ids expected, and empty means the window hears nothing.
struct FireCase {
  const char* name;
  std::function<void(TriggeredHotkeys&)> setup;
  std::vector<Trigger> fired;
  std::vector<int> delivered;
};

class TriggeredHotkeysTest : public ::testing::TestWithParam<FireCase> {
 protected:
  memory::MemoryDesktop desktop_;
  Recorder window_;
  // Declared last because it takes desktop_'s message boxes and its lookup hands out window_;
  // members are destroyed in reverse order, so both outlive it.
  TriggeredHotkeys hotkeys_{[this](WindowHandle handle) -> WindowMessages* {
                              return handle == kWindow ? &window_ : nullptr;
                            },
                            desktop_.message_boxes()};
};

TEST_P(TriggeredHotkeysTest, DeliversTheRegisteredHotkeyOfItsKind) {
  GetParam().setup(hotkeys_);
  for (const Trigger trigger : GetParam().fired) hotkeys_.Fire(trigger);
  EXPECT_EQ(window_.ids, GetParam().delivered);
}

// Shared by several rows as their setup or its first step; the expectations inside it make a
// refused registration fail the row.
void Both(TriggeredHotkeys& hotkeys) {
  EXPECT_TRUE(hotkeys.Register(kWindow, kSelectId, 'D'));
  EXPECT_TRUE(hotkeys.Register(kWindow, kFormulaId, '1'));
}

// In window_gone the hotkey belongs to handle 8, for which the lookup returns null, so the trigger
// must be dropped without a call.
INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggeredHotkeysTest,
    ::testing::Values(FireCase{"select_and_formula",
                               Both,
                               {Trigger::kSelect, Trigger::kFormula, Trigger::kSelect},
                               {kSelectId, kFormulaId, kSelectId}},
                      // No formula key chosen: the formula trigger does nothing.
                      FireCase{"no_formula_key",
                               [](TriggeredHotkeys& h) { h.Register(kWindow, kSelectId, 'Z'); },
                               {Trigger::kFormula, Trigger::kSelect},
                               {kSelectId}},
                      // Stopped from the tray.
                      FireCase{"unregistered",
                               [](TriggeredHotkeys& h) {
                                 Both(h);
                                 h.Unregister(kWindow, kSelectId);
                                 h.Unregister(kWindow, kFormulaId);
                               },
                               {Trigger::kSelect, Trigger::kFormula},
                               {}},
                      // The Option dialog chose another letter: the same hotkey, once.
                      FireCase{"registered_again",
                               [](TriggeredHotkeys& h) {
                                 Both(h);
                                 // Registering under an id already in use replaces the key: one
                                 // Select then gives one kSelectId, not two.
                                 h.Register(kWindow, kSelectId, 'Q');
                               },
                               {Trigger::kSelect},
                               {kSelectId}},
                      FireCase{"window_gone",
                               [](TriggeredHotkeys& h) { h.Register(kWindow + 1, kSelectId, 'D'); },
                               {Trigger::kSelect},
                               {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop::linux_desktop

namespace kopino::desktop::linux_desktop {
namespace {

using Chords = TriggeredHotkeys::Chords;

// What the portal is told: each change of the chords in force, once.
TEST(TriggeredHotkeysChords, EachChangeIsReportedOnce) {
  memory::MemoryDesktop desktop;
  // No window is ever found here, which does not matter: changes are reported on registering, not
  // on delivery.
  TriggeredHotkeys hotkeys([](WindowHandle) { return nullptr; }, desktop.message_boxes());
  std::vector<Chords> reported;
  // Set before the first Register so that no change is missed. Setting it reports nothing by
  // itself, as the first entry expected is already {'D', none}.
  hotkeys.SetOnChordsChanged([&](const Chords& chords) { reported.push_back(chords); });
  hotkeys.Register(kWindow, kSelectId, 'D');
  hotkeys.Register(kWindow, kFormulaId, '1');
  hotkeys.Register(kWindow, kSelectId, 'D');  // the same again: no change
  hotkeys.Register(kWindow, kSelectId, 'Q');  // the Option dialog's new letter
  hotkeys.Unregister(kWindow, kSelectId);     // Stop
  hotkeys.Unregister(kWindow, kFormulaId);
  hotkeys.Unregister(kWindow, kFormulaId);  // not registered: no change
  // Seven calls give five reports: the repeated 'D' and the second Unregister of the formula add
  // none. Each report holds both chords, so the change to 'Q' still carries '1'.
  EXPECT_EQ(reported, (std::vector<Chords>{{'D', std::nullopt},
                                           {'D', '1'},
                                           {'Q', '1'},
                                           {std::nullopt, '1'},
                                           {std::nullopt, std::nullopt}}));
}

}  // namespace
}  // namespace kopino::desktop::linux_desktop

/*
 * Checks who gets a hotkey press on the in-memory desktop. A combination has one holder at a time,
 * either a window of ours or another program; a press goes to the window that registered it and
 * otherwise travels on as an ordinary key to the program in front.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {
namespace {

constexpr int kSelectId = 0x2001;
constexpr int kCalcId = 0x2011;

struct HotkeyWindow : WindowMessages {
  void WMHotKey(int id) override { ids.push_back(id); }
  std::vector<int> ids;
};

class MemoryHotkeysTest : public testing::Test {
 protected:
  MemoryDesktop desktop;
  MemoryHotkeys& hotkeys = desktop.hotkeys();
  // Declared before window, which delivers its messages here and must be destroyed first.
  HotkeyWindow messages;
  std::unique_ptr<Window> window = desktop.NewWindow({}, messages);
};

TEST_F(MemoryHotkeysTest, RefusesACombinationThatIsAlreadyTaken) {
  hotkeys.HoldHotkeyByOtherProgram('D');
  EXPECT_FALSE(hotkeys.Register(window->Handle(), kSelectId, 'D')) << "held by another program";
  EXPECT_TRUE(hotkeys.Register(window->Handle(), kCalcId, '3'));
  EXPECT_FALSE(hotkeys.Register(window->Handle(), kSelectId, '3')) << "already ours";
  // Refused attempts leave no entry, so only the registration of '3' is listed.
  EXPECT_EQ(hotkeys.Registered(),
            (std::vector<HotkeyRegistration>{{window->Handle(), kCalcId, '3'}}));

  hotkeys.ReleaseHotkeyByOtherProgram('D');
  EXPECT_TRUE(hotkeys.Register(window->Handle(), kSelectId, 'D'));
}

TEST_F(MemoryHotkeysTest, APressReachesTheRegisteredWindowOrElseTheProgramInFront) {
  ASSERT_TRUE(hotkeys.Register(window->Handle(), kSelectId, 'D'));

  EXPECT_TRUE(hotkeys.PressHotkey('D'));
  EXPECT_FALSE(hotkeys.PressHotkey('E'));
  hotkeys.Unregister(window->Handle(), kSelectId);
  hotkeys.Unregister(window->Handle(), kCalcId);  // never registered: no error
  EXPECT_FALSE(hotkeys.PressHotkey('D'));

  EXPECT_EQ(messages.ids, std::vector{kSelectId});
  const WindowHandle editor = desktop.OtherProgramWindow();
  // 'E' was never registered and 'D' no longer is, so both presses arrive in the editor as plain
  // keys, in the order pressed.
  EXPECT_EQ(desktop.keyboard().ReachedOtherPrograms(),
            (std::vector<Keystroke>{{'E', false, editor}, {'D', false, editor}}));
}

TEST_F(MemoryHotkeysTest, ADestroyedWindowLosesItsHotkeys) {
  ASSERT_TRUE(hotkeys.Register(window->Handle(), kSelectId, 'D'));
  // Destroying the window is enough to free 'D'; Unregister is not called.
  window.reset();
  EXPECT_FALSE(hotkeys.IsRegistered('D'));
  EXPECT_FALSE(hotkeys.PressHotkey('D'));
}

}  // namespace
}  // namespace kopino::desktop::memory

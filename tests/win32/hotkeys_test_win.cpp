// Global hotkeys: delivery of every key-down, refusal of a combination another program holds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::ForeignWindow;
using testing::KeyDown;
using testing::KeyUp;
using testing::WaitFor;

constexpr int kSelectId = 0x2001;
constexpr int kCalcId = 0x2011;
constexpr int kBarrierId = 0x3001;

struct HotkeyRecorder : WindowMessages {
  void WMHotKey(int id) override { ids.push_back(id); }
  std::vector<int> ids;
};

class HotkeysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hotkeys_.Unregister(window_->Handle(), kSelectId);
    hotkeys_.Unregister(window_->Handle(), kCalcId);
    hotkeys_.Unregister(window_->Handle(), kBarrierId);
  }

  // Types `keys`, then Ctrl+F12, a hotkey of its own, and waits for that one's notification:
  // every notification the keys caused has come before it. Returns the ones `keys` caused.
  std::vector<int> NotifiedBy(std::vector<INPUT> keys) {
    EXPECT_TRUE(hotkeys_.Register(window_->Handle(), kBarrierId, VK_F12));
    for (const INPUT& key :
         {KeyDown(VK_CONTROL), KeyDown(VK_F12), KeyUp(VK_F12), KeyUp(VK_CONTROL)}) {
      keys.push_back(key);
    }
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    const bool arrived =
        WaitFor([&] { return !recorder_.ids.empty() && recorder_.ids.back() == kBarrierId; },
                "the barrier hotkey's notification");
    EXPECT_TRUE(arrived);
    std::vector<int> ids = recorder_.ids;
    if (arrived) ids.pop_back();
    return ids;
  }

  std::unique_ptr<Desktop> desktop_ = MakeWin32Desktop(GetModuleHandleW(nullptr));
  Hotkeys& hotkeys_ = desktop_->hotkeys();
  HotkeyRecorder recorder_;
  std::unique_ptr<Window> window_ = desktop_->NewWindow(testing::NamedWindow("hotkeys"), recorder_);
};

// Holding Ctrl and tapping the letter twice (and the key repeating while held) notifies at each
// key-down: repeated taps step the popup. Other keys and the letter without Ctrl do not.
TEST_F(HotkeysTest, EveryKeyDownOfTheCombinationNotifies) {
  ASSERT_TRUE(hotkeys_.Register(window_->Handle(), kSelectId, 'Q'));
  ASSERT_TRUE(hotkeys_.Register(window_->Handle(), kCalcId, '7'));

  EXPECT_EQ(NotifiedBy({KeyDown(VK_CONTROL), KeyDown('Q'), KeyUp('Q'), KeyDown('Q'), KeyDown('Q'),
                        KeyUp('Q'), KeyDown('7'), KeyUp('7'), KeyDown('W'), KeyUp('W'),
                        KeyUp(VK_CONTROL), KeyDown('Q'), KeyUp('Q')}),
            (std::vector<int>{kSelectId, kSelectId, kSelectId, kCalcId}));
}

TEST_F(HotkeysTest, UnregisteredHotkeyNoLongerNotifies) {
  ASSERT_TRUE(hotkeys_.Register(window_->Handle(), kSelectId, 'Q'));
  hotkeys_.Unregister(window_->Handle(), kSelectId);
  hotkeys_.Unregister(window_->Handle(), kCalcId);  // never registered: no error
  EXPECT_TRUE(
      NotifiedBy({KeyDown(VK_CONTROL), KeyDown('Q'), KeyUp('Q'), KeyUp(VK_CONTROL)}).empty());
}

TEST_F(HotkeysTest, CombinationHeldByAnotherProgramIsRefused) {
  ForeignWindow other;
  other.Run([&] { ASSERT_TRUE(RegisterHotKey(other.hwnd(), 1, MOD_CONTROL, 'K')); });

  EXPECT_FALSE(hotkeys_.Register(window_->Handle(), kSelectId, 'K'));
  EXPECT_TRUE(hotkeys_.Register(window_->Handle(), kCalcId, '8')) << "other combinations are free";

  other.Run([&] { UnregisterHotKey(other.hwnd(), 1); });
  EXPECT_TRUE(hotkeys_.Register(window_->Handle(), kSelectId, 'K'));
}

}  // namespace
}  // namespace kopino::desktop::win32

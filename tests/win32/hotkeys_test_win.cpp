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
using testing::PumpFor;
using testing::Type;

constexpr int kSelectId = 0x2001;
constexpr int kCalcId = 0x2011;

struct HotkeyRecorder : WindowMessages {
  void WMHotKey(int id) override { ids.push_back(id); }
  std::vector<int> ids;
};

class HotkeysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    hotkeys_.Unregister(window_->Handle(), kSelectId);
    hotkeys_.Unregister(window_->Handle(), kCalcId);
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

  Type({KeyDown(VK_CONTROL), KeyDown('Q'), KeyUp('Q'), KeyDown('Q'), KeyDown('Q'), KeyUp('Q'),
        KeyDown('7'), KeyUp('7'), KeyDown('W'), KeyUp('W'), KeyUp(VK_CONTROL), KeyDown('Q'),
        KeyUp('Q')});
  EXPECT_EQ(recorder_.ids, (std::vector<int>{kSelectId, kSelectId, kSelectId, kCalcId}));
}

TEST_F(HotkeysTest, UnregisteredHotkeyNoLongerNotifies) {
  ASSERT_TRUE(hotkeys_.Register(window_->Handle(), kSelectId, 'Q'));
  hotkeys_.Unregister(window_->Handle(), kSelectId);
  hotkeys_.Unregister(window_->Handle(), kCalcId);  // never registered: no error
  Type({KeyDown(VK_CONTROL), KeyDown('Q'), KeyUp('Q'), KeyUp(VK_CONTROL)});
  EXPECT_TRUE(recorder_.ids.empty());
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

// Tray commands chosen while a "hotkey refused" box is open. The box runs its own message loop,
// so Stop, resume and Quit are carried out inside the registration that showed it; that
// registration goes on afterwards only while the functions are still on.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace kopino::shell {
namespace {

using Keys = std::vector<std::uint16_t>;

struct UnderBoxCase {
  const char* name;
  std::function<void(ShellTest&)> open_box;  // what registers the keys and shows the box
  TrayCommand chosen;                        // the tray command while the box is open
};

void PrintTo(const UnderBoxCase& c, std::ostream* out) {
  *out << c.name;
}

// The Option dialog's Close re-registers the keys.
void ApplyOptions(ShellTest& t) {
  t.Tray(kOptions);
  t.PressClose();
}

// Stopped first, then the tray's resume registers them again.
void Resume(ShellTest& t) {
  t.Tray(kStop);
  t.Tray(kStop);
}

class TrayUnderBoxTest : public ShellTest, public ::testing::WithParamInterface<UnderBoxCase> {
 protected:
  // Ctrl+D is taken by another program after start-up.
  void SetUp() override {
    Start();
    desktop.hotkeys().HoldHotkeyByOtherProgram(kKeyD);
  }

  void ChooseWhileTheBoxIsOpen() {
    const UnderBoxCase& c = GetParam();
    boxes_before = Boxes().size();
    desktop.message_boxes().WhileNextBoxIsOpen([this, &c] { Tray(c.chosen); });
    c.open_box(*this);
    ASSERT_EQ(Boxes().size(), boxes_before + 1) << "one refusal, with the command inside it";
  }

  std::size_t boxes_before = 0;
};

using StopUnderBoxTest = TrayUnderBoxTest;

TEST_P(StopUnderBoxTest, StaysStoppedAndResumesOnce) {
  ASSERT_NO_FATAL_FAILURE(ChooseWhileTheBoxIsOpen());

  EXPECT_FALSE(state->Active());
  EXPECT_TRUE(Shown(tray->menu()).Checked(MenuId(kStop))) << "the menu shows what is in force";
  EXPECT_EQ(RegisteredKeys(), Keys{});
  EXPECT_FALSE(Watching());

  Tray(kStop);  // resume; Ctrl+D is refused again
  EXPECT_TRUE(state->Active());
  EXPECT_FALSE(Shown(tray->menu()).Checked(MenuId(kStop)));
  EXPECT_EQ(RegisteredKeys(), Keys{kDigit3});
  EXPECT_TRUE(Watching());

  const int notified_before = desktop.clipboard_changes().Delivered();
  Copy("one");
  Copy("two");
  EXPECT_EQ(Entries().front(), "two");
  EXPECT_EQ(Entries().at(1), "one");
  EXPECT_EQ(desktop.clipboard_changes().Delivered() - notified_before, 2)
      << "each copy notified once";
}

INSTANTIATE_TEST_SUITE_P(Refusals, StopUnderBoxTest,
                         ::testing::Values(UnderBoxCase{"WhileCloseApplies", ApplyOptions, kStop},
                                           UnderBoxCase{"WhileResuming", Resume, kStop}),
                         [](const auto& info) { return std::string(info.param.name); });

using QuitUnderBoxTest = TrayUnderBoxTest;

TEST_P(QuitUnderBoxTest, EndsWatchingNothingWithTheKeysReleased) {
  ASSERT_NO_FATAL_FAILURE(ChooseWhileTheBoxIsOpen());

  EXPECT_TRUE(desktop.application().Terminated());
  EXPECT_EQ(RegisteredKeys(), Keys{});
  EXPECT_FALSE(Watching());
}

INSTANTIATE_TEST_SUITE_P(Refusals, QuitUnderBoxTest,
                         ::testing::Values(UnderBoxCase{"WhileCloseApplies", ApplyOptions, kQuit},
                                           UnderBoxCase{"WhileResuming", Resume, kQuit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::shell

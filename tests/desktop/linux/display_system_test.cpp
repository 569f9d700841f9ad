// Which display system the native kopino picks.
#include "desktop/linux/display_system.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kopino::desktop::linux_desktop {
namespace {

// Gives ChooseDisplaySystem a forced name and a Wayland display name, either of which may be null,
// and compares both halves of the DisplayChoice that comes back. Each row fills one ChoiceCase and
// expects either a system with an empty error, or no system and the full message.
struct ChoiceCase {
  const char* name;
  const char* forced;
  const char* wayland_display;
  std::optional<DisplaySystem> system;
  std::string error;
};

class ChooseDisplaySystemTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseDisplaySystemTest, PicksOrSaysWhy) {
  const DisplayChoice choice = ChooseDisplaySystem(GetParam().forced, GetParam().wayland_display);
  EXPECT_EQ(choice.system, GetParam().system);
  EXPECT_EQ(choice.error, GetParam().error);
}

constexpr auto kX11 = DisplaySystem::kX11;
constexpr auto kWayland = DisplaySystem::kWayland;

// Null and the empty string count alike as "not set", for both inputs. A forced name is matched
// with its case: "x11" wins over wayland-0, but "X11" yields no system, not a fallback.
INSTANTIATE_TEST_SUITE_P(
    Environments, ChooseDisplaySystemTest,
    ::testing::Values(ChoiceCase{"x11_session", nullptr, nullptr, kX11, ""},
                      ChoiceCase{"wayland_session", nullptr, "wayland-0", kWayland, ""},
                      ChoiceCase{"empty_wayland_display", nullptr, "", kX11, ""},
                      ChoiceCase{"forced_x11_on_wayland", "x11", "wayland-0", kX11, ""},
                      ChoiceCase{"forced_wayland", "wayland", nullptr, kWayland, ""},
                      ChoiceCase{"empty_force_is_none", "", "wayland-1", kWayland, ""},
                      ChoiceCase{"unknown_force", "X11", "wayland-0", std::nullopt,
                                 "KOPINO_DESKTOP must be x11 or wayland, not \"X11\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop::linux_desktop

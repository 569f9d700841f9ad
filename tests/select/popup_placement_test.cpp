// The popup opens where the user can reach it: inside the work area of its monitor, also when
// its remembered place is off the screen and when the preview pane widens it near an edge.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/select/select_fixture.h"

namespace kopino::select {
namespace {

// On the in-memory desktop: a work area of 1024x738, a narrow popup of 143x229 outside, a wide
// one of 407x229.
struct PlacementCase {
  const char* name;
  desktop::Point remembered;
  bool preview;
  desktop::Point shown_at;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class PopupPlacementTest : public SelectTest,
                           public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PopupPlacementTest, OpensInsideTheWorkArea) {
  const PlacementCase& c = GetParam();
  StartWithHistory({"one", "two"});
  popup->window().SetLeft(c.remembered.x);
  popup->window().SetTop(c.remembered.y);

  OpenAndArm();
  if (c.preview) KeyUp(desktop::vk::kSpace, true);

  ASSERT_EQ(State(), c.preview ? kArmedWithPane : kArmed);
  EXPECT_EQ(Window().Position(), c.shown_at);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PopupPlacementTest,
    ::testing::Values(PlacementCase{"inside", {100, 120}, false, {100, 120}},
                      PlacementCase{"off the left and top", {-500, -40}, false, {0, 0}},
                      PlacementCase{"off the right and bottom", {2000, 700}, false, {881, 509}},
                      PlacementCase{"behind the task bar", {300, 600}, false, {300, 509}},
                      PlacementCase{"pane widened at the right", {800, 120}, true, {617, 120}},
                      PlacementCase{"pane with room", {100, 120}, true, {100, 120}}));

}  // namespace
}  // namespace kopino::select

// Keeping a window inside a work area: the least move, and a window too large for the area.
#include <gtest/gtest.h>

#include "desktop/work_area.h"

namespace kopino::desktop {
namespace {

struct KeptCase {
  Point at;
  Size size;
  Point kept;
};

// A work area that does not start at the screen's corner: a task bar at the top and left.
constexpr Bounds kArea{10, 30, 800, 600};

TEST(KeptInside, MovesTheLeastDistanceIntoTheArea) {
  const KeptCase cases[] = {
      {{100, 100}, {200, 100}, {100, 100}},    // inside: stays
      {{10, 30}, {800, 600}, {10, 30}},        // fills the area exactly
      {{-300, 0}, {200, 100}, {10, 30}},       // off the left and above the area
      {{700, 580}, {200, 100}, {610, 530}},    // over the right and bottom edges
      {{5000, -5000}, {200, 100}, {610, 30}},  // far off
      {{500, 500}, {900, 700}, {10, 30}},      // larger than the area: its corner inside
  };
  for (const KeptCase& c : cases) {
    EXPECT_EQ(KeptInside(c.at, c.size, kArea), c.kept) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
}  // namespace kopino::desktop

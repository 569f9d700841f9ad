/*
 * Clamps a window's corner to an area, each axis on its own.
 */
#include "desktop/work_area.h"

#include <algorithm>

namespace kopino::desktop {
namespace {

int KeptInside(int at, int length, int area_start, int area_length) {
  // The max comes last, so an oversized window gets area_start: length 2000 in 0..1920 gives -80,
  // then 0.
  return std::max(area_start, std::min(at, area_start + area_length - length));
}

}  // namespace

Point KeptInside(Point at, Size size, const Bounds& area) {
  return {KeptInside(at.x, size.width, area.left, area.width),
          KeptInside(at.y, size.height, area.top, area.height)};
}

}  // namespace kopino::desktop

// Keeping a window where the user can reach it.
#pragma once

#include "desktop/types.h"

namespace kopino::desktop {

// The top-left corner that moves a window of outer size `size` at `at` the least distance to
// lie wholly inside `area`; a window larger than the area keeps its left and top edges inside.
Point KeptInside(Point at, Size size, const Bounds& area);

}  // namespace kopino::desktop

// The evaluator the watcher uses in on-copy mode: Calculate, with the one failure it reports
// outside its answer (a number text it cannot convert) shown in the error box.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "desktop/services.h"

namespace kopino::clip {

std::function<std::string(std::string_view)> CalculateWithErrorBox(desktop::MessageBoxes& boxes);

}  // namespace kopino::clip

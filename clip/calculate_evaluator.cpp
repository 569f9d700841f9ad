/*
 * The returned closure keeps a reference to `boxes`, so the box service must outlive every copy of
 * the evaluator.
 */
#include "clip/calculate_evaluator.h"

#include "calc/calc.h"

namespace kopino::clip {

std::function<std::string(std::string_view)> CalculateWithErrorBox(desktop::MessageBoxes& boxes) {
  return [&boxes](std::string_view text) {
    return calc::Calculate(text, [&boxes](std::string_view message) { boxes.ShowError(message); });
  };
}

}  // namespace kopino::clip

// One arithmetic operation on two doubles as the x87 unit does it at its extended precision:
// the exact result rounded to a 64-bit significand (to nearest, ties to even), then rounded to a
// double (to nearest, ties to even, subnormals included). Done in integers, so the answer is the
// same on every compiler and whatever the FPU's precision control says (a Windows x64 thread
// starts with 53-bit precision; MSVC has no 80-bit long double).
#pragma once

namespace kopino::calc::detail {

// `op` is '+', '-', '*' or '/'. Both operands must be finite, and `right` nonzero for '/'.
// A result beyond the largest double is an infinity of the result's sign.
double ExtendedOperation(double left, char op, double right);

}  // namespace kopino::calc::detail

// Each operation on two doubles: rounded to a 64-bit significand first, then to a double.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "calc/extended.h"

namespace kopino::calc::detail {
namespace {

// Checks ExtendedOperation, which applies one of + - * / to two doubles and must round as the x87
// unit does. Fixed cases cover double rounding, exact results, signs of zero, overflow and
// subnormals on every platform. Where long double is the 80-bit x87 format, a further test draws
// operands from RandomDouble and compares each result bit for bit with Reference, which does the
// same operation in long double.
TEST(ExtendedOperation, RoundsTwiceLikeTheExtendedUnit) {
  // 1 + 2^-53 + 2^-65 is above the half-way point between 1 and the next double, but its
  // 64-bit rounding, 1 + 2^-53, lies on it, and the tie goes to the even 1.
  const double b = std::ldexp(1.0, -53) + std::ldexp(1.0, -65);
  EXPECT_EQ(ExtendedOperation(1.0, '+', b), 1.0);
  EXPECT_EQ(ExtendedOperation(-1.0, '-', b), -1.0);
  EXPECT_EQ(1.0 + b, 1.0 + std::ldexp(1.0, -52)) << "a plain double sum rounds once";
}

// The last two results are inexact, but lie far enough from a tie that rounding twice gives the
// same double as rounding once.
TEST(ExtendedOperation, ComputesExactResultsExactly) {
  EXPECT_EQ(ExtendedOperation(1.5, '+', 2.25), 3.75);
  EXPECT_EQ(ExtendedOperation(1.5, '-', 2.25), -0.75);
  EXPECT_EQ(ExtendedOperation(-3, '*', 7), -21);
  EXPECT_EQ(ExtendedOperation(1, '/', 8), 0.125);
  EXPECT_EQ(ExtendedOperation(0.1, '+', 0.2), 0.1 + 0.2);
  EXPECT_EQ(ExtendedOperation(1, '/', 3), 1.0 / 3);
}

// 0.0 and -0.0 compare equal, so only signbit can tell these results apart.
TEST(ExtendedOperation, KeepsTheSignsOfZero) {
  EXPECT_TRUE(std::signbit(ExtendedOperation(-0.0, '*', 1)));
  EXPECT_FALSE(std::signbit(ExtendedOperation(5, '-', 5)));
  EXPECT_TRUE(std::signbit(ExtendedOperation(-0.0, '+', -0.0)));
  EXPECT_FALSE(std::signbit(ExtendedOperation(-0.0, '+', 0.0)));
  EXPECT_TRUE(std::signbit(ExtendedOperation(-0.0, '/', 4)));
}

TEST(ExtendedOperation, OverflowsToInfinityAndUnderflowsToSubnormalsAndZero) {
  EXPECT_EQ(ExtendedOperation(DBL_MAX, '*', 2), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ExtendedOperation(-DBL_MAX, '-', DBL_MAX), -std::numeric_limits<double>::infinity());
  // Adding 1 is far less than half the gap between doubles of this size, so the sum stays finite.
  EXPECT_EQ(ExtendedOperation(DBL_MAX, '+', 1), DBL_MAX);
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(ExtendedOperation(tiny, '/', 2), 0.0) << "a tie goes to the even zero";
  // 3 units halved is 1.5 units, midway between 1 and 2.
  EXPECT_EQ(ExtendedOperation(tiny * 3, '/', 2), tiny * 2) << "a tie goes to the even 2";
  EXPECT_EQ(ExtendedOperation(DBL_MIN, '/', 4), DBL_MIN / 4);
  EXPECT_EQ(ExtendedOperation(1e-200, '*', 1e-200), 0.0);
}

#if defined(__x86_64__) || defined(__i386__)
#if LDBL_MANT_DIG == 64
// The x87 unit itself, where long double is its 80-bit format.
double Reference(double a, char op, double b) {
  // Volatile operands keep the compiler from working out the result itself, so the unit does the
  // operation at run time.
  volatile long double x = a;
  volatile long double y = b;
  long double r = 0;
  switch (op) {
    case '+':
      r = x + y;
      break;
    case '-':
      r = x - y;
      break;
    case '*':
      r = x * y;
      break;
    default:
      r = x / y;
      break;
  }
  // The store forces the second rounding, to 53 bits; without it the value could stay in a wider
  // register.
  volatile double rounded = static_cast<double>(r);
  return rounded;
}

// Operands of every kind: subnormals, significands in [1, 2), moderate and arbitrary exponents.
double RandomDouble(std::mt19937_64& random) {
  // Every bit except the 11 of the exponent field.
  constexpr std::uint64_t kSignAndFraction = 0x800FFFFFFFFFFFFFu;
  for (;;) {
    std::uint64_t bits = random();
    switch (random() % 4) {
      case 0:
        // An exponent field of 0 makes a subnormal or a zero.
        bits &= kSignAndFraction;
        break;
      case 1:
        bits = (bits & kSignAndFraction) | (std::uint64_t{0x3FF} << 52);
        break;
      case 2:
        // Exponents run from -40 to 39, so two such operands often overlap in their digits.
        bits = (bits & kSignAndFraction) | ((std::uint64_t{0x3FF} - 40 + random() % 80) << 52);
        break;
      default:
        break;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Only the raw bit patterns of the default case can be infinite or NaN; those are drawn again.
    if (std::isfinite(d)) return d;
  }
}

TEST(ExtendedOperation, AgreesWithTheExtendedUnitOnRandomOperands) {
  // The fixed seed gives the same operands on every run, so a mismatch can be reproduced.
  std::mt19937_64 random(20240601);
  int mismatches = 0;
  for (int i = 0; i < 400000 && mismatches < 10; ++i) {
    const double a = RandomDouble(random);
    double b = RandomDouble(random);
    // Near-cancellation and operands of related size.
    if (random() % 4 == 0) b = std::nextafter(a, 0.0) * (random() % 2 ? 1 : -1);
    // Scales a by a power of two from 2^-70 to 2^69, replacing any near-equal b chosen above. This
    // can overflow, hence the check that follows.
    if (random() % 8 == 0) b = std::ldexp(a, static_cast<int>(random() % 140) - 70);
    if (!std::isfinite(b)) continue;
    for (const char op : {'+', '-', '*', '/'}) {
      if (op == '/' && b == 0) continue;
      const double expected = Reference(a, op, b);
      const double actual = ExtendedOperation(a, op, b);
      // Compares bits, because == would accept a zero of the wrong sign.
      if (std::memcmp(&expected, &actual, sizeof actual) != 0) {
        ++mismatches;
        ADD_FAILURE() << std::hexfloat << a << ' ' << op << ' ' << b << " gives " << actual
                      << ", the extended unit " << expected;
      }
    }
  }
}
#endif
#endif

}  // namespace
}  // namespace kopino::calc::detail

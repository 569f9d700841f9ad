// Extended-precision arithmetic in integers; see extended.h.
#include "calc/extended.h"

#include <bit>
#include <cstdint>

namespace kopino::calc::detail {
namespace {

// An unsigned 128-bit integer, enough for the exact sum or product of two 53-bit significands.
struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

bool IsZero(U128 a) {
  return a.hi == 0 && a.lo == 0;
}

int BitLength(U128 a) {
  return a.hi != 0 ? 128 - std::countl_zero(a.hi) : 64 - std::countl_zero(a.lo);
}

U128 Add(U128 a, U128 b) {
  U128 r{a.hi + b.hi, a.lo + b.lo};
  if (r.lo < a.lo) ++r.hi;
  return r;
}

U128 Subtract(U128 a, U128 b) {  // a >= b
  U128 r{a.hi - b.hi, a.lo - b.lo};
  if (a.lo < b.lo) --r.hi;
  return r;
}

U128 ShiftLeft(U128 a, int n) {  // 0 <= n < 128
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

// Shifts right by n >= 0; sets `sticky` when a 1 bit is shifted out.
U128 ShiftRight(U128 a, int n, bool& sticky) {
  if (n == 0) return a;
  if (n >= 128) {
    sticky = sticky || !IsZero(a);
    return {};
  }
  U128 r;
  if (n >= 64) {
    const int m = n - 64;
    sticky = sticky || a.lo != 0 || (m > 0 && (a.hi << (64 - m)) != 0);
    r = {0, m == 0 ? a.hi : a.hi >> m};
  } else {
    sticky = sticky || (a.lo << (64 - n)) != 0;
    r = {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
  }
  return r;
}

U128 Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
}

// Rounds n (plus the fraction that `sticky` marks) to a multiple of 2^drop, 1 <= drop <= 127,
// to nearest with ties to even; returns the quotient.
U128 RoundRight(U128 n, int drop, bool sticky) {
  const U128 one{0, 1};
  const U128 half = ShiftLeft(one, drop - 1);
  const U128 mask = Subtract(ShiftLeft(half, 1), one);  // drop ones (drop = 128 does not occur)
  const U128 rest{n.hi & mask.hi, n.lo & mask.lo};
  bool lost = false;
  U128 q = ShiftRight(n, drop, lost);
  const bool above = rest.hi > half.hi || (rest.hi == half.hi && rest.lo > half.lo);
  const bool at_half = rest.hi == half.hi && rest.lo == half.lo;
  if (above || (at_half && (sticky || (q.lo & 1) != 0))) q = Add(q, one);
  return q;
}

// A finite double as sign, integer significand and binary exponent: |x| = m * 2^e.
struct Parts {
  bool negative;
  std::uint64_t m;
  int e;
};

Parts Split(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0) return {(bits >> 63) != 0, fraction, -1074};
  return {(bits >> 63) != 0, fraction | (std::uint64_t{1} << 52), field - 1075};
}

double SignedZero(bool negative) {
  return negative ? -0.0 : 0.0;
}

// The value (-1)^negative * (n + f) * 2^e, where 0 <= f < 1 and f > 0 exactly when `sticky`,
// rounded first to a 64-bit significand and then to a double. When `sticky` is set, n has at
// least 65 bits, so that the rounding to 64 bits sees its half-way bit.
double Round(bool negative, U128 n, int e, bool sticky) {
  if (IsZero(n) && !sticky) return SignedZero(negative);

  // To 64 significant bits. The extended exponent range holds every exact result of two doubles.
  int length = BitLength(n);
  if (length > 64) {
    const int drop = length - 64;
    n = RoundRight(n, drop, sticky);
    e += drop;
    if (BitLength(n) > 64) {  // carried to 2^64
      n = {0, std::uint64_t{1} << 63};
      ++e;
    }
  }
  std::uint64_t m = n.lo;

  // To a double: 53 bits for a normal result, the fixed quantum 2^-1074 below 2^-1022.
  length = 64 - std::countl_zero(m);
  const int top = e + length - 1;
  const int target = top >= -1022 ? top - 52 : -1074;
  const int drop = target - e;
  if (drop > 64) return SignedZero(negative);  // below half the smallest subnormal
  if (drop > 0) {
    m = RoundRight({0, m}, drop, false).lo;
  } else if (drop < 0) {
    m <<= -drop;  // exact: the result has fewer than 53 bits
  }
  e = target;
  if (m >> 53 != 0) {  // carried to 2^53
    m >>= 1;
    ++e;
  }
  if (m == 0) return SignedZero(negative);
  std::uint64_t bits;
  if (m >> 52 == 0) {
    bits = m;  // subnormal: e is -1074
  } else {
    const int field = e + 1075;
    if (field >= 0x7FF) {
      bits = std::uint64_t{0x7FF} << 52;  // beyond the largest double
    } else {
      bits = (static_cast<std::uint64_t>(field) << 52) | (m & ((std::uint64_t{1} << 52) - 1));
    }
  }
  if (negative) bits |= std::uint64_t{1} << 63;
  return std::bit_cast<double>(bits);
}

double Sum(Parts a, Parts b) {
  if (b.m == 0) {
    // x + 0 is x; (-0) + (-0) is -0 and (+0) + (-0) is +0.
    if (a.m == 0) return SignedZero(a.negative && b.negative);
    return Round(a.negative, {0, a.m}, a.e, false);
  }
  if (a.m == 0) return Round(b.negative, {0, b.m}, b.e, false);
  // Let a have the larger magnitude.
  if (a.e < b.e || (a.e == b.e && a.m < b.m)) {
    const Parts t = a;
    a = b;
    b = t;
  }
  // Both significands in a 128-bit frame, a's in the upper half; b aligned to it.
  const U128 big{a.m, 0};
  bool sticky = false;
  const U128 small = ShiftRight(U128{b.m, 0}, a.e - b.e, sticky);
  const int e = a.e - 64;
  if (a.negative == b.negative) return Round(a.negative, Add(big, small), e, sticky);
  // big - (small + f) = (big - small - 1) + (1 - f) when 0 < f < 1.
  U128 n = Subtract(big, small);
  if (sticky) n = Subtract(n, U128{0, 1});
  if (IsZero(n) && !sticky) return 0.0;  // x - x is +0
  return Round(a.negative, n, e, sticky);
}

double Product(Parts a, Parts b) {
  const bool negative = a.negative != b.negative;
  if (a.m == 0 || b.m == 0) return SignedZero(negative);
  return Round(negative, Multiply(a.m, b.m), a.e + b.e, false);
}

// Moves the top bit of a nonzero significand to bit 52 (subnormals).
void Normalize(Parts& p) {
  const int shift = std::countl_zero(p.m) - 11;
  p.m <<= shift;
  p.e -= shift;
}

double Quotient(Parts a, Parts b) {
  const bool negative = a.negative != b.negative;
  if (a.m == 0) return SignedZero(negative);
  Normalize(a);
  Normalize(b);
  // 67 bits of a.m / b.m, the first of them the integer bit: q = floor(a.m * 2^66 / b.m).
  U128 q;
  std::uint64_t r = a.m;  // stays below 2 * b.m < 2^54
  for (int i = 0; i < 67; ++i) {
    q = ShiftLeft(q, 1);
    if (r >= b.m) {
      r -= b.m;
      q.lo |= 1;
    }
    r <<= 1;
  }
  return Round(negative, q, a.e - b.e - 66, r != 0);
}

}  // namespace

double ExtendedOperation(double left, char op, double right) {
  const Parts a = Split(left);
  Parts b = Split(right);
  switch (op) {
    case '+':
      return Sum(a, b);
    case '-':
      b.negative = !b.negative;
      return Sum(a, b);
    case '*':
      return Product(a, b);
    default:
      return Quotient(a, b);
  }
}

}  // namespace kopino::calc::detail

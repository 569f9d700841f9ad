#include "clip/text_match.h"

#include <cstddef>

namespace kopino::clip {
namespace {

// Branch-free so that the block loop below vectorizes.
inline unsigned FoldAscii(unsigned char c) {
  const unsigned is_upper = static_cast<unsigned char>(c - 'A') < 26u;
  return c | (is_upper << 5);
}

}  // namespace

bool MatchesIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto* left = reinterpret_cast<const unsigned char*>(a.data());
  const auto* right = reinterpret_cast<const unsigned char*>(b.data());
  const std::size_t size = a.size();

  // Whole blocks without an early exit inside, so the compiler can use wide registers; a
  // difference ends the comparison at the end of its block.
  constexpr std::size_t kBlock = 64;
  std::size_t i = 0;
  for (; i + kBlock <= size; i += kBlock) {
    unsigned difference = 0;
    for (std::size_t j = 0; j < kBlock; ++j) {
      difference |= FoldAscii(left[i + j]) ^ FoldAscii(right[i + j]);
    }
    if (difference != 0) return false;
  }
  for (; i < size; ++i) {
    if (FoldAscii(left[i]) != FoldAscii(right[i])) return false;
  }
  return true;
}

}  // namespace kopino::clip

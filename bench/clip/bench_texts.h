// Texts for the benchmarks: long runs of one letter with a number at the end, so that texts of
// one length differ only in their last bytes and every comparison between them runs to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kopino::clip::bench {

// `size` bytes (at least 16): `letter` repeated, then `number` as 16 hex digits.
inline void FillNumberedText(std::string& text, std::size_t size, std::uint64_t number,
                             char letter = 'x') {
  text.assign(size - 16, letter);
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(number));
  text.append(digits, 16);
}

inline std::string NumberedText(std::size_t size, std::uint64_t number, char letter = 'x') {
  std::string text;
  FillNumberedText(text, size, number, letter);
  return text;
}

}  // namespace kopino::clip::bench

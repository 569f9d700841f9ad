#pragma once
// How stored integers become the narrow fields of the settings in force, and back.

#include <cstdint>

namespace kopino {

// OPTION/KEY on load: only the low 8 bits count, as the letter's character code (0 and 256 both
// give 0, which leaves the letter as it was).
constexpr std::uint8_t LetterCodeFromStored(std::int32_t stored) {
  return static_cast<std::uint8_t>(stored & 0xFF);
}

// OPTION/KEY on save: 'A' + the index chosen in the letter list, as a signed 8-bit value.
constexpr std::int8_t LetterCodeToStore(int letterIndex) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>('A' + letterIndex));
}

// OPTION/SPKEY on load: the low 8 bits as a signed 8-bit value, so 255 and -1 both mean none.
// On save CalcKey is simply widened, so none is stored as -1.
constexpr std::int8_t CalcKeyFromStored(std::int32_t stored) {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(stored & 0xFF));
}

}  // namespace kopino

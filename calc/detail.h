// Pieces of unit Calc shared between its files; not part of its interface.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "calc/calc.h"

namespace kopino::calc::detail {

// GetToken over a position of any size, giving the token as a view into `text` (every token is
// a contiguous part of it). Returns false for "E", leaving `pos` unchanged.
bool ScanToken(std::string_view text, std::size_t& pos, bool unary, std::string_view& token);

// The number token that ScanToken cut out of `text` at `position`: a "-" there, then the run of
// number characters that follows.
std::string_view NumberTokenAt(std::string_view text, std::size_t position);

// True for the six characters of the operator tokens, "+-*/()".
bool IsOperatorCharacter(char c);

// Hands each token of the postfix sequence of `text` to `emit` as soon as it is known, first
// token first; number tokens as views into `text`. Returns false for "E" (a token that is no number
// and no operator), and as soon as `emit` returns false; true when the whole text was converted.
// Tokens handed out before a failure are part of no sequence.
bool ForEachPostfixToken(std::string_view text,
                         const std::function<bool(std::string_view token)>& emit);

}  // namespace kopino::calc::detail

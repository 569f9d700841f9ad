// Pieces of unit Calc shared between its files, and the steps of the evaluation that its tests
// check one by one; not part of its interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc.h"

namespace kopino::calc::detail {

// ---- Tokens -------------------------------------------------------------------------------

// Cuts the next token out of `text`, starting at `pos`, and returns it: a number token (a run of
// "0123456789.", led by "-" when `unary` is set and the minus touches number characters), one
// operator character of "+-*/()", the empty text when only blanks (space, tab) are left, or "E"
// when a byte in no set is met inside or at the start of the token. On return `pos` is where the
// next call starts (on the blank that ended the token, or the length of the text); it is left
// unchanged on "E", at or beyond the end, and when it is negative (which answers "E").
std::string GetToken(std::string_view text, std::int32_t& pos, bool unary);

// True when `token` is a number text: an optional leading "-" (only when more follows), then
// digits and at most one ".". So ".", "-.", "1." and ".5" are numbers; "-", "1.2.3", "+1" are not.
bool IsNumber(std::string_view token);

// True when `token` is exactly one of "+", "-", "*", "/", "(", ")".
bool IsOperator(std::string_view token);

// The operator character that `token` begins with, or '\0' when its first byte is none (or the
// token is empty). Only the first byte is looked at: "-5" gives '-'.
char OperatorOf(std::string_view token);

// The priority on which the postfix conversion decides: "(" 0, a number 1, "*" "/" 2, "+" "-" 3,
// ")" 4, anything else (the empty text included) 100. Smaller binds tighter.
int Priority(std::string_view token);

// ---- String stacks and the postfix conversion ------------------------------------------------

// A stack of texts whose top is its last element.
using StringStack = std::vector<std::string>;

// Appends `text` as the new top.
void Push(StringStack& stack, std::string text);
// Removes and returns the top; an empty stack gives the empty text and stays empty.
std::string Pop(StringStack& stack);
// Returns the top without removing it; an empty stack gives the empty text.
std::string Peek(const StringStack& stack);

// Converts the formula `text` to postfix order and appends the sequence to `postfix` in reverse,
// so that popping `postfix` yields the tokens first token first. Returns `text` itself on
// success, or "E" (leaving `postfix` untouched) when a token is no number and no operator.
// Unbalanced parentheses are not detected here: they come out in the sequence.
std::string ToPostfix(StringStack& postfix, std::string_view text);

// ---- Shared between the files of unit Calc ---------------------------------------------------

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

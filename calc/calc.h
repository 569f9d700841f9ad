// Unit Calc: the formula evaluator. Turns a text such as 12.5*(3+4) into the text of its value,
// or into the failure text "E". Pure functions over byte strings; no desktop, no locale, no
// state between calls.
//
// Contract of Calculate: it answers every byte string (any length, NUL bytes, any encoding):
//   - "E" when the text is no formula the evaluator accepts, when a division's right operand is
//     zero, and when an operation would work on or produce a magnitude beyond the largest double;
//   - the empty text for the empty text and for an empty postfix sequence ("()", "(())");
//   - otherwise the top of the value stack: a number token exactly as written ("007", "5.") when
//     no operation produced it, or a result text (15 significant digits, "." as separator).
// It never throws and never recurses on the nesting of the input; its cost grows linearly with
// the length of the text, and the memory it takes stays within a few bytes per byte of it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kopino::calc {

// The failure text.
inline constexpr std::string_view kFailure = "E";

// ---- Values and the evaluator -----------------------------------------------------------------

// Receives the message of the one failure the evaluator reports outside its answer: a number
// text that cannot be converted. The message carries no final full stop (the error box adds it).
using Reporter = std::function<void(std::string_view message)>;

// The message reported for a number text that cannot be converted.
std::string NotANumberMessage(std::string_view text);

// The value of a number text: optional spaces, an optional sign, digits with an optional "."
// (at least one digit or the "."), an optional exponent ("E" or "e", optional sign, digits),
// optional spaces. The nearest double; a magnitude below the smallest subnormal is a zero of the
// text's sign, one beyond the largest double is an infinity of that sign (Calculate answers "E"
// for it). A text that does not convert is reported through `report` and gives 0.
double ToValue(std::string_view text, const Reporter& report = {});

// The result text of a value: 15 significant digits (18 rounded to nearest, then a 16th digit of
// 5 or more rounding up), trailing zeros dropped, "." as separator, scientific form ("1E15",
// "1.23E-5") when the decimal exponent is above 15 or below -3; zero of either sign is "0".
// Infinities and NaN, which Calculate never writes, give "INF", "-INF" and "NAN".
std::string ResultText(double value);

// The evaluator's entry point (see the contract at the top of this file). `report` receives the
// conversion failures of ToValue; no number token or result text ever causes one. A reporter
// that throws ends the evaluation with "E".
std::string Calculate(std::string_view text, const Reporter& report = {}) noexcept;

}  // namespace kopino::calc

// Calculate: the answers callers rely on.
#include <locale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc.h"

namespace kopino::calc {
namespace {

// Checks the text that Calculate answers for a formula text. Most tests hand a table of cases to
// ExpectAnswers, which gives each case its own recording reporter, compares the answer exactly and
// requires that nothing was reported. Failure is the ordinary answer "E", so failing formulas sit
// in the same tables as working ones. The last two tests call Calculate directly, to try a
// reporter that throws and to run calls one after another.
struct AnswerCase {
  std::string text;
  std::string answer;
};

// Collects what the evaluator reports, to show that a formula reports nothing.
struct RecordingReporter {
  std::vector<std::string> messages;
  // The returned reporter holds a pointer to this object, so the recorder must outlive it. The
  // message is copied into a string, because a view alone would not keep its text.
  Reporter Get() {
    return [this](std::string_view message) { messages.emplace_back(message); };
  }
};

void ExpectAnswers(const std::vector<AnswerCase>& cases) {
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    // A fresh recorder for each case, so that a message counts only against the formula that
    // caused it.
    RecordingReporter reporter;
    EXPECT_EQ(Calculate(c.text, reporter.Get()), c.answer);
    EXPECT_TRUE(reporter.messages.empty()) << "no formula reports a failed conversion";
  }
}

TEST(Calculate, ComputesArithmeticWithUsualPrecedence) {
  ExpectAnswers({
      {"1+2*3", "7"},
      {"(1+2)*3", "9"},
      {"2-3-4", "-5"},
      {"8/2/2", "2"},
      {"12.5*4", "50"},
      {"10/4", "2.5"},
      {"-5+3", "-2"},
      {"3*-5", "-15"},
      {"1--2", "3"},
      {"2*(-3)", "-6"},
      {" 1 + 2", "3"},
      {"\t1+2", "3"},
      {"12.5*(3+4)", "87.5"},
  });
}

// Each step is rounded, not just the last. 1/3*3 multiplies 0.333333333333333 by 3 and so gives
// 0.999999999999999, and 1/3+1/3 ends in 6 where 2/3 ends in 7.
TEST(Calculate, RoundsEveryResultToFifteenDigits) {
  ExpectAnswers({
      {"0.1+0.2", "0.3"},
      {"1-0.9", "0.1"},
      {"1.1*1.1", "1.21"},
      {"1/3", "0.333333333333333"},
      {"2/3", "0.666666666666667"},
      {"100/3", "33.3333333333333"},
      {"1/3*3", "0.999999999999999"},
      {"1/3+1/3", "0.666666666666666"},
      {"123456789012345678+0", "1.23456789012346E17"},
      {"100*100*100*100*100*100*100", "100000000000000"},
      {"100*100*100*100*100*100*100*10", "1E15"},
      {"100*100*100*100*100*100*100*100", "1E16"},
      {"0.00001*1", "1E-5"},
  });
}

// -0*1 yields a negative zero, which must be written without its sign. A full stop alone counts as
// zero, so ".+1" is 1.
TEST(Calculate, ZeroResultsAreWrittenAsZero) {
  ExpectAnswers({{"5-5", "0"}, {"-0*1", "0"}, {"2*.5", "1"}, {".+1", "1"}, {"-.+1", "1"}});
}

// With no operator to apply, the token comes back as text: 007 keeps its zeros, while 007+0 passes
// through a double and becomes 7.
TEST(Calculate, AnswersANumberAloneAsWritten) {
  ExpectAnswers({
      {"007", "007"},
      {"007+0", "7"},
      {"5.", "5."},
      {".5", ".5"},
      {".", "."},
      {"-5", "-5"},
      {"123456789012345678", "123456789012345678"},
      {"((2))", "2"},
  });
}

// "1 2" leaves two values and the top one, 2, is the answer. In "007)(1" an unmatched parenthesis
// acts as an operator that yields its left value, which is why 007 comes out as 7.
TEST(Calculate, KeepsTheTopValueWhenOperatorsAreMissingOrUnmatched) {
  ExpectAnswers({
      {"1 2", "2"},
      {"2(3)", "2"},
      {"3(1+2)", "3"},
      {"1+2)", "3"},
      {"1+2(1", "3"},
      {"007)(1", "7"},
  });
}

TEST(Calculate, AnswersTheEmptyTextForAnEmptySequence) {
  ExpectAnswers({{"", ""}, {"()", ""}, {"(())", ""}});
}

// Spaces may come before a token but not after the last one. A minus is a sign only directly
// before a number, so "- 5" and "-(2+3)" leave a minus with a single operand.
TEST(Calculate, AnswersFailureForWhatIsNoFormula) {
  ExpectAnswers({
      {"(1+2", "E"},
      {"-(2+3)", "E"},
      {"1+2 ", "E"},
      {"   ", "E"},
      {"1.2.3", "E"},
      {"1e3", "E"},
      {"1,000", "E"},
      {"+1", "E"},
      {"1+", "E"},
      {"--2", "E"},
      {"- 5", "E"},
      {")", "E"},
      {"1+2\r\n", "E"},
      {"1+2\n", "E"},
      {"2^3", "E"},
      {"x=1", "E"},
      {"\xef\xbc\x91+1", "E"},  // a full-width digit
  });
}

// The divisor is tested by value: -0, 0.000 and the computed 2-2 all equal zero.
TEST(Calculate, AnswersFailureForDivisionByZero) {
  ExpectAnswers({{"1/0", "E"}, {"0/0", "E"}, {"5/-0", "E"}, {"1/(2-2)", "E"}, {"1/0.000", "E"}});
}

TEST(Calculate, AnswersFailureWhenAnOperationOverflows) {
  const std::string e308 = "1" + std::string(308, '0');  // 1E308
  ExpectAnswers({
      {e308 + "*10", "E"},
      {e308 + "+" + e308, "E"},
      {"-" + e308 + "*10", "E"},
      {e308 + "/0.1", "E"},
      {e308 + "*1", "1E308"},
  });
}

// Such a number converts to infinity, and an operand that is not finite fails whatever the
// operator, so even 0 times it is "E".
TEST(Calculate, AnswersFailureWhenANumberBeyondTheLargestDoubleIsUsed) {
  const std::string huge = "1" + std::string(400, '0');
  ExpectAnswers({
      {huge + "+0", "E"},
      {"0*" + huge, "E"},
      {"-" + huge + "-1", "E"},
      {huge + ")(1", "E"},  // carried through an unmatched parenthesis
  });
}

TEST(Calculate, AnswersANumberBeyondTheLargestDoubleAsWrittenWhenUnused) {
  const std::string huge = "1" + std::string(400, '0');
  ExpectAnswers({{huge, huge}, {"-" + huge, "-" + huge}, {"(" + huge + ")", huge}});
}

TEST(Calculate, ResultJustBelowTheLargestDoubleCannotBeUsedAgain) {
  // The largest double is written with 15 digits, rounded up: that text lies beyond it.
  const std::string max = "17976931348623157" + std::string(292, '0');
  // Values pass from one step to the next as rounded text. The +0 therefore reads
  // 1.79769313486232E308 back as infinity and fails.
  ExpectAnswers({{max + "*1", "1.79769313486232E308"}, {max + "*1+0", "E"}});
}

TEST(Calculate, UsesTheNearestDoubleBelowTheSmallestNormal) {
  const std::string tiny = "0." + std::string(199, '0') + "1";  // 1E-200
  ExpectAnswers({
      {tiny + "*" + tiny, "0"},                                         // below every subnormal
      {"0." + std::string(400, '0') + "1+1", "1"},                      // a token that is a zero
      {"0." + std::string(323, '0') + "5*1", "4.94065645841247E-324"},  // the smallest subnormal
  });
}

TEST(Calculate, WritesAFullStopWhateverTheGlobalLocaleSays) {
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale object owns the facet made with new, so it needs no delete. The global locale is
  // shared by the whole process and must be put back at the end; a failed EXPECT does not return
  // early, so that line is still reached.
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  ExpectAnswers({{"10/4", "2.5"}, {"1,5*2", "E"}, {"1.5*2", "3"}});
  std::locale::global(previous);
}

TEST(Calculate, ReporterThatThrowsIsNeverReachedByAFormula) {
  // Number tokens and result texts always convert, so even a reporter that throws is harmless.
  const Reporter throwing = [](std::string_view) { throw 1; };
  EXPECT_EQ(Calculate("1.5+2*3-4/7", throwing), "6.92857142857143");
  // The sum of negative zero and positive zero is positive zero.
  EXPECT_EQ(Calculate("-.+.", throwing), "0");
}

TEST(Calculate, KeepsNoStateBetweenCalls) {
  EXPECT_EQ(Calculate("1/0"), "E");
  EXPECT_EQ(Calculate("1+1"), "2");
  EXPECT_EQ(Calculate("(1)"), "1");
  EXPECT_EQ(Calculate("2)"), "2");
}

}  // namespace
}  // namespace kopino::calc

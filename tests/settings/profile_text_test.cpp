/*
 * Pins down how the text of a settings file is searched and edited, with whole files held in
 * strings and no disk involved. One table looks up KEY in section OPTION for many file texts. A
 * second makes one write per case, compares the complete resulting text, then reads the value back
 * through the lookup, so the search and the edit must agree on what a section and a key are. A
 * last test chains several writes on one text.
 */
#include "settings/profile_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kopino {
namespace {

// An expected value of "" means the key is there with nothing after the equals sign; nullopt means
// that the lookup found no such key. The two must stay distinct.
struct FindCase {
  const char* what;
  std::string text;
  std::optional<std::string> expected;  // looking up OPTION/KEY
};

class FindProfileValueTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindProfileValueTest, FindsTheValueOfOptionKey) {
  const auto found = FindProfileValue(GetParam().text, "OPTION", "KEY");
  // The hit is turned into a std::string before comparing, so a missing key stays nullopt and is
  // not confused with an empty value.
  EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, GetParam().expected);
}

// GoogleTest accepts only unique suffixes made of letters, digits and underscores, which limits
// what the cases may use as their name.
std::string CaseName(const ::testing::TestParamInfo<FindCase>& info) {
  return info.param.what;
}

// A carriage return ends a line only with a line feed after it or at the end of the text. In
// "[OPTION]\rKEY=74" the key is therefore text after the bracket and is ignored, while "KEY=74\r"
// at the very end still gives 74. The search stays within the first section of the name: KEY=75 in
// a second OPTION is not found even when the first has no KEY. "[WINDOW" without its bracket opens
// nothing, so the KEY below it still belongs to OPTION.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindProfileValueTest,
    ::testing::Values(
        FindCase{"CrLf", "[OPTION]\r\nKEY=74\r\nCALC=1\r\n", "74"},
        FindCase{"Lf", "[OPTION]\nKEY=74\nCALC=1\n", "74"},
        FindCase{"NoFinalBreak", "[OPTION]\r\nKEY=74", "74"},
        FindCase{"CutOffBetweenCrAndLf", "[OPTION]\r\nKEY=74\r", "74"},
        FindCase{"ByteOrderMark", "\xEF\xBB\xBF[OPTION]\r\nKEY=74\r\n", "74"},
        FindCase{"BlanksAroundNameAndValue", "[OPTION]\r\n  KEY \t=  74 \t\r\n", "74"},
        FindCase{"BlanksInsideBrackets", "  [ OPTION ]  \r\nKEY=74\r\n", "74"},
        FindCase{"TextAfterBracket", "[OPTION] ; the options\r\nKEY=74\r\n", "74"},
        FindCase{"LetterCaseIgnored", "[option]\r\nkey=74\r\n", "74"},
        FindCase{"MixedCase", "[Option]\r\nKey=74\r\n", "74"},
        FindCase{"CommentsAndBlankLines",
                 "; settings\r\n\r\n[OPTION]\r\n;KEY=1\r\n  ; KEY=2\r\n\r\nKEY=74\r\n", "74"},
        FindCase{"LineWithoutEqualsIgnored", "[OPTION]\r\nKEY\r\nKEY=74\r\n", "74"},
        FindCase{"EmptyValue", "[OPTION]\r\nKEY=\r\n", ""},
        FindCase{"EqualsInValue", "[OPTION]\r\nKEY=a=b\r\n", "a=b"},
        FindCase{"FirstOfDuplicateKeys", "[OPTION]\r\nKEY=74\r\nKEY=75\r\n", "74"},
        FindCase{"FirstOfDuplicateSections", "[OPTION]\r\nKEY=74\r\n[OPTION]\r\nKEY=75\r\n", "74"},
        FindCase{"KeyOnlyInLaterDuplicateSection",
                 "[OPTION]\r\nCALC=1\r\n[WINDOW]\r\n[OPTION]\r\nKEY=75\r\n", std::nullopt},
        FindCase{"LinesBeforeAnySection", "KEY=74\r\n[OPTION]\r\nCALC=1\r\n", std::nullopt},
        FindCase{"KeyInAnotherSection", "[WINDOW]\r\nKEY=74\r\n[OPTION]\r\n", std::nullopt},
        FindCase{"PrefixOfNameIsNoMatch", "[OPTIONS]\r\nKEYS=74\r\n[OPTION]\r\nKEYS=1\r\n",
                 std::nullopt},
        FindCase{"UnclosedBracketIsNoSection", "[OPTION]\r\n[WINDOW\r\nKEY=74\r\n", "74"},
        FindCase{"NoNameBeforeEquals", "[OPTION]\r\n=74\r\n", std::nullopt},
        FindCase{"LoneCarriageReturnStaysInLine", "[OPTION]\rKEY=74\r\n", std::nullopt},
        FindCase{"Empty", "", std::nullopt}),
    CaseName);

// Both texts are complete files, so a case also fails when the write disturbs a comment, a blank
// or a line break elsewhere.
struct SetCase {
  const char* what;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

class SetProfileValueTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetProfileValueTest, EditsOnlyWhatTheWriteNeeds) {
  const SetCase& c = GetParam();
  const std::string edited = SetProfileValue(c.before, c.section, c.key, c.value);
  EXPECT_EQ(edited, c.after);
  const auto readBack = FindProfileValue(edited, c.section, c.key);
  // ASSERT stops the test here, because reading an empty optional on the next line would be
  // undefined behaviour.
  ASSERT_TRUE(readBack.has_value());
  EXPECT_EQ(*readBack, c.value);
}

std::string SetCaseName(const ::testing::TestParamInfo<SetCase>& info) {
  return info.param.what;
}

// Replacing keeps everything up to the value and drops the blanks behind it: "  Key = 74  "
// becomes "  Key = -1". A new key goes below the last entry of its section, ahead of trailing
// blank and comment lines that introduce the next one. New lines copy the file's own break, with
// CR LF when the text has none, and an unfinished last line is completed first. With duplicate
// sections the key is added to the first, since a lookup would never reach the second.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetProfileValueTest,
    ::testing::Values(
        SetCase{"NewFile", "", "OPTION", "KEY", "68", "[OPTION]\r\nKEY=68\r\n"},
        SetCase{"ReplacesInPlace", "[OPTION]\r\nKEY=74\r\nCALC=1\r\n", "OPTION", "KEY", "68",
                "[OPTION]\r\nKEY=68\r\nCALC=1\r\n"},
        SetCase{"KeepsTheFilesSpellingAndBlanks", "[option]\r\n  Key = 74  \r\n", "OPTION", "KEY",
                "-1", "[option]\r\n  Key = -1\r\n"},
        SetCase{"ReplacesEmptyValue", "[OPTION]\r\nKEY=\r\n", "OPTION", "KEY", "68",
                "[OPTION]\r\nKEY=68\r\n"},
        SetCase{"AddsKeyAtEndOfItsSection", "[OPTION]\r\nKEY=74\r\n[WINDOW]\r\nLEFT=1\r\n",
                "OPTION", "CALC", "2", "[OPTION]\r\nKEY=74\r\nCALC=2\r\n[WINDOW]\r\nLEFT=1\r\n"},
        SetCase{"AddsKeyBeforeTrailingBlankAndCommentLines",
                "[OPTION]\r\nKEY=74\r\n\r\n; window\r\n[WINDOW]\r\n", "OPTION", "CALC", "2",
                "[OPTION]\r\nKEY=74\r\nCALC=2\r\n\r\n; window\r\n[WINDOW]\r\n"},
        SetCase{"AddsKeyUnderEmptySection", "[OPTION]\r\n[WINDOW]\r\n", "OPTION", "KEY", "68",
                "[OPTION]\r\nKEY=68\r\n[WINDOW]\r\n"},
        SetCase{"AddsKeyAfterLastLineWithoutBreak", "[OPTION]\r\nKEY=74", "OPTION", "CALC", "0",
                "[OPTION]\r\nKEY=74\r\nCALC=0\r\n"},
        SetCase{"AddsSectionAtEnd", "[OPTION]\r\nKEY=74\r\n", "WINDOW", "LEFT", "200",
                "[OPTION]\r\nKEY=74\r\n[WINDOW]\r\nLEFT=200\r\n"},
        SetCase{"AddsSectionAfterLastLineWithoutBreak", "; only a comment", "OPTION", "KEY", "68",
                "; only a comment\r\n[OPTION]\r\nKEY=68\r\n"},
        SetCase{"LastLineEndingInCarriageReturnKeepsItsValue", "[OPTION]\r\nKEY=74\r", "OPTION",
                "CALC", "0", "[OPTION]\r\nKEY=74\r\nCALC=0\r\n"},
        SetCase{"FollowsLineFeedFile", "[OPTION]\nKEY=74\n", "WINDOW", "LEFT", "5",
                "[OPTION]\nKEY=74\n[WINDOW]\nLEFT=5\n"},
        SetCase{"KeepsByteOrderMark", "\xEF\xBB\xBF[OPTION]\r\nKEY=74\r\n", "OPTION", "KEY", "68",
                "\xEF\xBB\xBF[OPTION]\r\nKEY=68\r\n"},
        SetCase{"OnlyByteOrderMark", "\xEF\xBB\xBF", "OPTION", "KEY", "68",
                "\xEF\xBB\xBF[OPTION]\r\nKEY=68\r\n"},
        SetCase{"KeepsCommentsAndOtherLines",
                "; Kopino\r\n[OPTION]\r\n; letter\r\nKEY=74 \r\nnote without equals\r\n", "OPTION",
                "KEY", "68",
                "; Kopino\r\n[OPTION]\r\n; letter\r\nKEY=68\r\nnote without equals\r\n"},
        SetCase{"ChangesFirstOfDuplicateKeys", "[OPTION]\r\nKEY=74\r\nKEY=75\r\n", "OPTION", "KEY",
                "68", "[OPTION]\r\nKEY=68\r\nKEY=75\r\n"},
        SetCase{"AddsToFirstOfDuplicateSections", "[OPTION]\r\nCALC=1\r\n[OPTION]\r\nKEY=75\r\n",
                "OPTION", "KEY", "68", "[OPTION]\r\nCALC=1\r\nKEY=68\r\n[OPTION]\r\nKEY=75\r\n"},
        SetCase{"LeavesKeysBeforeAnySectionAlone", "KEY=74\r\n", "OPTION", "KEY", "68",
                "KEY=74\r\n[OPTION]\r\nKEY=68\r\n"}),
    SetCaseName);

// The writes cover a new key in the first section, a new key in the middle one and a replacement
// in the last. CALC=1 has to land between DCOUNT=20 and [WINDOW]; one section too far and the
// lookups below would miss it.
TEST(SetProfileValueTest, LeavesOtherKeysReadingAsBefore) {
  const std::string before =
      "[OPTION]\r\nKEY=74\r\nDCOUNT=20\r\n[WINDOW]\r\nLEFT=5\r\n[SCREEN]\r\nWIDTH=800\r\n";
  std::string text = before;
  text = SetProfileValue(text, "OPTION", "CALC", "1");
  text = SetProfileValue(text, "WINDOW", "TOP", "7");
  text = SetProfileValue(text, "SCREEN", "WIDTH", "1024");
  EXPECT_EQ(FindProfileValue(text, "OPTION", "KEY"), "74");
  EXPECT_EQ(FindProfileValue(text, "OPTION", "DCOUNT"), "20");
  EXPECT_EQ(FindProfileValue(text, "OPTION", "CALC"), "1");
  EXPECT_EQ(FindProfileValue(text, "WINDOW", "LEFT"), "5");
  EXPECT_EQ(FindProfileValue(text, "WINDOW", "TOP"), "7");
  EXPECT_EQ(FindProfileValue(text, "SCREEN", "WIDTH"), "1024");
}

}  // namespace
}  // namespace kopino

// The history's rules: capacity and trimming, moving a repeated text to the top, the matching
// rule, the selection and Clear.
#include "clip/history.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kopino::clip {
namespace {

using Texts = std::vector<std::string>;

// Exercises the history as a list with the newest entry at index 0, a capacity that can change
// while it is in use, and a selected index. Fill sets up a starting list, the test then adds,
// trims, selects or clears, and Snapshot and ItemIndex show the outcome. The fixture and the
// history share history_max: tests assign it directly and expect the next add or trim to obey the
// new value.
class HistoryTest : public ::testing::Test {
 protected:
  // Fills the history with `entries`, index 0 first, under a capacity that keeps them all.
  void Fill(const Texts& entries) {
    // Restoring the old capacity afterwards trims nothing, so a test can start with more entries
    // than its capacity allows.
    const std::int32_t kept = history_max;
    history_max = 1000;
    // Goes backwards because each new text lands at index 0: for {"c", "b", "a"} it adds a, b, c,
    // which leaves c on top.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) history.AddHistory(*it);
    history_max = kept;
  }

  std::int32_t history_max = 10;
  History history{history_max};
};

Texts Numbered(int count) {
  Texts texts;
  for (int i = 0; i < count; ++i) texts.push_back("text " + std::to_string(i));
  return texts;
}

struct AddCase {
  const char* name;
  Texts before;  // index 0 first
  std::int32_t history_max;
  std::string added;
  Texts after;
  int selected;
};

// HistoryTest is already a ::testing::Test, so only the parameter interface is mixed in;
// TestWithParam would bring in a second Test base.
class AddHistoryTest : public HistoryTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddHistoryTest, KeepsOrderCapacityAndSelection) {
  const AddCase& c = GetParam();
  Fill(c.before);
  // A mere assignment removes no entry. With {"c", "b", "a"} and a capacity of 1, all three are
  // still there when the add below runs.
  history_max = c.history_max;
  history.AddHistory(c.added);
  EXPECT_EQ(history.Snapshot(), c.after);
  EXPECT_EQ(history.ItemIndex(), c.selected);
}

// `count` must not exceed texts.size(), or the end iterator would lie past the vector.
Texts FirstOf(const Texts& texts, std::size_t count) {
  return Texts(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(count));
}

// A selected index of -1 means that nothing is selected, which goes with an empty list. The last
// case writes the smallest 32-bit value as -2147483647 - 1 because 2147483648 does not fit an int;
// trimming has to stop at the empty list, as no count gets down to such a capacity.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddHistoryTest,
    ::testing::Values(
        AddCase{"NewTextOnEmptyList", {}, 10, "a", {"a"}, 0},
        AddCase{"NewTextOnFullListDropsTheOldest", {"c", "b", "a"}, 3, "d", {"d", "c", "b"}, 0},
        AddCase{"EqualToEntry0ChangesNothing", {"c", "b", "a"}, 3, "c", {"c", "b", "a"}, 0},
        AddCase{"RepeatMovesToTopWithoutRemoving", {"c", "b", "a"}, 3, "a", {"a", "c", "b"}, 0},
        AddCase{"OtherCaseMovesKeepingStoredText",
                {"x", "y", "z", "ABC", "w"},
                10,
                "abc",
                {"ABC", "x", "y", "z", "w"},
                0},
        AddCase{"PrefixIsNoMatch", {"abcd"}, 10, "abc", {"abc", "abcd"}, 0},
        // "@" and "`", "[" and "{" differ in the case bit but are no letters.
        AddCase{"NonLettersDoNotFold", {"@[", "b"}, 10, "`{", {"`{", "@[", "b"}, 0},
        AddCase{"NonAsciiLettersDoNotFold", {"É"}, 10, "é", {"é", "É"}, 0},
        AddCase{"EmptyTextTrimsToLoweredCapacity", Numbered(15), 10, "", FirstOf(Numbered(15), 10),
                0},
        AddCase{"EmptyTextOnEmptyListSelectsNothing", {}, 10, "", {}, -1},
        AddCase{"EmptyTextWithinCapacityOnlySelects", {"b", "a"}, 10, "", {"b", "a"}, 0},
        // Over capacity a new text removes one entry only; the empty text trims.
        AddCase{"NewTextOverCapacityRemovesOnce", {"c", "b", "a"}, 1, "d", {"d", "c", "b"}, 0},
        AddCase{"CapacityZeroKeepsNothing", {}, 0, "a", {}, -1},
        AddCase{"NegativeCapacityKeepsNothing", {}, -1, "a", {}, -1},
        AddCase{"NegativeCapacityTrimEnds", {"c", "b", "a"}, -2147483647 - 1, "", {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryTest, CapacityLoweredFrom100To10KeepsTheMostRecent) {
  history_max = 100;
  for (const std::string& text : Numbered(100)) history.AddHistory(text);
  history_max = 10;
  // The texts were added in rising order, so text 99 is at index 0 and the ten that stay end with
  // text 90 at index 9.
  history.TrimToCapacity();
  EXPECT_EQ(history.Count(), 10);
  EXPECT_EQ(history.Entry(0), "text 99");
  EXPECT_EQ(history.Entry(9), "text 90");
}

TEST_F(HistoryTest, InHistoryFollowsTheMatchingRule) {
  Fill({"Hello", "Wörld", "日本語", "a\tb"});
  struct Query {
    std::string text;
    bool found;
  };
  // Only ASCII letters fold: "wöRLD" finds "Wörld", while "wÖRLD" does not, as its Ö differs from
  // the stored ö.
  for (const Query& q :
       {Query{"hello", true}, Query{"HELLO", true}, Query{"Hello", true}, Query{"hell", false},
        Query{"Hello ", false}, Query{"wÖRLD", false}, Query{"wöRLD", true}, Query{"日本語", true},
        Query{"A\tB", true}, Query{"", false}}) {
    EXPECT_EQ(history.InHistory(q.text), q.found) << q.text;
  }
}

TEST_F(HistoryTest, EmptyTextIsNeverInAFullHistory) {
  Fill(Numbered(10));
  EXPECT_FALSE(history.InHistory(""));
}

TEST_F(HistoryTest, ClearEmptiesAndUnselects) {
  Fill({"b", "a"});
  history.Clear();
  EXPECT_EQ(history.Count(), 0);
  EXPECT_EQ(history.ItemIndex(), -1);
  EXPECT_FALSE(history.InHistory("a"));
  history.AddHistory("a");
  EXPECT_EQ(history.Snapshot(), Texts{"a"});
}

TEST_F(HistoryTest, SelectionIsSetByThePopupAndResetByTheNextAdd) {
  Fill({"c", "b", "a"});
  history.SetItemIndex(2);
  EXPECT_EQ(history.ItemIndex(), 2);
  // "b" moves up from index 1 and the selection goes to 0; it does not stay with "a" at index 2.
  history.AddHistory("b");
  EXPECT_EQ(history.Snapshot(), (Texts{"b", "c", "a"}));
  EXPECT_EQ(history.ItemIndex(), 0);
}

TEST_F(HistoryTest, SnapshotDoesNotFollowLaterChanges) {
  Fill({"b", "a"});
  const Texts snapshot = history.Snapshot();
  history.AddHistory("new");
  history.Clear();
  EXPECT_EQ(snapshot, (Texts{"b", "a"}));
}

TEST_F(HistoryTest, AddingAnEntryOfItsOwnMovesIt) {
  // The popup pastes the selected entry and adds it again.
  Fill({"c", "b", "a"});
  // The result of Entry goes straight in, so the add has to work even if its argument refers into
  // the list being reordered.
  history.AddHistory(history.Entry(2));
  EXPECT_EQ(history.Snapshot(), (Texts{"a", "c", "b"}));
}

}  // namespace
}  // namespace kopino::clip

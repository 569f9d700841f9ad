// What a clipboard change does to the history, LastText and the clipboard, in each formula mode.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "watcher_fixture.h"

namespace kopino::clip {
namespace {

using Texts = std::vector<std::string>;
using desktop::memory::MemoryClipboard;
using desktop::memory::SecretMarker;

// Follows a clipboard change from another program's copy to its effects: the history entries,
// LastText, the clipboard's text and our own writes. Watch connects the in-memory clipboard to the
// watcher, and the notification is handled before Copy returns, so the expectations can follow at
// once. The fixture counts evaluations and notifications, which shows when a formula was
// calculated and whether our own write was mistaken for a new copy. Tests change calc_mode after
// their setup copies, so that those are captured as they are.
struct CopyCase {
  const char* name;
  std::int32_t calc_mode;
  Texts copied_before;  // oldest first, captured with formulas off
  std::string copied;
  std::string clipboard_after;
  Texts entries_after;  // newest first
  std::string last_text_after;
  int writes;
  int evaluations;
};

class CopyTest : public WatcherTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTest, Captures) {
  const CopyCase& c = GetParam();
  Watch();
  // Formulas are still off here, so a text such as "1+2" enters the history as it is and no
  // evaluation is counted.
  for (const std::string& text : c.copied_before) Copy(text);
  calc_mode = FormulaMode{c.calc_mode};
  // Resets the count, so that the check at the end sees only the notifications of the copy under
  // test.
  NotificationsSinceLastAsked();

  // Runs the whole capture, including the nested notification of a write of ours, before it
  // returns.
  Copy(c.copied);

  EXPECT_EQ(clipboard.Text(), c.clipboard_after);
  EXPECT_EQ(Entries(), c.entries_after);
  EXPECT_EQ(watcher.LastText(), c.last_text_after);
  EXPECT_EQ(clipboard.WritesByUs(), c.writes);
  EXPECT_EQ(evaluations, c.evaluations);
  // The copy's notification, and that of our own write.
  EXPECT_EQ(NotificationsSinceLastAsked(), 1 + c.writes);
  EXPECT_TRUE(boxes.Shown().empty());
}

// In on-copy mode a text that the history already holds, in whatever ASCII case, is not evaluated:
// "1+2" stays a formula with 0 evaluations. An equal value does not by itself prevent the write,
// since "007" is written back as "007", whereas "hello" is evaluated and not written. LastText
// takes the copied spelling even where the entry keeps its own: copying "ABC" over a stored "abc"
// leaves the entry "abc" and LastText "ABC".
INSTANTIATE_TEST_SUITE_P(
    Modes, CopyTest,
    ::testing::Values(
        CopyCase{"OffCapturesTheFormula", 0, {}, "1+2", "1+2", {"1+2"}, "1+2", 0, 0},
        CopyCase{"OnPasteCapturesTheFormula", 2, {}, "1+2", "1+2", {"1+2"}, "1+2", 0, 0},
        CopyCase{"OnCopyReplacesTheFormula", 1, {}, "1+2", "3", {"3"}, "3", 1, 1},
        CopyCase{"OnCopyLeavesAFormulaInTheHistory",
                 1,
                 {"1+2", "x"},
                 "1+2",
                 "1+2",
                 {"1+2", "x"},
                 "1+2",
                 0,
                 0},
        CopyCase{
            "OnCopyValueInTheHistoryMovesUp", 1, {"3", "x"}, "1+2", "3", {"3", "x"}, "3", 1, 1},
        CopyCase{"OnCopyCapturesAWordUnchanged", 1, {}, "hello", "hello", {"hello"}, "hello", 0, 1},
        CopyCase{"OnCopyWritesBackAPlainNumber", 1, {}, "007", "007", {"007"}, "007", 1, 1},
        CopyCase{"OnCopyWritesBackTheEmptyText", 1, {"a"}, "", "", {"a"}, "", 1, 1},
        CopyCase{"OffEmptyTextOnlyTrims", 0, {"a"}, "", "", {"a"}, "", 0, 0},
        CopyCase{
            "LastTextAgainAddsNothing", 1, {"b", "abc"}, "abc", "abc", {"abc", "b"}, "abc", 0, 0},
        CopyCase{"OtherCaseKeepsTheStoredEntry", 1, {"abc"}, "ABC", "ABC", {"abc"}, "ABC", 0, 0},
        CopyCase{
            "OtherCaseMovesItsEntryUp", 0, {"abc", "x"}, "ABC", "ABC", {"abc", "x"}, "ABC", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatcherTest, NotificationOfOurOwnWriteAddsNothing) {
  Watch();
  calc_mode = FormulaMode::kOnCopy;
  NotificationsSinceLastAsked();
  Copy("2*3");
  // The write's notification reached us before WriteText returned.
  EXPECT_EQ(NotificationsSinceLastAsked(), 2);
  EXPECT_EQ(clipboard.WrittenByUs(), Texts{"6"});
  // A second evaluation would mean that the nested notification had treated our "6" as a fresh
  // copy.
  EXPECT_EQ(evaluations, 1);
  EXPECT_EQ(Entries(), Texts{"6"});
}

TEST_F(WatcherTest, WatchingCapturesWhatIsOnTheClipboard) {
  // Nobody is watching yet, so this text can reach the history only through the notification that
  // Watch itself brings.
  Copy("there before");
  Watch();
  EXPECT_EQ(Entries(), Texts{"there before"});
  EXPECT_EQ(watcher.LastText(), "there before");
}

TEST_F(WatcherTest, ResumeCapturesOnlyTheLastTextCopiedWhileStopped) {
  Watch();
  Copy("a");
  changes.StopWatching();
  Copy("x");
  // Replaces "x" on the clipboard before anyone has read it, which is why "x" never becomes an
  // entry.
  Copy("y");
  EXPECT_EQ(Entries(), Texts{"a"});

  Watch();
  EXPECT_EQ(Entries(), (Texts{"y", "a"}));
  EXPECT_EQ(watcher.LastText(), "y");
}

TEST_F(WatcherTest, TextSetAsLastTextBeforeItIsWrittenIsNotCapturedAgain) {
  // The popup's paste: LastText first, then the clipboard.
  Watch();
  Copy("a");
  Copy("b");
  // Must come before the write, whose notification compares the clipboard with LastText. With
  // LastText still "b", the "a" would count as a new copy and move to the top, giving {"a", "b"}.
  watcher.SetLastText("a");
  clipboard.WriteText("a");
  EXPECT_EQ(Entries(), (Texts{"b", "a"}));
}

TEST_F(WatcherTest, ClearHistoryLetsTheSameTextBeCapturedAgain) {
  Watch();
  Copy("a");
  // Has to reset LastText along with the entries. If it stayed "a", the next copy of "a" would
  // pass for the known text and the history would remain empty.
  watcher.ClearHistory();
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(watcher.LastText(), "");
  Copy("a");
  EXPECT_EQ(Entries(), Texts{"a"});
  EXPECT_EQ(watcher.LastText(), "a");
}

struct SkipCase {
  const char* name;
  std::function<void(MemoryClipboard&)> change;
  Texts entries_after;
  std::string last_text_after;
  // Two where the clipboard changes once more between the copy and our read, since that second
  // change notifies us as well.
  int notifications = 1;  // that we got
};

class ClipboardContentTest : public WatcherTest, public ::testing::WithParamInterface<SkipCase> {};

// In on-copy mode, where a text read wrongly would be evaluated and written back over the other
// program's clipboard: what cannot be read as text is neither captured nor written.
TEST_P(ClipboardContentTest, OnlyTextIsCaptured) {
  const SkipCase& c = GetParam();
  Watch();
  Copy("before");
  NotificationsSinceLastAsked();
  // Set only after "before" was captured, so the setup copy is not evaluated.
  calc_mode = FormulaMode::kOnCopy;
  c.change(clipboard);
  EXPECT_EQ(Entries(), c.entries_after);
  EXPECT_EQ(watcher.LastText(), c.last_text_after);
  // Holds for the captured "ab" too: in on-copy mode it is evaluated, but as a plain word it is
  // not written back.
  EXPECT_EQ(clipboard.WritesByUs(), 0);
  EXPECT_EQ(NotificationsSinceLastAsked(), c.notifications);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, ClipboardContentTest,
    ::testing::Values(
        SkipCase{"Picture",
                 [](MemoryClipboard& c) { c.OtherProgramCopiesPicture(); },
                 {"before"},
                 "before"},
        SkipCase{
            "Emptied", [](MemoryClipboard& c) { c.OtherProgramEmpties(); }, {"before"}, "before"},
        SkipCase{"SecretExcludedFromMonitoring",
                 [](MemoryClipboard& c) {
                   c.OtherProgramCopiesSecret(
                       "hunter2", SecretMarker::kExcludeClipboardContentFromMonitorProcessing);
                 },
                 {"before"},
                 "before"},
        SkipCase{"SecretForViewersToIgnore",
                 [](MemoryClipboard& c) {
                   c.OtherProgramCopiesSecret("hunter2", SecretMarker::kClipboardViewerIgnore);
                 },
                 {"before"},
                 "before"},
        SkipCase{"SecretKeptOutOfHistory",
                 [](MemoryClipboard& c) {
                   c.OtherProgramCopiesSecret("hunter2",
                                              SecretMarker::kCanIncludeInClipboardHistoryZero);
                 },
                 {"before"},
                 "before"},
        // A password manager marks its copy right after writing it, just as we are about to
        // read: the mark is seen in the same opening as the text.
        SkipCase{"SecretMarkedJustBeforeTheRead",
                 [](MemoryClipboard& c) {
                   // The hook must be in place before the copy, because the copy's notification
                   // makes the watcher open the clipboard before OtherProgramCopies returns.
                   c.BeforeNextOpen(
                       [&c] { c.OtherProgramMarksSecret(SecretMarker::kClipboardViewerIgnore); });
                   c.OtherProgramCopies("hunter2");
                 },
                 {"before"},
                 "before",
                 2},
        // Offered, but the owner's delayed rendering fails: no text, which is not the empty
        // text (whose value "" would be written over the other program's clipboard).
        SkipCase{"TextWithoutData",
                 [](MemoryClipboard& c) { c.OtherProgramCopiesTextWithoutData(); },
                 {"before"},
                 "before"},
        SkipCase{"TextReplacedByAPictureBeforeTheRead",
                 [](MemoryClipboard& c) {
                   // The copy announces a formula, but a picture is there by the time we open the
                   // clipboard. Acting on the announced text would write "3" over the picture.
                   c.BeforeNextOpen([&c] { c.OtherProgramCopiesPicture(); });
                   c.OtherProgramCopies("1+2");
                 },
                 {"before"},
                 "before",
                 2},
        SkipCase{"TextUpToItsFirstNul",
                 [](MemoryClipboard& c) { c.OtherProgramCopies(std::string("ab\0cd", 5)); },
                 {"ab", "before"},
                 "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::clip

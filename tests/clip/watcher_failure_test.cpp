// Failures while capturing, and notifications that arrive while an error box is open.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc.h"
#include "watcher_fixture.h"

namespace kopino::clip {
namespace {

using Texts = std::vector<std::string>;

// Checks that a failed capture shows one error box and leaves history, LastText and clipboard as
// they were. Each case arranges a fault through the fixture, by holding the clipboard open or
// swapping the evaluator, and then copies a formula. The later tests let a notification arrive
// after a failure or while a box is still open, so one capture runs nested inside another.
const std::string kCannotOpen = "クリップボードを開くことができません.";

struct FailureCase {
  const char* name;
  std::int32_t calc_mode;
  std::function<void(WatcherTest&)> arrange;
  std::string error_box;
};

class CaptureFailureTest : public WatcherTest, public ::testing::WithParamInterface<FailureCase> {};

void HoldOpen(WatcherTest& test) {
  test.clipboard.HoldOpen(true);
}

// Another program grabs the clipboard between our read and our write.
void GrabBeforeWrite(WatcherTest& test) {
  // The evaluator runs after the read and before the write, so a hold placed in it lets the read
  // succeed and makes only the write fail.
  test.evaluate = [&test](std::string_view text) {
    test.clipboard.HoldOpen(true);
    return calc::Calculate(text);
  };
}

void EvaluatorThrows(WatcherTest& test) {
  // The return type is spelled out because a body that only throws would be deduced as void.
  test.evaluate = [](std::string_view) -> std::string {
    throw std::overflow_error("浮動小数点数のオーバーフロー");
  };
}

TEST_P(CaptureFailureTest, ShowsTheErrorAndKeepsTheState) {
  const FailureCase& c = GetParam();
  Watch();
  Copy("before");
  NotificationsSinceLastAsked();
  calc_mode = FormulaMode{c.calc_mode};
  c.arrange(*this);

  Copy("1+2");

  EXPECT_EQ(boxes.ErrorTexts(), Texts{c.error_box});
  EXPECT_EQ(Entries(), Texts{"before"});
  EXPECT_EQ(watcher.LastText(), "before");
  EXPECT_EQ(clipboard.Text(), "1+2");
  EXPECT_EQ(clipboard.WritesByUs(), 0);
  EXPECT_EQ(NotificationsSinceLastAsked(), 1);
}

// The write and evaluator failures need mode 1, as mode 0 neither evaluates nor writes. The box
// shows the exception's text with a full stop added.
INSTANTIATE_TEST_SUITE_P(
    Failures, CaptureFailureTest,
    ::testing::Values(FailureCase{"HeldOpenOnRead", 0, HoldOpen, kCannotOpen},
                      FailureCase{"HeldOpenOnReadInOnCopyMode", 1, HoldOpen, kCannotOpen},
                      FailureCase{"HeldOpenOnWrite", 1, GrabBeforeWrite, kCannotOpen},
                      FailureCase{"EvaluatorThrows", 1, EvaluatorThrows,
                                  "浮動小数点数のオーバーフロー."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatcherTest, TextWhoseReadFailedIsCapturedByALaterNotification) {
  Watch();
  clipboard.HoldOpen(true);
  Copy("x");
  clipboard.HoldOpen(false);
  EXPECT_TRUE(Entries().empty());
  // Announces a change without a new copy. "x" is still taken, because the failed read did not
  // make it LastText.
  changes.NotifyChange();
  EXPECT_EQ(Entries(), Texts{"x"});
}

TEST_F(WatcherTest, NotificationWhileTheErrorBoxIsOpenRunsToItsEnd) {
  Watch();
  Copy("before");
  NotificationsSinceLastAsked();
  clipboard.HoldOpen(true);
  boxes.WhileNextBoxIsOpen([&] {
    // Releases the clipboard first, so that the nested capture of "y" can read it.
    clipboard.HoldOpen(false);
    Copy("y");
  });

  Copy("x");

  EXPECT_EQ(boxes.ErrorTexts(), Texts{kCannotOpen});
  EXPECT_EQ(Entries(), (Texts{"y", "before"}));
  EXPECT_EQ(watcher.LastText(), "y");
  EXPECT_EQ(NotificationsSinceLastAsked(), 2);
}

TEST_F(WatcherTest, ValueIsWrittenOverWhatWasCopiedWhileTheEvaluatorsBoxWasOpen) {
  Watch();
  Copy("before");
  NotificationsSinceLastAsked();
  calc_mode = FormulaMode::kOnCopy;
  evaluate = [this](std::string_view text) {
    // Only the formula opens a box; "y" comes through this same evaluator while that box is open.
    if (text == "1+2") boxes.ShowError("'1' は浮動小数点数ではありません");
    return calc::Calculate(text);
  };
  boxes.WhileNextBoxIsOpen([&] { Copy("y"); });

  Copy("1+2");

  EXPECT_EQ(clipboard.Text(), "3");
  // "y" was captured inside the evaluation of "1+2", so it lies below the "3" that is added when
  // the outer capture goes on.
  EXPECT_EQ(Entries(), (Texts{"3", "y", "before"}));
  EXPECT_EQ(watcher.LastText(), "3");
  EXPECT_EQ(clipboard.WrittenByUs(), Texts{"3"});
  // The copy of 1+2, that of y, and our write of 3.
  EXPECT_EQ(NotificationsSinceLastAsked(), 3);
}

}  // namespace
}  // namespace kopino::clip

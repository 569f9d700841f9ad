// The in-memory desktop's clipboard changes keep Windows' timing: each notification is handled
// before the call that caused it returns.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {
namespace {

// The window keeps using no_messages, so no_messages is declared first and destroyed last. Watch's
// callback reads on_change at each notification, which lets a test install a reaction after
// watching has begun.
class MemoryClipboardChangesTest : public testing::Test {
 protected:
  // Logs each notification with the text it finds.
  void Watch() {
    changes.Watch(window->Handle(), [this] {
      // A clipboard without text is logged like one with empty text, as "change " with nothing
      // behind it.
      events.push_back("change " + desktop.clipboard().ReadText().value_or(""));
      if (on_change) on_change();
    });
  }

  MemoryDesktop desktop;
  MemoryClipboardChanges& changes = desktop.clipboard_changes();
  WindowMessages no_messages;
  std::unique_ptr<Window> window = desktop.NewWindow(WindowSpec{}, no_messages);
  std::vector<std::string> events;
  std::function<void()> on_change;
};

TEST_F(MemoryClipboardChangesTest, WatchDeliversTheFirstNotificationBeforeItReturns) {
  desktop.clipboard().OtherProgramCopies("at start");
  Watch();
  events.push_back("watch returned");
  EXPECT_EQ(events, (std::vector<std::string>{"change at start", "watch returned"}));
  EXPECT_EQ(changes.Window(), window->Handle());
}

TEST_F(MemoryClipboardChangesTest, OurOwnWriteNotifiesUsBeforeWriteTextReturns) {
  Watch();
  // Watch has already logged its own first notification, which is not part of what is tested here.
  events.clear();
  desktop.clipboard().WriteText("mine");
  events.push_back("write returned");
  EXPECT_EQ(events, (std::vector<std::string>{"change mine", "write returned"}));
}

// The second copy is handled in full inside the first handler, so its entry comes before "first
// handled".
TEST_F(MemoryClipboardChangesTest, AChangeWhileAChangeIsHandledArrivesNested) {
  Watch();
  events.clear();
  on_change = [&] {
    on_change = nullptr;
    desktop.clipboard().OtherProgramCopies("second");
    events.push_back("first handled");
  };
  desktop.clipboard().OtherProgramCopies("first");
  EXPECT_EQ(events, (std::vector<std::string>{"change first", "change second", "first handled"}));
}

TEST_F(MemoryClipboardChangesTest, WatchingTwiceOrStoppingTwiceChangesNothingMore) {
  changes.StopWatching();  // never watched
  Watch();
  Watch();
  desktop.clipboard().OtherProgramCopies("x");
  // The single "change " comes from the first Watch on an empty clipboard. The second Watch adds
  // no entry, and the copy of "x" is reported once, not twice.
  EXPECT_EQ(events, (std::vector<std::string>{"change ", "change x"}));
  changes.StopWatching();
  changes.StopWatching();
  EXPECT_FALSE(changes.Watching());
  desktop.clipboard().OtherProgramCopies("after");
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(MemoryClipboardChangesTest, AFailureOfTheHandlerIsShownInTheErrorBox) {
  desktop.application().SetTitle("Kopino");
  Watch();
  // Set only after Watch, so that the first notification passes without an error and exactly one
  // box appears, with a full stop added to the message.
  on_change = [] { throw std::runtime_error("held"); };
  desktop.clipboard().OtherProgramCopies("x");
  EXPECT_EQ(desktop.message_boxes().ErrorTexts(), std::vector<std::string>{"held."});
}

}  // namespace
}  // namespace kopino::desktop::memory

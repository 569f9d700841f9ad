/*
 * Checks what the in-memory clipboard gives a reader and when it refuses one. Other programs'
 * copies are set up through the OtherProgram calls, and the outcome is either a text, no text, or
 * a ClipboardError; the tests keep these three apart.
 */
#include "tests/memory_desktop/memory_desktop.h"

#include <gtest/gtest.h>

#include "desktop/errors.h"

namespace kopino::desktop::memory {
namespace {

using namespace std::string_literals;

TEST(MemoryClipboard, ReadsTheTextUpToItsFirstNul) {
  MemoryDesktop desktop;
  // The s suffix keeps all seven bytes. Without it the literal would be converted as a C string
  // and end at the NUL, and the test would prove nothing.
  desktop.clipboard().OtherProgramCopies("abc\0def"s);
  EXPECT_EQ(desktop.clipboard().ReadText(), "abc");
  EXPECT_EQ(desktop.clipboard().Text(), "abc\0def"s) << "the clipboard itself keeps every byte";
  desktop.clipboard().OtherProgramCopies("");
  EXPECT_EQ(desktop.clipboard().ReadText(), "") << "the empty text is a text";
}

// A picture, a secret, or text that cannot be had reads as no text at all, which is not the
// empty text.
TEST(MemoryClipboard, ReadsNoTextWhenNoneCanBeHad) {
  MemoryDesktop desktop;
  auto& clipboard = desktop.clipboard();
  clipboard.OtherProgramCopiesPicture();
  EXPECT_EQ(clipboard.ReadText(), std::nullopt);

  for (const auto marker :
       {SecretMarker::kExcludeClipboardContentFromMonitorProcessing,
        SecretMarker::kClipboardViewerIgnore, SecretMarker::kCanIncludeInClipboardHistoryZero}) {
    clipboard.OtherProgramCopiesSecret("hunter2", marker);
    EXPECT_EQ(clipboard.ReadText(), std::nullopt) << "marker " << static_cast<int>(marker);
    // The second half of each round copies plain text first and adds the marker afterwards, so the
    // marker must count whenever it arrives.
    clipboard.OtherProgramCopies("hunter2");
    clipboard.OtherProgramMarksSecret(marker);
    EXPECT_EQ(clipboard.ReadText(), std::nullopt) << "marked later, " << static_cast<int>(marker);
  }

  clipboard.OtherProgramCopiesTextWithoutData();
  EXPECT_EQ(clipboard.ReadText(), std::nullopt);

  clipboard.OtherProgramCopies("text");
  // The hook swaps the content after ReadText has been called but before the clipboard opens, so
  // the answer must come from what is there once it is open.
  clipboard.BeforeNextOpen([&] { clipboard.OtherProgramCopiesPicture(); });
  EXPECT_EQ(clipboard.ReadText(), std::nullopt) << "replaced by a picture before the opening";
}

TEST(MemoryClipboard, AHeldClipboardRefusesReadsAndWrites) {
  MemoryDesktop desktop;
  auto& clipboard = desktop.clipboard();
  clipboard.OtherProgramCopies("kept");
  clipboard.HoldOpen(true);
  EXPECT_THROW(clipboard.ReadText(), ClipboardError);
  EXPECT_THROW(clipboard.WriteText("lost"), ClipboardError);
  EXPECT_EQ(clipboard.Text(), "kept");
  EXPECT_EQ(clipboard.WritesByUs(), 0);

  clipboard.HoldOpen(false);
  // Only one opening fails: the first write throws and leaves no trace in WrittenByUs, and the
  // next one succeeds.
  clipboard.FailNextOpens(1);
  EXPECT_THROW(clipboard.WriteText("lost"), ClipboardError);
  clipboard.WriteText("written");
  EXPECT_EQ(clipboard.Text(), "written");
  EXPECT_EQ(clipboard.WrittenByUs(), std::vector<std::string>{"written"});
}

}  // namespace
}  // namespace kopino::desktop::memory

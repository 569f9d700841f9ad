#include "desktop/memory/memory_desktop.h"

#include <gtest/gtest.h>

#include "desktop/errors.h"

namespace kopino::desktop::memory {
namespace {

using namespace std::string_literals;

TEST(MemoryClipboard, ReadsTheTextUpToItsFirstNul) {
  MemoryDesktop desktop;
  desktop.clipboard().OtherProgramCopies("abc\0def"s);
  EXPECT_TRUE(desktop.clipboard().OffersText());
  EXPECT_EQ(desktop.clipboard().ReadText(), "abc");
  EXPECT_EQ(desktop.clipboard().Text(), "abc\0def"s) << "the clipboard itself keeps every byte";
}

TEST(MemoryClipboard, OffersNoTextForAPictureOrASecret) {
  MemoryDesktop desktop;
  auto& clipboard = desktop.clipboard();
  clipboard.OtherProgramCopiesPicture();
  EXPECT_FALSE(clipboard.OffersText());
  EXPECT_EQ(clipboard.ReadText(), "");

  for (const auto marker :
       {SecretMarker::kExcludeClipboardContentFromMonitorProcessing,
        SecretMarker::kClipboardViewerIgnore, SecretMarker::kCanIncludeInClipboardHistoryZero}) {
    clipboard.OtherProgramCopiesSecret("hunter2", marker);
    EXPECT_FALSE(clipboard.OffersText()) << "marker " << static_cast<int>(marker);
  }

  clipboard.OtherProgramCopiesTextWithoutData();
  EXPECT_TRUE(clipboard.OffersText());
  EXPECT_EQ(clipboard.ReadText(), "") << "no data reads as the empty text";
}

TEST(MemoryClipboard, AHeldClipboardRefusesReadsAndWritesButStillAnswersOffersText) {
  MemoryDesktop desktop;
  auto& clipboard = desktop.clipboard();
  clipboard.OtherProgramCopies("kept");
  clipboard.HoldOpen(true);
  EXPECT_TRUE(clipboard.OffersText());
  EXPECT_THROW(clipboard.ReadText(), ClipboardError);
  EXPECT_THROW(clipboard.WriteText("lost"), ClipboardError);
  EXPECT_EQ(clipboard.Text(), "kept");
  EXPECT_EQ(clipboard.WritesByUs(), 0);

  clipboard.HoldOpen(false);
  clipboard.FailNextOpens(1);
  EXPECT_THROW(clipboard.WriteText("lost"), ClipboardError);
  clipboard.WriteText("written");
  EXPECT_EQ(clipboard.Text(), "written");
  EXPECT_EQ(clipboard.WrittenByUs(), std::vector<std::string>{"written"});
}

}  // namespace
}  // namespace kopino::desktop::memory

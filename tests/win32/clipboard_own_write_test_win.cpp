// The read made for the change notification of our own write is answered from that write, and
// only for it: the text a read would give, cut at the first NUL; a later write by another
// program is read from the clipboard as usual.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::ForeignWindow;
using testing::WaitFor;

// A window of ours that reads the clipboard at each change notification, as the watcher does.
class ReadingViewer {
 public:
  explicit ReadingViewer(Desktop& desktop)
      : desktop_(desktop), window_(desktop.NewWindow(testing::NamedWindow("viewer"), messages_)) {
    desktop_.clipboard_changes().Watch(
        window_->Handle(), [this] { reads.push_back(desktop_.clipboard().ReadText()); });
  }
  ~ReadingViewer() { desktop_.clipboard_changes().StopWatching(); }

  std::vector<std::optional<std::string>> reads;

 private:
  Desktop& desktop_;
  WindowMessages messages_;
  std::unique_ptr<Window> window_;
};

TEST(ClipboardOwnWriteTest, TheNotificationOfOurWriteReadsWhatAReadWouldGive) {
  auto desktop = MakeWin32Desktop(GetModuleHandleW(nullptr));
  ReadingViewer viewer(*desktop);
  ASSERT_TRUE(WaitFor([&] { return !viewer.reads.empty(); }, "the join's notification"));
  viewer.reads.clear();

  const std::string written("x \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\0tail", 17);
  desktop->clipboard().WriteText(written);
  ASSERT_TRUE(WaitFor([&] { return !viewer.reads.empty(); }, "our write's notification"));
  EXPECT_EQ(viewer.reads.back(),
            std::optional<std::string>("x \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"));
  EXPECT_EQ(desktop->clipboard().ReadText(), viewer.reads.back()) << "a read made afterwards";

  // A text the clipboard cannot keep as it is (a bad byte, a surrogate pair written as two
  // sequences): the notification gives what the clipboard holds, as a read does.
  viewer.reads.clear();
  desktop->clipboard().WriteText(
      "a\x80"
      "b \xED\xA0\xBD\xED\xB8\x80");
  ASSERT_TRUE(WaitFor([&] { return !viewer.reads.empty(); }, "the second write's notification"));
  EXPECT_EQ(viewer.reads.back(), std::optional<std::string>("a\xEF\xBF\xBD"
                                                            "b \xF0\x9F\x98\x80"));
  EXPECT_EQ(desktop->clipboard().ReadText(), viewer.reads.back()) << "a read made afterwards";

  // Another program's write right after ours is read from the clipboard.
  ForeignWindow other;
  other.Run([&] {
    ASSERT_TRUE(OpenClipboard(other.hwnd()));
    EmptyClipboard();
    const wchar_t text[] = L"theirs";
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    memcpy(GlobalLock(memory), text, sizeof text);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
  });
  ASSERT_TRUE(WaitFor([&] { return viewer.reads.back() == std::optional<std::string>("theirs"); },
                      "their write read"));
}

}  // namespace
}  // namespace kopino::desktop::win32

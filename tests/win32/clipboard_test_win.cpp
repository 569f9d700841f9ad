// The clipboard as Unicode text: round trips, the secret markers, a clipboard held by another
// program, and large texts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "desktop/win32/win32_desktop_win.h"
#include "tests/win32/import_hook_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

using testing::ForeignWindow;
using testing::Thread;

// One clipboard format as another program writes it.
struct RawFormat {
  UINT format;
  std::string bytes;
};

RawFormat UnicodeText(const std::wstring& text) {
  return {CF_UNICODETEXT,
          std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * 2)};
}

RawFormat Dword(const wchar_t* name, DWORD value) {
  return {RegisterClipboardFormatW(name), std::string(reinterpret_cast<const char*>(&value), 4)};
}

void SetRaw(const RawFormat& raw) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, raw.bytes.size() ? raw.bytes.size() : 1);
  std::memcpy(GlobalLock(memory), raw.bytes.data(), raw.bytes.size());
  GlobalUnlock(memory);
  SetClipboardData(raw.format, memory);
}

// Replaces the clipboard content from a window of another thread, as another program would.
void WriteAsAnotherProgram(const std::vector<RawFormat>& formats) {
  ForeignWindow other;
  other.Run([&] {
    ASSERT_TRUE(OpenClipboard(other.hwnd()));
    EmptyClipboard();
    for (const RawFormat& raw : formats) SetRaw(raw);
    CloseClipboard();
  });
}

// What the owner of delayed-rendered text puts on the clipboard when asked for it.
const std::vector<RawFormat>* rendered_on_request = nullptr;
WNDPROC foreign_procedure = nullptr;

LRESULT CALLBACK RenderingProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_RENDERFORMAT) {
    if (rendered_on_request) {
      for (const RawFormat& raw : *rendered_on_request) SetRaw(raw);
    }
    return 0;
  }
  return CallWindowProcW(foreign_procedure, hwnd, message, wparam, lparam);
}

// Another program offers Unicode text by delayed rendering beside `others`, written at once,
// and stays the clipboard's owner while this lives. Asked for the text, it puts `rendered` on
// the clipboard (nothing at all when empty).
class DelayedTextOwner {
 public:
  DelayedTextOwner(const std::vector<RawFormat>& others, std::vector<RawFormat> rendered)
      : rendered_(std::move(rendered)) {
    rendered_on_request = &rendered_;
    window_.Run([&] {
      foreign_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
          window_.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RenderingProcedure)));
      ASSERT_TRUE(OpenClipboard(window_.hwnd()));
      EmptyClipboard();
      SetClipboardData(CF_UNICODETEXT, nullptr);
      for (const RawFormat& raw : others) SetRaw(raw);
      CloseClipboard();
    });
  }
  ~DelayedTextOwner() { rendered_on_request = nullptr; }
  DelayedTextOwner(const DelayedTextOwner&) = delete;
  DelayedTextOwner& operator=(const DelayedTextOwner&) = delete;

 private:
  std::vector<RawFormat> rendered_;
  ForeignWindow window_;
};

// The raw bytes of one format, read directly.
std::string ReadRaw(UINT format) {
  std::string bytes;
  if (!OpenClipboard(nullptr)) return "<not opened>";
  if (HANDLE data = GetClipboardData(format)) {
    bytes.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

std::wstring ReadRawUnicode() {
  const std::string bytes = ReadRaw(CF_UNICODETEXT);
  return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2).c_str();
}

class ClipboardTest : public ::testing::Test {
 protected:
  std::unique_ptr<Desktop> desktop_ = MakeWin32Desktop(GetModuleHandleW(nullptr));
  Clipboard& clipboard_ = desktop_->clipboard();
};

struct Text {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

class ClipboardRoundTrip : public ClipboardTest, public ::testing::WithParamInterface<Text> {};

// What Kopino writes is Unicode text that other programs read exactly, and it reads back the
// same; characters outside the ANSI code page and lone surrogates included.
TEST_P(ClipboardRoundTrip, WritesUnicodeTextAndReadsItBack) {
  const Text& text = GetParam();
  clipboard_.WriteText(text.utf8);
  EXPECT_EQ(ReadRawUnicode(), text.utf16);
  EXPECT_EQ(clipboard_.ReadText(), text.utf8);
}

// What another program writes as Unicode text reads as the same text.
TEST_P(ClipboardRoundTrip, ReadsUnicodeTextOfAnotherProgram) {
  const Text& text = GetParam();
  WriteAsAnotherProgram({UnicodeText(text.utf16)});
  EXPECT_EQ(clipboard_.ReadText(), text.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardRoundTrip,
    ::testing::Values(
        Text{"ascii", "1+2*3", L"1+2*3"}, Text{"lines_and_tabs", "a\tb\r\nc", L"a\tb\r\nc"},
        Text{"japanese", "クリップボード", L"\u30AF\u30EA\u30C3\u30D7\u30DC\u30FC\u30C9"},
        Text{"emoji", "x\xF0\x9F\x98\x80y",
             std::wstring{L'x', wchar_t(0xD83D), wchar_t(0xDE00), L'y'}},
        Text{"unpaired_surrogate", "p\xED\xA0\xBDq", std::wstring{L'p', wchar_t(0xD83D), L'q'}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipboardTest, TextEndsAtTheFirstNul) {
  WriteAsAnotherProgram({UnicodeText(std::wstring(L"ab\0cd", 5))});
  EXPECT_EQ(clipboard_.ReadText(), "ab");

  clipboard_.WriteText(
      std::string("12\0"
                  "34",
                  5));
  EXPECT_EQ(ReadRawUnicode(), L"12");
}

TEST_F(ClipboardTest, ClipboardWithoutTextReadsAsNoText) {
  WriteAsAnotherProgram({Dword(L"KopinoTestNotText", 7)});
  EXPECT_EQ(clipboard_.ReadText(), std::nullopt);
}

// Text offered by delayed rendering: what the owner renders is read; when it never renders, or
// marks the content as a secret while rendering, there is no text, and the owner's clipboard
// stays as it was.
struct DelayedCase {
  const char* name;
  std::vector<RawFormat> rendered;  // what the owner puts on the clipboard when asked
  std::optional<std::string> read;
};

class DelayedText : public ClipboardTest, public ::testing::WithParamInterface<DelayedCase> {};

TEST_P(DelayedText, ReadsWhatTheOwnerRenders) {
  const RawFormat other = Dword(L"KopinoTestOther", 7);
  DelayedTextOwner owner({other}, GetParam().rendered);
  EXPECT_EQ(clipboard_.ReadText(), GetParam().read);
  EXPECT_EQ(ReadRaw(other.format), other.bytes) << "the owner's other format is still there";
}

INSTANTIATE_TEST_SUITE_P(
    Owners, DelayedText,
    ::testing::Values(DelayedCase{"rendered", {UnicodeText(L"delayed")}, "delayed"},
                      DelayedCase{"never_rendered", {}, std::nullopt},
                      DelayedCase{
                          "marked_secret_while_rendering",
                          {UnicodeText(L"hunter2"), Dword(L"CanIncludeInClipboardHistory", 0)},
                          std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Programs that ask for ANSI text get it derived from what Kopino wrote, and ANSI text of old
// programs reads as text.
TEST_F(ClipboardTest, AnsiTextIsDerivedBothWays) {
  clipboard_.WriteText("abc 123");
  EXPECT_STREQ(ReadRaw(CF_TEXT).c_str(), "abc 123");

  WriteAsAnotherProgram({{CF_TEXT, std::string("old ansi", 9)}});
  EXPECT_EQ(clipboard_.ReadText(), "old ansi");
}

struct Marker {
  const char* name;
  std::vector<RawFormat> extra;
  bool offers_text;
};

class ClipboardMarkers : public ClipboardTest, public ::testing::WithParamInterface<Marker> {};

// Password managers mark secrets; Kopino must not take them into its history.
TEST_P(ClipboardMarkers, SecretMarkersHideTheText) {
  std::vector<RawFormat> formats = {UnicodeText(L"hunter2")};
  formats.insert(formats.end(), GetParam().extra.begin(), GetParam().extra.end());
  WriteAsAnotherProgram(formats);
  EXPECT_EQ(clipboard_.ReadText().has_value(), GetParam().offers_text);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClipboardMarkers,
    ::testing::Values(
        Marker{"exclude_from_monitor",
               {{RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing"), ""}},
               false},
        Marker{
            "viewer_ignore", {{RegisterClipboardFormatW(L"Clipboard Viewer Ignore"), ""}}, false},
        Marker{"history_forbidden", {Dword(L"CanIncludeInClipboardHistory", 0)}, false},
        Marker{"history_allowed", {Dword(L"CanIncludeInClipboardHistory", 1)}, true},
        Marker{"unrelated_format", {Dword(L"KopinoTestUnrelated", 0)}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusals of the clipboard that this thread meets while a HeldClipboard lives.
DWORD refusal_thread = 0;
HANDLE refusal_event = nullptr;
BOOL(WINAPI* open_clipboard)(HWND) = nullptr;

BOOL WINAPI OpenClipboardNoticingRefusals(HWND owner) {
  const BOOL opened = open_clipboard(owner);
  if (!opened && GetCurrentThreadId() == refusal_thread) SetEvent(refusal_event);
  return opened;
}

// Another program holds the clipboard open from construction until it is told to let go, or,
// with kUntilRefused, until this thread has been refused the clipboard once: the hold ends on
// that event, never after a time, so what is tested is the reader's patience and not how fast
// the machine runs the holder.
class HeldClipboard {
 public:
  enum Release { kUntilRefused, kUntilDestroyed };

  explicit HeldClipboard(Release release)
      : hook_(L"user32.dll", "OpenClipboard",
              reinterpret_cast<FARPROC>(OpenClipboardNoticingRefusals)),
        opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        refused_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        let_go_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    open_clipboard = reinterpret_cast<decltype(open_clipboard)>(hook_.original());
    refusal_thread = GetCurrentThreadId();
    refusal_event = refused_;
    holder_.emplace([this, release] {
      held_ = open_clipboard(nullptr) != FALSE;
      SetEvent(opened_);
      if (!held_) return;
      const HANDLE ends[] = {let_go_, refused_};
      WaitForMultipleObjects(release == kUntilRefused ? 2 : 1, ends, FALSE, INFINITE);
      CloseClipboard();
    });
    WaitForSingleObject(opened_, INFINITE);
  }

  ~HeldClipboard() {
    SetEvent(let_go_);
    holder_.reset();
    refusal_thread = 0;
    refusal_event = nullptr;
    for (HANDLE event : {opened_, refused_, let_go_}) CloseHandle(event);
  }
  HeldClipboard(const HeldClipboard&) = delete;
  HeldClipboard& operator=(const HeldClipboard&) = delete;

  // Whether the holder really had the clipboard open, and whether this thread met it so.
  bool held() const { return held_ && open_clipboard; }
  bool refused_once() const { return WaitForSingleObject(refused_, 0) == WAIT_OBJECT_0; }

 private:
  testing::ImportHook hook_;
  HANDLE opened_;
  HANDLE refused_;
  HANDLE let_go_;
  bool held_ = false;
  std::optional<Thread> holder_;
};

TEST_F(ClipboardTest, WaitsBrieflyForAnotherProgramToCloseTheClipboard) {
  clipboard_.WriteText("before");
  {
    HeldClipboard held(HeldClipboard::kUntilRefused);
    ASSERT_TRUE(held.held());
    EXPECT_EQ(clipboard_.ReadText(), "before");
    EXPECT_TRUE(held.refused_once()) << "the read met the clipboard held";
  }
  {
    HeldClipboard held(HeldClipboard::kUntilRefused);
    ASSERT_TRUE(held.held());
    clipboard_.WriteText("after");
    EXPECT_TRUE(held.refused_once()) << "the write met the clipboard held";
  }
  EXPECT_EQ(clipboard_.ReadText(), "after");
}

TEST_F(ClipboardTest, ClipboardHeldLongerIsAnError) {
  clipboard_.WriteText("kept");
  HeldClipboard held(HeldClipboard::kUntilDestroyed);
  ASSERT_TRUE(held.held());
  try {
    clipboard_.ReadText();
    ADD_FAILURE() << "ReadText returned while another program held the clipboard";
  } catch (const ClipboardError& error) {
    EXPECT_STREQ(error.what(), "クリップボードを開くことができません");
  }
  EXPECT_THROW(clipboard_.WriteText("lost"), ClipboardError);
}

TEST_F(ClipboardTest, LargeTextRoundTrips) {
  const std::string piece = "日本語 text 😀\r\n";
  std::string text;
  text.reserve(64 << 20);
  while (text.size() + piece.size() <= (64u << 20)) text += piece;
  clipboard_.WriteText(text);
  const std::string back = clipboard_.ReadText().value_or("<no text>");
  EXPECT_EQ(back.size(), text.size());
  EXPECT_TRUE(back == text) << "the 64 MB text came back changed";
}

}  // namespace
}  // namespace kopino::desktop::win32

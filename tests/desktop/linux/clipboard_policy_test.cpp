// The Linux clipboard's policy, as both display systems apply it, with no display: which of a
// copy's types is read, how its bytes become Kopino's text, where a large read's bytes go,
// which copy is kept once its program has gone, and how changes are delivered.
#include "desktop/linux/clipboard_policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "desktop/linux/change_queue.h"
#include "desktop/linux/orphan_keeper.h"
#include "desktop/linux/read_buffer.h"

namespace kopino::desktop::linux_desktop {
namespace {

using namespace std::string_literals;

// --- Which type of an offer is read.

struct TypesCase {
  const char* name;
  std::vector<std::string> offered;
  std::optional<std::string> read;      // by a reader of UTF-8 and Latin-1 (Wayland)
  std::optional<std::string> read_x11;  // by one that decodes X11's own encodings too
};

class ChoosingTheTextType : public ::testing::TestWithParam<TypesCase> {};

TEST_P(ChoosingTheTextType, TakesThePreferredTextTypeOrNone) {
  const auto chosen = [&](bool x11_encodings) -> std::optional<std::string> {
    const std::optional<TypeToRead> type = ChooseTextType(GetParam().offered, x11_encodings);
    if (!type) return std::nullopt;
    return GetParam().offered.at(type->offered_at);
  };
  EXPECT_EQ(chosen(false), GetParam().read);
  EXPECT_EQ(chosen(true), GetParam().read_x11);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, ChoosingTheTextType,
    ::testing::Values(
        // GTK's order: the charset-tagged type wins wherever it stands.
        TypesCase{"gtk",
                  {"text/plain", "UTF8_STRING", "TEXT", "STRING", "text/plain;charset=utf-8"},
                  "text/plain;charset=utf-8",
                  "text/plain;charset=utf-8"},
        TypesCase{"utf8_string_before_plain",
                  {"STRING", "text/plain", "UTF8_STRING"},
                  "UTF8_STRING",
                  "UTF8_STRING"},
        TypesCase{"plain_before_latin1", {"STRING", "text/plain"}, "text/plain", "text/plain"},
        TypesCase{"latin1_only", {"STRING"}, "STRING", "STRING"},
        TypesCase{"no_text", {"image/png", "text/uri-list"}, std::nullopt, std::nullopt},
        TypesCase{"nothing", {}, std::nullopt, std::nullopt},
        // Asked for as offered, in whatever case.
        TypesCase{"charset_in_capitals",
                  {"TEXT", "text/plain;charset=UTF-8"},
                  "text/plain;charset=UTF-8",
                  "text/plain;charset=UTF-8"},
        // X11's own encodings: only a reader that decodes them takes them, before Latin-1.
        TypesCase{"no_known_name", {"TEXT", "COMPOUND_TEXT"}, std::nullopt, "COMPOUND_TEXT"},
        TypesCase{"compound_before_latin1", {"STRING", "COMPOUND_TEXT"}, "STRING", "COMPOUND_TEXT"},
        TypesCase{"text_before_latin1", {"STRING", "TEXT"}, "STRING", "TEXT"},
        // A password manager's copy is never read, wherever its hint stands, whatever it says.
        TypesCase{"password_hint_last",
                  {"text/plain;charset=utf-8", "UTF8_STRING", "x-kde-passwordManagerHint"},
                  std::nullopt,
                  std::nullopt},
        TypesCase{"password_hint_first",
                  {"x-kde-passwordManagerHint", "STRING"},
                  std::nullopt,
                  std::nullopt},
        TypesCase{"password_hint_in_capitals",
                  {"UTF8_STRING", "X-KDE-PasswordManagerHint"},
                  std::nullopt,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// --- An owner's bytes as Kopino's text.

struct BytesCase {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  std::string text;
};

class MakingTheText : public ::testing::TestWithParam<BytesCase> {};

TEST_P(MakingTheText, EndsAtTheFirstNulInValidUtf8) {
  EXPECT_EQ(OwnersText(GetParam().bytes, GetParam().encoding), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, MakingTheText,
    ::testing::Values(
        BytesCase{"utf8", "日本語 😀\tend\r\n", TextEncoding::kUtf8, "日本語 😀\tend\r\n"},
        BytesCase{"ends_at_nul", "ab\0cd"s, TextEncoding::kUtf8, "ab"},
        BytesCase{"starts_with_nul", "\0cd"s, TextEncoding::kUtf8, ""},
        // Latin-1 labelled as UTF-8: what is not UTF-8 shows as U+FFFD.
        BytesCase{"mislabelled_latin1", "caf\xE9 ok", TextEncoding::kUtf8, "caf\xEF\xBF\xBD ok"},
        BytesCase{"cut_character", "\xE6\x97", TextEncoding::kUtf8, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        BytesCase{"latin1", "caf\xE9", TextEncoding::kLatin1, "caf\xC3\xA9"},
        BytesCase{"latin1_ends_at_nul", "\xE9\0\xE9"s, TextEncoding::kLatin1, "\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpToNul, CutsAtTheFirstNulOnly) {
  EXPECT_EQ(UpToNul("ab\0c\0d"s), "ab");
  EXPECT_EQ(UpToNul("abc"), "abc");
}

// --- Where a read's bytes go.

// Text of `size` bytes that no slice repeats early.
std::string Text(std::size_t size) {
  std::string text;
  for (int line = 0; text.size() < size; ++line) text += "行 " + std::to_string(line) + "\n";
  text.resize(size);
  return text;
}

// Sizes that end on a piece's boundary (64 KiB, then 64+128 KiB), one beyond the pieces mapped
// on huge pages, and an announced size below and above the text's.
struct BufferCase {
  const char* name;
  std::size_t size;
  std::size_t expected;
};

class ReadingIntoTheBuffer : public ::testing::TestWithParam<BufferCase> {};

TEST_P(ReadingIntoTheBuffer, JoinsTheBytesAsTheyCame) {
  const std::string text = Text(GetParam().size);
  // Through the room, as a pipe is read, in reads of odd sizes.
  ReadBuffer piped(std::size_t{256} << 20, GetParam().expected);
  for (std::size_t at = 0; at < text.size();) {
    const std::span<char> room = piped.Room();
    const std::size_t n = std::min({room.size(), text.size() - at, std::size_t{40000}});
    std::copy_n(text.data() + at, n, room.data());
    piped.Took(n);
    at += n;
  }
  EXPECT_TRUE(piped.Join() == text);
  // Appended, as an X selection's pieces are.
  ReadBuffer appended(std::size_t{256} << 20, GetParam().expected);
  for (std::size_t at = 0; at < text.size(); at += 262144) {
    appended.Append(std::string_view(text).substr(at, 262144));
  }
  EXPECT_EQ(appended.size(), text.size());
  EXPECT_TRUE(appended.Join() == text);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ReadingIntoTheBuffer,
    ::testing::Values(BufferCase{"empty", 0, 0}, BufferCase{"first_piece_full", 64 << 10, 0},
                      BufferCase{"second_piece_full", 192 << 10, 0},
                      BufferCase{"beyond_the_largest_pieces", (12 << 20) + 1, 0},
                      BufferCase{"announced_below", (3 << 20) + 7, 1 << 20},
                      BufferCase{"announced_above", 5 << 20, 6 << 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadBufferLimit, TheByteBeyondTheLimitFailsTheRead) {
  ReadBuffer buffer(100);
  buffer.Append(std::string(100, 'x'));
  EXPECT_THROW(buffer.Append("y"), ClipboardError);
  EXPECT_THROW(ReadBuffer(100, 101), ClipboardError) << "an announcement beyond the limit";
}

// --- Which copy is kept once its program has gone.

TEST(OrphanKeeper, KeepsTheTextReadFromTheCopyThatWent) {
  OrphanKeeper keeper;
  keeper.Watch(true);
  keeper.Changed(false);  // a copy
  keeper.Read(keeper.BeginRead(), "text");
  const auto kept = keeper.Changed(true);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, "text");
  EXPECT_FALSE(keeper.Changed(true)) << "kept once: the next end finds nothing read";
}

// Each case ends with the copy's end; a step before it leaves nothing to keep.
struct KeepCase {
  const char* name;
  void (*between)(OrphanKeeper& keeper);
};

class KeepingNothing : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepingNothing, LeavesTheClipboardEmpty) {
  OrphanKeeper keeper;
  keeper.Watch(true);
  keeper.Changed(false);
  GetParam().between(keeper);
  EXPECT_FALSE(keeper.Changed(true));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepingNothing,
    ::testing::Values(KeepCase{"never_read", [](OrphanKeeper&) {}},
                      KeepCase{"read_no_text",
                               [](OrphanKeeper& k) { k.Read(k.BeginRead(), std::nullopt); }},
                      // A new copy came while the read waited for its owner.
                      KeepCase{"overtaken_by_a_new_copy",
                               [](OrphanKeeper& k) {
                                 const auto reading = k.BeginRead();
                                 k.Changed(false);
                                 k.Read(reading, "old");
                               }},
                      // The read asked another owner than the last one announced.
                      KeepCase{"not_the_current_copy",
                               [](OrphanKeeper& k) { k.Read(k.BeginRead(false), "other"); }},
                      KeepCase{"read_before_watching_stopped",
                               [](OrphanKeeper& k) {
                                 k.Read(k.BeginRead(), "text");
                                 k.Watch(false);
                                 k.Watch(true);
                               }},
                      KeepCase{"read_while_not_watching",
                               [](OrphanKeeper& k) {
                                 k.Watch(false);
                                 k.Read(k.BeginRead(), "text");
                               }},
                      // An older copy's text does not take the place of the one that went.
                      KeepCase{"read_from_the_copy_before",
                               [](OrphanKeeper& k) {
                                 k.Read(k.BeginRead(), "older");
                                 k.Changed(false);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Changes are delivered one at a time.

TEST(ChangeQueue, DeliversEachChangeOnceAlsoFromInsideAHandler) {
  ChangeQueue queue;
  int handled = 0;
  int deepest = 0;
  int depth = 0;
  queue.SetHandler([&] {
    ++handled;
    deepest = std::max(deepest, ++depth);
    // A box's loop, run by the handler, brings the queue back.
    queue.Deliver();
    --depth;
  });
  queue.Add();  // not watched: not counted
  queue.Watch(true);
  queue.Add();
  queue.Add();
  queue.Add();
  EXPECT_TRUE(queue.due());
  queue.Deliver();
  EXPECT_EQ(handled, 3);
  EXPECT_FALSE(queue.due());
  EXPECT_EQ(deepest, 3) << "each nested loop took the next change, none twice";
}

TEST(ChangeQueue, StoppingDropsTheChangesNotDelivered) {
  ChangeQueue queue;
  int handled = 0;
  queue.SetHandler([&] { ++handled; });
  queue.Watch(true);
  queue.Add();
  queue.Watch(false);
  queue.Watch(true);
  queue.Deliver();
  EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace kopino::desktop::linux_desktop

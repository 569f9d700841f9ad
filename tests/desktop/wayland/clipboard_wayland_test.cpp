// The Wayland clipboard against other programs on a compositor of the test's own: which type
// of another program's copy it reads, large copies both ways, our own copy read from memory,
// and the change notifications.
#include "desktop/wayland/clipboard_wayland.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "tests/desktop/wayland/wayland_test_support.h"

extern char** environ;

namespace kopino::desktop::wayland {
namespace {

using namespace std::string_literals;
using linux_desktop::ReadLimits;
using testing::OwnerProcess;
using testing::RunUntil;

// Text of `size` bytes, with line ends and multi-byte characters, that no slice repeats early.
std::string LargeText(std::size_t size) {
  std::string text;
  for (int line = 0; text.size() < size; ++line) text += "行 " + std::to_string(line) + "\tline\n";
  text.resize(size);
  return text;
}

// Runs `argv` with its standard output into a file while the main loop runs (our copy is
// served from it); returns what it printed.
std::string RunWhileServing(std::vector<std::string> argv) {
  char path[] = "/tmp/kopino-wayland-out.XXXXXX";
  const int out = mkstemp(path);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out, 1);
  std::vector<char*> words;
  for (std::string& word : argv) words.push_back(word.data());
  words.push_back(nullptr);
  pid_t pid = -1;
  EXPECT_EQ(posix_spawnp(&pid, words[0], &actions, nullptr, words.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out);
  int status = 0;
  RunUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, argv[0] + " to end");
  std::ifstream file(path, std::ios::binary);
  std::ostringstream printed;
  printed << file.rdbuf();
  unlink(path);
  return printed.str();
}

class WaylandClipboardTest : public ::testing::Test {
 protected:
  WaylandConnection connection_;
  WaylandClipboard clipboard_{connection_};
};

// --- Another program's copy.

struct OfferCase {
  const char* name;
  std::vector<std::string> owner;  // wl_clip_owner's arguments
  std::string input;               // its standard input, for TEXT "-"
  std::optional<std::string> read;
};

class ReadingAnOffer : public WaylandClipboardTest,
                       public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ReadingAnOffer, TakesThePreferredTextTypeOrNothing) {
  OwnerProcess owner(GetParam().owner, GetParam().input);
  EXPECT_EQ(clipboard_.ReadText(), GetParam().read) << owner.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Offers, ReadingAnOffer,
    ::testing::Values(
        OfferCase{"charset_utf8_first",
                  {"--type", "text/plain:plain", "--type", "UTF8_STRING:utf8", "--type",
                   "text/plain;charset=utf-8:日本語 😀", "unused"},
                  "",
                  "日本語 😀"},
        OfferCase{"utf8_string_next",
                  {"--type", "text/plain:plain", "--type", "UTF8_STRING:utf8", "unused"},
                  "",
                  "utf8"},
        OfferCase{"plain_before_latin1",
                  {"--type", "STRING:caf\xE9", "--type", "text/plain:café", "unused"},
                  "",
                  "café"},
        OfferCase{"latin1_converted", {"--type", "STRING:caf\xE9", "unused"}, "", "caf\xC3\xA9"},
        // Latin-1 labelled as UTF-8: what is not UTF-8 shows as U+FFFD, as on X11.
        OfferCase{"mislabelled_latin1",
                  {"--type", "text/plain;charset=utf-8:caf\xE9 ok", "unused"},
                  "",
                  "caf\xEF\xBF\xBD ok"},
        OfferCase{"tab_and_newlines", {"-"}, "a\tb\r\nc\n", "a\tb\r\nc\n"},
        OfferCase{"ends_at_nul", {"-"}, "ab\0cd"s, "ab"}, OfferCase{"empty", {""}, "", ""},
        OfferCase{"picture", {"--type", "image/png:png", "unused"}, "", std::nullopt},
        OfferCase{"password_manager", {"--hint", "hunter2"}, "", std::nullopt},
        // The hint marks the copy whatever it says.
        OfferCase{"password_hint_of_any_content",
                  {"--type", "text/plain;charset=utf-8:hunter2", "--type",
                   "x-kde-passwordManagerHint:maybe", "unused"},
                  "",
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A large copy is read into pieces of growing size: sizes that end on a piece's boundary, and
// one that spans several of the largest pieces.
class ReadingALargeCopy : public WaylandClipboardTest,
                          public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ReadingALargeCopy, ReadsItWhole) {
  const std::string text = LargeText(GetParam());
  OwnerProcess owner({"-"}, text);
  const std::optional<std::string> read = clipboard_.ReadText();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->size(), text.size());
  EXPECT_TRUE(*read == text);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadingALargeCopy,
                         ::testing::Values(std::size_t{64} << 10,  // the first piece, full
                                           std::size_t{4} << 20, (std::size_t{12} << 20) + 1));

TEST_F(WaylandClipboardTest, AnOwnerThatNeverAnswersFailsTheRead) {
  OwnerProcess owner({"--hang", "never sent"});
  EXPECT_THROW(clipboard_.ReadText(), ClipboardError);
  // A later copy reads again.
  OwnerProcess next({"next"});
  EXPECT_EQ(clipboard_.ReadText(), "next");
}

// A read fails at its limits, and the next copy reads again.
struct LimitCase {
  const char* name;
  ReadLimits limits;
  std::vector<std::string> owner;
  std::string input;
  std::optional<std::string> read;  // nothing: the read fails
};

class ReadingWithinLimits : public ::testing::Test,
                            public ::testing::WithParamInterface<LimitCase> {
 protected:
  WaylandConnection connection_;
  WaylandClipboard clipboard_{connection_, GetParam().limits};
};

TEST_P(ReadingWithinLimits, FailsAtTheLimitAndReadsTheNextCopy) {
  {
    OwnerProcess owner(GetParam().owner, GetParam().input);
    if (GetParam().read) {
      EXPECT_EQ(clipboard_.ReadText(), GetParam().read);
    } else {
      EXPECT_THROW(clipboard_.ReadText(), ClipboardError);
    }
  }
  OwnerProcess next({"next"});
  EXPECT_EQ(clipboard_.ReadText(), "next");
}

constexpr std::size_t kSmallLimit = 100 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Limits, ReadingWithinLimits,
    ::testing::Values(LimitCase{"exactly_the_size_limit",
                                {.bytes = kSmallLimit},
                                {"-"},
                                std::string(kSmallLimit, 'x'),
                                std::string(kSmallLimit, 'x')},
                      LimitCase{"one_byte_over",
                                {.bytes = kSmallLimit},
                                {"-"},
                                std::string(kSmallLimit + 1, 'x'),
                                std::nullopt},
                      // Never silent for long, but not done within the whole read's time.
                      LimitCase{"trickling_owner",
                                {.silence = std::chrono::milliseconds(2000),
                                 .whole = std::chrono::milliseconds(300)},
                                {"--trickle", "0123456789"},
                                "",
                                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Our own copy.

struct ServedCase {
  const char* name;
  std::string text;
};

class ServingOurCopy : public WaylandClipboardTest,
                       public ::testing::WithParamInterface<ServedCase> {};

TEST_P(ServingOurCopy, OtherProgramsReadItExactly) {
  clipboard_.WriteText(GetParam().text);
  EXPECT_TRUE(RunWhileServing({"wl-paste", "-n"}) == GetParam().text);
  EXPECT_TRUE(RunWhileServing({"wl-paste", "-n", "-t", "UTF8_STRING"}) == GetParam().text);
  EXPECT_TRUE(RunUntil([&] { return clipboard_.transfers_under_way() == 0; }, "transfers to end"));
}

INSTANTIATE_TEST_SUITE_P(Texts, ServingOurCopy,
                         ::testing::Values(ServedCase{"short", "日本語 😀\tend"},
                                           // Far more than a pipe holds at once.
                                           ServedCase{"large", LargeText(4 << 20)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaylandClipboardTest, OurOwnCopyIsReadFromMemory) {
  // Larger than a pipe takes at once: read through our own offer, it would wait on ourselves.
  const std::string text = LargeText(1 << 20);
  clipboard_.WriteText(text);
  const std::optional<std::string> read = clipboard_.ReadText();
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(*read == text);
}

TEST_F(WaylandClipboardTest, AnotherCopyReplacesOurs) {
  clipboard_.WriteText("ours");
  OwnerProcess owner({"theirs"});
  EXPECT_EQ(clipboard_.ReadText(), "theirs");
  EXPECT_EQ(RunWhileServing({"wl-paste", "-n"}), "theirs");
}

// --- Change notifications.

TEST_F(WaylandClipboardTest, EachNewSelectionNotifiesOnceOursAfterTheWrite) {
  int changes = 0;
  clipboard_.SetOnChange([&] { ++changes; });
  clipboard_.WatchChanges(true);

  OwnerProcess owner({"theirs"});
  ASSERT_TRUE(RunUntil([&] { return changes == 1; }, "another program's copy"));

  clipboard_.WriteText("ours");
  EXPECT_EQ(changes, 1) << "the notification of our write comes after it returns";
  ASSERT_TRUE(RunUntil([&] { return changes == 2; }, "our own copy"));
  EXPECT_EQ(clipboard_.ReadText(), "ours");

  // The primary selection is never watched: a regular copy after it is the next change.
  // wl-copy stays behind to serve its copy: it must not hold the test's output open.
  EXPECT_EQ(RunWhileServing({"sh", "-c",
                             "wl-copy --primary primary >/dev/null 2>&1 </dev/null && "
                             "wl-paste --primary -n"}),
            "primary");
  OwnerProcess later({"later"});
  ASSERT_TRUE(RunUntil([&] { return changes >= 3; }, "the regular copy"));
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(clipboard_.ReadText(), "later");
}

}  // namespace
}  // namespace kopino::desktop::wayland

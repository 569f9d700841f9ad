// The trigger: `kopino --select` and `kopino --formula` reach the running Kopino through its
// socket, in order, and say so when none runs; a crashed Kopino's socket is taken over, a
// living one's is not.
#include "desktop/linux/trigger_linux.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/errors.h"
#include "tests/desktop/linux/glib_wait.h"
#include "tests/settings/temp_folder.h"

namespace kopino::desktop::linux_desktop {
namespace {

// Runs a TriggerServer and its senders against a socket path in a temporary folder that is new for
// each test. A test sends first, by SendTrigger or as a raw datagram, then turns GLib's main loop
// through RunUntil until received_ holds what it waits for, and only then compares. The command
// tests start the real program with XDG_RUNTIME_DIR set to the same folder, so that it meets the
// server the fixture started.
bool RunUntil(const std::function<bool()>& done) {
  return testing::RunGlibUntil(done);
}

// A datagram of any content to `path`.
void SendRaw(const std::string& path, std::string_view message) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  // A datagram is sent whole or not at all, and an empty one succeeds with a result of 0, so
  // comparing with the size holds for "" too.
  ASSERT_EQ(sendto(fd, message.data(), message.size(), 0,
                   reinterpret_cast<const sockaddr*>(&address), sizeof address),
            static_cast<ssize_t>(message.size()));
  close(fd);
}

class TriggerTest : public ::testing::Test {
 protected:
  // The callback keeps `this` and appends to received_, so a server must not outlive the fixture;
  // the tests hold it in a local variable, which goes first. The constructor throws Error while
  // another server is listening on path_.
  std::unique_ptr<TriggerServer> Listen() {
    return std::make_unique<TriggerServer>(
        path_, [this](Trigger trigger) { received_.push_back(trigger); });
  }

  kopino::testing::TempFolder folder_;
  // Declared after folder_, since its initialiser needs the folder's path. The optional can be
  // dereferenced because that path is neither null nor empty.
  std::string path_ = *TriggerSocketPath(folder_.path().string().c_str());
  std::vector<Trigger> received_;
};

TEST(TriggerSocketPathTest, LivesInTheRuntimeFolder) {
  EXPECT_EQ(TriggerSocketPath("/run/user/1000"), "/run/user/1000/kopino-trigger");
  EXPECT_EQ(TriggerSocketPath(""), std::nullopt);
  EXPECT_EQ(TriggerSocketPath(nullptr), std::nullopt);
}

TEST_F(TriggerTest, SaysSoWhenNoKopinoRuns) {
  EXPECT_EQ(SendTrigger(path_, Trigger::kSelect), std::string(kNoKopinoRunning));
}

TEST_F(TriggerTest, TriggersArriveInTheOrderSent) {
  auto server = Listen();
  // Select is sent on both sides of Formula, so a lost, merged or reordered trigger changes the
  // list.
  for (const Trigger trigger : {Trigger::kSelect, Trigger::kFormula, Trigger::kSelect}) {
    EXPECT_EQ(SendTrigger(path_, trigger), std::nullopt);
  }
  ASSERT_TRUE(RunUntil([&] { return received_.size() == 3; }));
  EXPECT_EQ(received_,
            (std::vector<Trigger>{Trigger::kSelect, Trigger::kFormula, Trigger::kSelect}));
}

TEST_F(TriggerTest, OtherMessagesAreIgnored) {
  auto server = Listen();
  // Another word, an empty datagram, and a word that merely starts with "select": a match on the
  // prefix alone would let the last one through.
  SendRaw(path_, "paste");
  SendRaw(path_, "");
  SendRaw(path_, "selected");
  ASSERT_EQ(SendTrigger(path_, Trigger::kFormula), std::nullopt);
  // The trigger sent last has arrived: everything before it has been handled.
  ASSERT_TRUE(RunUntil([&] { return !received_.empty(); }));
  EXPECT_EQ(received_, std::vector<Trigger>{Trigger::kFormula});
}

TEST_F(TriggerTest, ACrashedKopinosSocketIsTakenOver) {
  {
    // Bound and gone without removing its file, as a crash leaves it.
    const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path_.c_str());
    // Binding creates the socket's file, and closing the descriptor does not remove it, which
    // leaves the path present with nobody behind it.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }
  ASSERT_TRUE(std::filesystem::exists(path_));
  // The file exists but no socket is bound to it, so the send is refused; that must read the same
  // as having no file at all.
  EXPECT_EQ(SendTrigger(path_, Trigger::kSelect), std::string(kNoKopinoRunning));
  // A bind to a path that already exists fails, so the server has to clear the dead file away
  // before it can listen here.
  auto server = Listen();
  ASSERT_EQ(SendTrigger(path_, Trigger::kSelect), std::nullopt);
  EXPECT_TRUE(RunUntil([&] { return received_.size() == 1; }));
}

TEST_F(TriggerTest, ALivingKopinosSocketIsLeftAlone) {
  auto server = Listen();
  // The second server must fail without removing the first one's file; the send below would
  // otherwise find nobody.
  EXPECT_THROW(Listen(), Error);
  ASSERT_EQ(SendTrigger(path_, Trigger::kSelect), std::nullopt);
  EXPECT_TRUE(RunUntil([&] { return received_.size() == 1; })) << "the first still listens";
}

TEST_F(TriggerTest, TheSocketGoesWithItsKopino) {
  // The server is destroyed at once, and its destructor has to take the file along.
  Listen().reset();
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_EQ(SendTrigger(path_, Trigger::kSelect), std::string(kNoKopinoRunning));
}

#ifdef KOPINO_PROGRAM
// The program itself: its exit status, its one line, and what the running Kopino hears.
struct CommandCase {
  const char* name;
  const char* option;
  bool listening;
  int status;
  std::string error;
  std::vector<Trigger> heard;
};

// TriggerTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TriggerCommand : public TriggerTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TriggerCommand, TellsTheRunningKopinoOrSaysThereIsNone) {
  std::unique_ptr<TriggerServer> server;
  if (GetParam().listening) server = Listen();
  const std::string errors = (folder_.path() / "errors").string();
  const std::string command = "XDG_RUNTIME_DIR='" + folder_.path().string() + "' DISPLAY= '" +
                              KOPINO_PROGRAM + "' " + GetParam().option + " 2>'" + errors + "'";
  // The command ends before the main loop turns, so it cannot wait for an answer: its trigger
  // stays queued in the socket until RunUntil below.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
  EXPECT_EQ(kopino::testing::ReadBytes(errors), GetParam().error);
  // Without a server nothing can arrive, and waiting would just use up RunGlibUntil's ten seconds.
  if (GetParam().listening) {
    ASSERT_TRUE(RunUntil([&] { return !received_.empty(); }));
  }
  EXPECT_EQ(received_, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Options, TriggerCommand,
    ::testing::Values(
        CommandCase{"select", "--select", true, 0, "", {Trigger::kSelect}},
        CommandCase{"formula", "--formula", true, 0, "", {Trigger::kFormula}},
        CommandCase{"none_running", "--select", false, 1, "kopino: no Kopino is running\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace kopino::desktop::linux_desktop

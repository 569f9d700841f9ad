#include "tests/desktop/wayland/wayland_test_support.h"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string_view>

#include "tests/desktop/linux/glib_wait.h"

extern char** environ;

namespace kopino::desktop::wayland::testing {

bool RunUntil(const std::function<bool()>& done, const std::string& what, double seconds) {
  const bool held = linux_desktop::testing::RunGlibUntil(done, seconds);
  if (!held) ADD_FAILURE() << "timed out after " << seconds << " s: " << what;
  return held;
}

namespace {

// A tool of ours with its standard input and output on pipes of this process: the pipes' other
// ends (`to`, `from`) are set; the process id is returned. Throws when it cannot start.
pid_t Start(std::vector<std::string> words, int& to, int& from) {
  int out[2], in[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    throw std::runtime_error("cannot start " + words.front());
  }
  to = in[1];
  from = out[0];
  return pid;
}

}  // namespace

OwnerProcess::OwnerProcess(const std::vector<std::string>& arguments, const std::string& input) {
  std::vector<std::string> words{WL_CLIP_OWNER};
  words.insert(words.end(), arguments.begin(), arguments.end());
  int in = -1;
  pid_ = Start(std::move(words), in, output_);
  // The input goes in whole before the copy is made: a pipe's worth at a time.
  std::string_view rest = input;
  while (!rest.empty()) {
    const ssize_t n = write(in, rest.data(), rest.size());
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  close(in);
  fcntl(output_, F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (Output().find("ready\n") == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("wl_clip_owner did not make its copy: " + seen_);
    }
    pollfd wait{output_, POLLIN, 0};
    poll(&wait, 1, 100);
  }
}

OwnerProcess::~OwnerProcess() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  close(output_);
}

std::string OwnerProcess::Output() {
  char buffer[4096];
  ssize_t n;
  while ((n = read(output_, buffer, sizeof buffer)) > 0) {
    seen_.append(buffer, static_cast<std::size_t>(n));
  }
  return seen_;
}

UserKeyboard::UserKeyboard() {
  // A wl_keys that ended (no virtual keyboard on this compositor) fails the next key with an
  // error, rather than killing the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  int from = -1;
  pid_ = Start({WL_KEYS}, commands_, from);
  answers_ = fdopen(from, "r");
}

UserKeyboard::~UserKeyboard() {
  // The end of its commands ends it: it takes its keyboard off the seat on the way out.
  close(commands_);
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  if (answers_) fclose(answers_);
}

void UserKeyboard::Key(int code, bool down) {
  const std::string command = (down ? "down " : "up ") + std::to_string(code) + "\n";
  if (write(commands_, command.data(), command.size()) != static_cast<ssize_t>(command.size())) {
    throw std::runtime_error("wl_keys took no command");
  }
  char answer[256];
  if (!fgets(answer, sizeof answer, answers_) || std::string_view(answer).substr(0, 3) != "ok ") {
    throw std::runtime_error("wl_keys ended before it typed " + command);
  }
}

}  // namespace kopino::desktop::wayland::testing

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

#include "tests/desktop/linux/glib_wait.h"

extern char** environ;

namespace kopino::desktop::wayland::testing {

bool RunUntil(const std::function<bool()>& done, const std::string& what, double seconds) {
  const bool held = linux_desktop::testing::RunGlibUntil(done, seconds);
  if (!held) ADD_FAILURE() << "timed out after " << seconds << " s: " << what;
  return held;
}

WaylandClipboardDesktop::WaylandClipboardDesktop()
    : chain_(
          clipboard_,
          [this](WindowHandle handle) -> WindowMessages* {
            memory::MemoryWindow* window = memory_.WindowOf(handle);
            return window ? &window->Messages() : nullptr;
          },
          memory_.message_boxes()) {}

OwnerProcess::OwnerProcess(const std::vector<std::string>& arguments, const std::string& input) {
  int out[2], in[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<std::string> words{WL_CLIP_OWNER};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start wl_clip_owner");
  }
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  output_ = out[0];
  // The input goes in whole before the copy is made: a pipe's worth at a time.
  std::string_view rest = input;
  while (!rest.empty()) {
    const ssize_t n = write(in[1], rest.data(), rest.size());
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  close(in[1]);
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

}  // namespace kopino::desktop::wayland::testing

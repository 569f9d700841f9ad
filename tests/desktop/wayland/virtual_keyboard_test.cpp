// Ctrl+V typed by the virtual keyboard pastes into a GTK text field on the compositor, in the
// layout the user's keyboard has (where V is on another key than on US keyboards too).
#include "desktop/wayland/virtual_keyboard_wayland.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/wayland/wayland_test_support.h"

extern char** environ;

namespace kopino::desktop::wayland {
namespace {

using testing::OwnerProcess;
using testing::RunUntil;

// A program of the test's, ended with the test.
class Child {
 public:
  Child(std::vector<std::string> argv, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> env_words(environment);
    for (char** variable = environ; *variable; ++variable) env_words.emplace_back(*variable);
    std::vector<char*> env;
    for (std::string& word : env_words) env.push_back(word.data());
    env.push_back(nullptr);
    std::vector<char*> words;
    for (std::string& word : argv) words.push_back(word.data());
    words.push_back(nullptr);
    EXPECT_EQ(posix_spawnp(&pid_, words[0], nullptr, nullptr, words.data(), env.data()), 0);
  }
  ~Child() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

 private:
  pid_t pid_ = -1;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool EditorShows() {
  return std::system("swaymsg -t get_tree | grep -q '\"name\": \"Kopino test editor\"'") == 0;
}

struct LayoutCase {
  const char* name;
  std::string variant;
  std::string layout_name;  // as the compositor names it
};

// The layouts of the seat's keyboards, ours included, as the compositor lists them: each once.
std::string Layouts() {
  FILE* pipe = popen(
      "swaymsg -t get_inputs | sed -n 's/.*\"xkb_active_layout_name\": \"\\(.*\\)\".*/\\1/p' | "
      "sort -u",
      "r");
  std::string layouts;
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) layouts += buffer;
  if (pipe) pclose(pipe);
  return layouts;
}

class TypingCtrlV : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TypingCtrlV, PastesIntoTheFocusedTextField) {
  char folder[] = "/tmp/kopino-keys.XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string keys = std::string(folder) + "/keys";
  const std::string out = std::string(folder) + "/editor.txt";
  ASSERT_EQ(mkfifo(keys.c_str(), 0600), 0);

  // The user's keyboard: its layout becomes the seat's with its first key (a Shift).
  const std::string typed = std::string(folder) + "/typed";
  Child user({"sh", "-c", "exec " + std::string(WL_KEYS) + " '" + keys + "' >'" + typed + "'"},
             {"XKB_DEFAULT_LAYOUT=us", "XKB_DEFAULT_VARIANT=" + GetParam().variant});
  std::ofstream typing(keys);
  typing << "tap 42" << std::endl;
  ASSERT_TRUE(RunUntil([&] { return ReadFile(typed) == "ok tap 42\n"; }, "the user's Shift"));

  Child editor({TEST_EDITOR, out});
  ASSERT_TRUE(RunUntil(EditorShows, "the editor's window"));
  OwnerProcess copy({"pasted 日本語"});

  WaylandConnection connection;
  VirtualKeyboard keyboard(connection);
  keyboard.TypeCtrlV();
  EXPECT_TRUE(RunUntil([&] { return ReadFile(out) == "pasted 日本語"; }, "the paste"))
      << "the editor holds: " << ReadFile(out);
  // The user's keyboard and ours: the layout the user chose, nothing else.
  EXPECT_EQ(Layouts(), GetParam().layout_name + "\n");
  typing.close();
  std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypingCtrlV,
                         ::testing::Values(LayoutCase{"us", "", "English (US)"},
                                           // V sits where US keyboards have the full stop.
                                           LayoutCase{"dvorak", "dvorak", "English (Dvorak)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop::wayland

// The `kopino` command: it becomes the program beside it (the build tree, a portable copy) or in
// ../libexec/kopino/ (installed), with the same arguments and environment, and says in one line
// when it finds neither. A stand-in program records what it was given.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/settings/temp_folder.h"

#ifdef KOPINO_PROGRAM
namespace kopino::desktop::linux_desktop {
namespace {

namespace fs = std::filesystem;

enum class ProgramAt { kBeside, kLibexec, kNowhere };

struct LaunchCase {
  const char* name;
  ProgramAt program_at;
  const char* arguments;  // as the shell reads them
  int status;
  std::string error;     // what the command writes to standard error
  std::string recorded;  // what the program was given; empty when it did not run
};

class LauncherTest : public ::testing::TestWithParam<LaunchCase> {
 protected:
  // The command in bin/, and the stand-in program where the case puts it. The program writes
  // its arguments, one a line, and the test's variable to `record_`, and ends with status 3.
  void Lay(ProgramAt program_at) {
    fs::create_directories(bin_);
    fs::copy_file(KOPINO_PROGRAM, bin_ / "kopino");
    fs::path program;
    if (program_at == ProgramAt::kBeside) program = bin_ / "kopino-gtk";
    if (program_at == ProgramAt::kLibexec) program = folder_.path() / "libexec/kopino/kopino-gtk";
    if (program.empty()) return;
    fs::create_directories(program.parent_path());
    const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" \"mark=$KOPINO_MARK\" >'" +
                               record_.string() + "'\nexit 3\n";
    kopino::testing::WriteBytes(program, script);
    fs::permissions(program, fs::perms::owner_all);
  }

  kopino::testing::TempFolder folder_;
  fs::path bin_ = folder_.path() / "bin";
  fs::path record_ = folder_.path() / "record";
};

TEST_P(LauncherTest, StartsTheProgramWithItsArgumentsAndEnvironment) {
  Lay(GetParam().program_at);
  const fs::path errors = folder_.path() / "errors";
  // No Kopino listens in the runtime folder: a trigger option says so.
  const std::string command = "XDG_RUNTIME_DIR='" + folder_.path().string() +
                              "' KOPINO_MARK=present '" + (bin_ / "kopino").string() + "' " +
                              GetParam().arguments + " 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
  std::string error = GetParam().error;
  if (const std::size_t at = error.find("BIN/"); at != std::string::npos) {
    error.replace(at, 3, bin_.string());
  }
  EXPECT_EQ(kopino::testing::ReadBytes(errors), error);
  // The command has ended, and the program would have run in its process.
  EXPECT_EQ(kopino::testing::ReadBytes(record_), GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LauncherTest,
    ::testing::Values(
        LaunchCase{"beside", ProgramAt::kBeside, "--verbose 'two words'", 3, "",
                   "--verbose\ntwo words\nmark=present\n"},
        LaunchCase{"installed", ProgramAt::kLibexec, "--verbose 'two words'", 3, "",
                   "--verbose\ntwo words\nmark=present\n"},
        LaunchCase{"no_arguments", ProgramAt::kBeside, "", 3, "", "mark=present\n"},
        // Only a trigger option on its own is a tap.
        LaunchCase{"select_among_others", ProgramAt::kBeside, "--select --verbose", 3, "",
                   "--select\n--verbose\nmark=present\n"},
        LaunchCase{"select_alone", ProgramAt::kBeside, "--select", 1,
                   "kopino: no Kopino is running\n", ""},
        LaunchCase{"program_missing", ProgramAt::kNowhere, "", 1,
                   "kopino: cannot start BIN/../libexec/kopino/kopino-gtk: No such file or "
                   "directory\n",
                   ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kopino::desktop::linux_desktop
#endif

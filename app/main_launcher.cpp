// The `kopino` command. Key bindings start it for every tap, so it loads no GTK: with --select
// or --formula alone it tells the running Kopino itself; with anything else it becomes the
// program, kopino-gtk, with the same arguments and environment. kopino-gtk lies beside it (the
// build tree, a portable copy with its KOPINO.INI) or, once installed, in ../libexec/kopino/.
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "desktop/linux/trigger_sender.h"

namespace {

constexpr const char* kProgramName = "kopino-gtk";

// The folder this executable is in, with its final slash; empty when it cannot be read.
std::string OwnFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof path)) return {};
  const std::string own(path, static_cast<std::size_t>(length));
  return own.substr(0, own.rfind('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) {
    if (const std::optional<int> status =
            kopino::desktop::linux_desktop::RunTriggerOption(argv[1])) {
      return *status;
    }
  }
  const std::string folder = OwnFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "kopino: cannot find its own folder: %s\n", std::strerror(errno));
    return 1;
  }
  std::string program = folder + kProgramName;
  if (access(program.c_str(), F_OK) != 0) program = folder + KOPINO_INSTALLED_PROGRAM;
  execv(program.c_str(), argv);
  std::fprintf(stderr, "kopino: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 1;
}

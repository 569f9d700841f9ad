// A tap through the trigger: `kopino --select` started as a key binding starts it, until the
// running Kopino's main loop has the trigger. Beside it the yardstick, a process that does
// nothing (/bin/true): what any binding costs. The difference is the price of our program's
// start-up (its libraries) and of the socket.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "desktop/linux/trigger_linux.h"

extern char** environ;

namespace {

using kopino::desktop::linux_desktop::Trigger;
using kopino::desktop::linux_desktop::TriggerServer;

void Run(const char* program, const char* argument) {
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) == 0) waitpid(pid, nullptr, 0);
}

void BM_KopinoSelectTap(benchmark::State& state) {
  char folder[] = "/tmp/kopino-trigger-bench.XXXXXX";
  mkdtemp(folder);
  setenv("XDG_RUNTIME_DIR", folder, 1);
  int received = 0;
  {
    TriggerServer server(std::string(folder) + "/kopino-trigger", [&](Trigger) { ++received; });
    for (auto _ : state) {
      const int before = received;
      Run(KOPINO_PROGRAM, "--select");
      while (received == before) g_main_context_iteration(nullptr, TRUE);
    }
  }
  rmdir(folder);
}
BENCHMARK(BM_KopinoSelectTap)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_YardstickEmptyProcess(benchmark::State& state) {
  for (auto _ : state) Run("/bin/true", nullptr);
}
BENCHMARK(BM_YardstickEmptyProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// The loop of the benchmark's Wayland programs: the connection's events and one command per
// line of standard input, until standard input ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "desktop/wayland/connection_wayland.h"

namespace kopino::bench {

// CLOCK_MONOTONIC in nanoseconds, the clock the benchmark's scripts read too.
std::int64_t NowNs();

// Runs `connection`'s events and hands each line of standard input to `on_line`. Returns false
// when the connection broke.
bool RunLines(desktop::wayland::WaylandConnection& connection,
              const std::function<void(const std::string&)>& on_line);

// Writes all of `bytes` into `fd` (blocking); false when the reader went away first.
bool WriteAll(int fd, const std::string& bytes);

}  // namespace kopino::bench

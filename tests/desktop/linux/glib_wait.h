// Waiting in the tests of the Linux desktops' parts: GLib's main loop runs until a condition
// holds, or a deadline passes.
#pragma once

#include <glib.h>

#include <chrono>
#include <functional>

namespace kopino::desktop::linux_desktop::testing {

// Runs GLib's main loop until `done` holds; false when it still does not after `seconds`.
inline bool RunGlibUntil(const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Wakes the loop now and then so that the deadline is seen.
  const guint tick = g_timeout_add(
      20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool held = done();
  while (!held && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    held = done();
  }
  g_source_remove(tick);
  return held;
}

}  // namespace kopino::desktop::linux_desktop::testing

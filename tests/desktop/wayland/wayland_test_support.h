// What the Wayland desktop's tests share: waiting while GLib's main loop runs, another
// program's copy (wl_clip_owner) run as a process of its own, and the user's keyboard
// (wl_keys).
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kopino::desktop::wayland::testing {

// Runs GLib's main loop until `done` holds; false after `seconds`, with `what` reported as
// the thing that did not happen.
bool RunUntil(const std::function<bool()>& done, const std::string& what, double seconds = 10);

// wl_clip_owner with `arguments`, once its copy is the selection. Ended when destroyed.
class OwnerProcess {
 public:
  explicit OwnerProcess(const std::vector<std::string>& arguments, const std::string& input = {});
  ~OwnerProcess();
  OwnerProcess(const OwnerProcess&) = delete;
  OwnerProcess& operator=(const OwnerProcess&) = delete;

  // What it has printed until now ("ready", "sent MIME", "cancelled").
  std::string Output();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string seen_;
};

// The user's hands: one virtual keyboard (wl_keys) that stays on the seat from the first key to
// the end, so that the seat's focus does not come and go with it.
class UserKeyboard {
 public:
  UserKeyboard();  // throws when wl_keys cannot start
  ~UserKeyboard();
  UserKeyboard(const UserKeyboard&) = delete;
  UserKeyboard& operator=(const UserKeyboard&) = delete;

  // Presses (`down`) or releases the key with the evdev code `code`; returns once the compositor
  // has handled it, and has sent what it tells the other clients of it. Throws when wl_keys
  // ended.
  void Key(int code, bool down);

 private:
  pid_t pid_ = -1;
  int commands_ = -1;
  FILE* answers_ = nullptr;
};

}  // namespace kopino::desktop::wayland::testing

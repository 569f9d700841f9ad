// The in-memory notification area: which of our icons are shown, whether the desktop refuses
// new ones (as when the shell is not up yet), and the shell's restart, after which every
// living icon adds itself again.
#pragma once

#include <vector>

namespace kopino::desktop::memory {

class MemoryTrayIcon;

class MemoryTray {
 public:
  // While refusing, adding an icon throws TrayIconRefusedError (the Win32 side's retries are
  // over by then) and a restart of the shell brings no icon back.
  void RefuseIcons(bool refuse) { refusing_ = refuse; }
  // The shell restarts: every icon disappears, then each living one is added again.
  void ShellRestarts();

  // Our icons shown now, in the order they were added.
  const std::vector<MemoryTrayIcon*>& Icons() const { return shown_; }
  int AddAttempts() const { return add_attempts_; }

  // Machinery of the icons (not for tests).
  void Add(MemoryTrayIcon& icon);     // throws TrayIconRefusedError when refusing
  void Forget(MemoryTrayIcon& icon);  // the icon is destroyed: removed for good

 private:
  std::vector<MemoryTrayIcon*> living_;
  std::vector<MemoryTrayIcon*> shown_;
  bool refusing_ = false;
  int add_attempts_ = 0;
};

}  // namespace kopino::desktop::memory

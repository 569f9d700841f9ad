// What the Wayland desktop's tests share: waiting while GLib's main loop runs, a desktop whose
// clipboard and viewer chain are the Wayland ones (the rest in memory), and another program's
// copy (wl_clip_owner) run as a process of its own.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/linux/broadcast_viewer_chain.h"
#include "desktop/memory/memory_desktop.h"
#include "desktop/wayland/clipboard_wayland.h"
#include "desktop/wayland/connection_wayland.h"

namespace kopino::desktop::wayland::testing {

// Runs GLib's main loop until `done` holds; false after `seconds`, with `what` reported as
// the thing that did not happen.
bool RunUntil(const std::function<bool()>& done, const std::string& what, double seconds = 10);

// The in-memory desktop with the Wayland clipboard and the viewer chain that goes with it.
class WaylandClipboardDesktop final : public Desktop {
 public:
  WaylandClipboardDesktop();

  WaylandClipboard& clipboard() override { return clipboard_; }
  ViewerChain& viewer_chain() override { return chain_; }
  Hotkeys& hotkeys() override { return memory_.hotkeys(); }
  Keyboard& keyboard() override { return memory_.keyboard(); }
  MessageBoxes& message_boxes() override { return memory_.message_boxes(); }
  Shell& shell() override { return memory_.shell(); }
  Application& application() override { return memory_.application(); }
  std::unique_ptr<Window> NewWindow(const WindowSpec& spec, WindowMessages& messages) override {
    return memory_.NewWindow(spec, messages);
  }

 private:
  WaylandConnection connection_;
  WaylandClipboard clipboard_{connection_};
  memory::MemoryDesktop memory_;
  linux_desktop::BroadcastViewerChain chain_;
};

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

}  // namespace kopino::desktop::wayland::testing

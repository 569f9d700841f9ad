// The in-memory desktop: every desktop service Kopino uses, kept in memory and driven by the
// tests. It plays the user ("presses Ctrl+D", "releases Ctrl", "clicks another program"),
// the other programs ("copies a text", "holds the clipboard open", "holds a hotkey") and the
// desktop itself (notifies the clipboard's changes, hands the activation back).
//
// It keeps Windows' timing. Sent notifications (the clipboard's changes) are synchronous: one is
// handled, with whatever it causes, before the call that sent it returns, so they arrive inside
// clipboard writes and open boxes. Input is queued, as the thread's message queue holds it: a key
// goes to the window that has the focus when it is typed and a hotkey to its window, and the loop
// dispatches them after the handler in progress, to that window even if it has been hidden since.
// Notices the desktop posts (the application's deactivation when a hidden popup hands the
// activation back, the key-ups of a synthesized Ctrl+V) wait in the same queue. The queue is
// dispatched when the outermost event returns, inside an open message box (it runs its own loop),
// or at DeliverPosted / Application::Run when nothing is being handled. Every event handed to our
// handlers goes through the handler guard, so an escaping error shows the error box as in
// kopino.exe.
//
// The desktop must outlive its windows.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/handler_guard.h"
#include "tests/memory_desktop/memory_application.h"
#include "tests/memory_desktop/memory_clipboard.h"
#include "tests/memory_desktop/memory_clipboard_changes.h"
#include "tests/memory_desktop/memory_controls.h"
#include "tests/memory_desktop/memory_hotkeys.h"
#include "tests/memory_desktop/memory_keyboard.h"
#include "tests/memory_desktop/memory_message_boxes.h"
#include "tests/memory_desktop/memory_shell.h"
#include "tests/memory_desktop/memory_tray.h"
#include "tests/memory_desktop/memory_window.h"

namespace kopino::desktop::memory {

// Thrown (deliberately not a std::exception, so that no handler guard swallows it) when the
// code under test drives the desktop into something the real one would hang on, such as
// handlers that cause each other endlessly.
struct DesktopMisuse {
  std::string what;
};

class MemoryDesktop final : public Desktop {
 public:
  MemoryDesktop();
  ~MemoryDesktop() override;
  MemoryDesktop(const MemoryDesktop&) = delete;
  MemoryDesktop& operator=(const MemoryDesktop&) = delete;

  MemoryClipboard& clipboard() override { return clipboard_; }
  MemoryClipboardChanges& clipboard_changes() override { return clipboard_changes_; }
  MemoryHotkeys& hotkeys() override { return hotkeys_; }
  MemoryKeyboard& keyboard() override { return keyboard_; }
  MemoryMessageBoxes& message_boxes() override { return message_boxes_; }
  MemoryShell& shell() override { return shell_; }
  MemoryApplication& application() override { return application_; }
  MemoryTray& tray() { return tray_; }  // the notification area
  std::unique_ptr<Window> NewWindow(const WindowSpec& spec, WindowMessages& messages) override;

  // --- Windows and the foreground.

  // Our living windows, in order of creation.
  std::vector<MemoryWindow*> Windows() const;
  MemoryWindow* WindowOf(WindowHandle handle) const;
  // The window with this caption; throws std::out_of_range when there is none.
  MemoryWindow& WindowCaptioned(std::string_view caption) const;
  bool IsOurs(WindowHandle handle) const { return WindowOf(handle) != nullptr; }

  // Another program's window (say, the editor the user pastes into), in front at the start.
  WindowHandle OtherProgramWindow() const { return other_program_; }
  WindowHandle Foreground() const { return foreground_; }
  // Our window in front, or null when another program is.
  MemoryWindow* ActiveWindow() const;

  // --- The user.

  // Releases `key` with Ctrl held or not (both held as said from now on): a KeyUp queued to
  // our active window when it is visible; otherwise the key-up reaches the program in front.
  // True when our window got it.
  bool KeyUp(std::uint16_t key, bool ctrl);
  // The same, but only when `window` is the visible active window (false otherwise).
  bool KeyUp(const Window& window, std::uint16_t key, bool ctrl);
  // Presses Up or Down (the key-down) in our active window: its list box moves the selection
  // by one without wrapping (from none to entry 0) and raises Click when it moved. The key-up
  // is a separate KeyUp. True when our window got the key.
  bool UserPressesUpDown(std::uint16_t key);
  // The key-down of a key that types `character` (Space types a blank, with Ctrl held too) in
  // our active window: its list box gets KeyPress and, unless that takes the character, its
  // type-ahead selects the next entry (after the selected one, wrapping) that begins with the
  // character, letter case ignored, and raises Click. True when our window got the key.
  bool UserTypesCharacter(char character);
  // Clicks entry `index` of a list: activates its window, selects the entry, raises Click.
  void UserSelects(ListBox& list, int index);
  // Double-clicks entry `index`: as UserSelects, then DoubleClick.
  void UserDoubleClicks(ListBox& list, int index);
  // Clicks one of our windows, which becomes the active window.
  void UserActivates(const Window& window);
  // Clicks another program's window: when one of ours was active, the application loses the
  // foreground and its OnDeactivate runs.
  void ActivateOtherProgram();

  // Runs the queued notices now.
  void DeliverPosted();
  bool HasPosted() const { return !posted_.empty(); }

  // Runs one event handler of ours the way the event loop does: through the handler guard,
  // then, once the outermost event is done, the queued notices. Tests use it for events this
  // desktop has no hook for (a tray menu command, say).
  template <typename Handler>
  void Deliver(Handler&& handler) {
    Enter();
    struct Leave {
      MemoryDesktop& desktop;
      ~Leave() { desktop.Exit(); }
    } leave{*this};
    RunGuarded(message_boxes_, std::forward<Handler>(handler));
  }
  // Counts a desktop action that is not itself a handler of ours (the user's click), so that
  // deep re-entrancy is caught and queued notices wait for it.
  template <typename Action>
  void Nest(Action&& action) {
    Enter();
    struct Leave {
      MemoryDesktop& desktop;
      ~Leave() { desktop.Exit(); }
    } leave{*this};
    std::forward<Action>(action)();
  }
  // Queues a notice behind the event in progress.
  void Post(std::function<void()> notice) { posted_.push_back(std::move(notice)); }
  // Queues input for our window `to`, dispatched to it (through the handler guard) when the
  // loop gets to it, hidden or not; dropped if the window is gone by then.
  void QueueInput(WindowHandle to, std::function<void(MemoryWindow&)> input);

  // --- Machinery of the in-memory services (not for tests).

  WindowHandle NewHandle() { return next_handle_ += 0x10; }
  void Activate(MemoryWindow& window);
  void WindowHidden(MemoryWindow& window);
  void WindowDestroyed(MemoryWindow& window);

 private:
  static constexpr int kMaxNesting = 200;

  void Enter();
  void Exit();
  // Our active window when it is visible: the one that has the keyboard focus.
  MemoryWindow* FocusedWindow() const;

  MemoryShell shell_;
  MemoryApplication application_{*this};
  MemoryMessageBoxes message_boxes_{*this};
  MemoryClipboardChanges clipboard_changes_{*this};
  MemoryClipboard clipboard_{*this};
  MemoryHotkeys hotkeys_{*this};
  MemoryKeyboard keyboard_{*this};
  MemoryTray tray_;

  WindowHandle next_handle_ = 0x10000;
  WindowHandle other_program_ = kNoWindow;
  WindowHandle foreground_ = kNoWindow;
  std::vector<MemoryWindow*> windows_;
  std::map<WindowHandle, WindowHandle> in_front_before_;  // per window, at its activation
  std::deque<std::function<void()>> posted_;
  int nesting_ = 0;
};

}  // namespace kopino::desktop::memory

// Helpers of the Win32 desktop tests: message pumping, threads that stand in for other
// programs, synthesized input and a watcher that answers message boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "desktop/window.h"

namespace kopino::desktop::win32::testing {

// How long a wait may take, and how often it looks.
struct Patience {
  constexpr Patience(DWORD deadline_ms = 10000, DWORD interval_ms = 10)
      : deadline_ms(deadline_ms), interval_ms(interval_ms) {}
  DWORD deadline_ms;
  DWORD interval_ms;
};

// The one way the Win32 tests wait for something: looks at `done` at every interval, and
// dispatches this thread's messages meanwhile, until it holds or the deadline has passed. On
// time-out prints "FAILED: timed out after N ms: <what>" and returns false.
bool WaitFor(const std::function<bool()>& done, const char* what, Patience patience = {});

// Dispatches this thread's messages for `ms` milliseconds (a pause, never a wait for a result).
void PumpFor(DWORD ms);

// A function running on a thread of its own, joined on destruction.
class Thread {
 public:
  explicit Thread(std::function<void()> body);
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

 private:
  static DWORD WINAPI Start(void* self);
  std::function<void()> body_;
  HANDLE handle_;
};

// A visible window of an ordinary class on a thread of its own that pumps its messages: it
// stands in for another program. It can be frozen, to play a program that hangs.
class ForeignWindow {
 public:
  explicit ForeignWindow(const wchar_t* title = L"foreign");
  ~ForeignWindow();
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

  // Runs `work` on the window's thread and waits for it. Messages sent to this thread's
  // windows meanwhile are still delivered.
  void Run(const std::function<void()>& work);

  // Stops pumping messages until Thaw (or destruction); returns once the thread has stopped.
  void Freeze();
  void Thaw();

 private:
  void Body();

  HANDLE ready_;
  HANDLE frozen_;
  HANDLE thaw_;
  HWND hwnd_ = nullptr;
  std::optional<Thread> thread_;
};

INPUT KeyDown(WORD key, bool extended = false);
INPUT KeyUp(WORD key, bool extended = false);

// Sends `keys` with one SendInput call; the caller waits for their effect.
void Type(std::initializer_list<INPUT> keys);

// What a message box showed, as another program sees it.
struct SeenBox {
  std::wstring text;
  HICON icon = nullptr;  // null when the box shows no icon
  std::vector<int> buttons;
  int default_button = 0;
};

// Waits on a thread of its own for a visible message box with `caption`, records what it shows,
// optionally runs `while_open`, then presses `button`.
class BoxAnswerer {
 public:
  BoxAnswerer(std::wstring caption, int button, std::function<void()> while_open = {});
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  // The box seen, once the watcher has finished (nullopt when none showed up within 10 s).
  std::optional<SeenBox> Seen();

 private:
  void Watch();

  std::wstring caption_;
  int button_;
  std::function<void()> while_open_;
  std::optional<SeenBox> seen_;
  std::optional<Thread> thread_;
};

// Programs played from outside by a script (xdotool, xclip) report each stage they reach as a
// line on standard output; the script waits for the line, then acts. Their first stage is
// "started", said first thing in main(): a run without it never started.
void SayStage(const char* line);

// Prints "FAILED: <what>" when `ok` is false; returns ok.
bool Check(bool ok, const char* what);

// A WindowSpec with only a caption, everything else as the defaults.
WindowSpec NamedWindow(const char* caption);

// The text of a window (an edit control, a caption) as UTF-16.
std::wstring WindowText(HWND window);

}  // namespace kopino::desktop::win32::testing

/*
 * Runs the message loop and keeps the task-bar entry in step with the windows it owns.
 * HandleMessage turns system commands, activation and the timer into calls of Minimize, Restore,
 * ShowEntry and the close handler. The windows shown are not recorded but looked up by
 * ShownWindows whenever they are needed; only Minimize stores a list, for Restore to use. All of
 * it belongs on the thread that created the windows.
 */
#include "desktop/win32/application_win.h"

#include <algorithm>
#include <utility>

#include "desktop/handler_guard.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr wchar_t kClassName[] = L"KopinoApplication";
// kopino.exe's own icon (app/kopino.rc), shown on the task-bar entry.
constexpr wchar_t kIconName[] = L"KOPINO";
// Posted to the application's window when it was activated: the activation goes on to the
// window of ours that had it last.
constexpr UINT kPassActivation = WM_APP + 2;
// The timer of SettleEntryLater, and its delay: long enough for a paste of an ordinary text.
constexpr UINT_PTR kSettleEntryTimer = 1;
constexpr UINT kSettleEntryMs = 250;

void SetSharedIcon(HWND window, HINSTANCE instance, WPARAM which, int size_metric) {
  // The size is asked of the system, so the big and the small icon are each loaded at the size in
  // force.
  const int size = GetSystemMetrics(size_metric);
  // Shared: loaded once, never destroyed by us.
  if (HANDLE icon = LoadImageW(instance, kIconName, IMAGE_ICON, size, size, LR_SHARED)) {
    SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
}

}  // namespace

Win32Application::Win32Application(HINSTANCE instance) {
  // No size and no caption bar: shown, it covers nothing; its system menu gives the entry its
  // Restore, Minimize and Close.
  CreateOwnWindow({.window_class = kClassName,
                   .style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                   .left = GetSystemMetrics(SM_CXSCREEN) / 2,
                   .top = GetSystemMetrics(SM_CYSCREEN) / 2,
                   .instance = instance});
  SetSharedIcon(hwnd_, instance, ICON_BIG, SM_CXICON);
  SetSharedIcon(hwnd_, instance, ICON_SMALL, SM_CXSMICON);
}

Win32Application::~Win32Application() {
  // Destroying a window sends it messages, so it is done while this object's members still exist.
  DestroyOwnWindow();
}

LRESULT Win32Application::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself: 0xF022 must still be taken for
      // SC_MINIMIZE, 0xF020.
      switch (wparam & 0xFFF0) {
        case SC_MINIMIZE:
          Minimize();
          return 0;
        case SC_RESTORE:
          Restore();
          return 0;
      }
      break;  // SC_CLOSE becomes WM_CLOSE
    case WM_CLOSE:
      // Never destroyed by the default handling: the application decides what closes.
      if (on_close_request_) {
        if (boxes_) {
          RunGuarded(*boxes_, on_close_request_);
        } else {
          on_close_request_();
        }
      }
      return 0;
    case WM_ACTIVATE:
      // Posted, so that the activation in progress finishes before another window is activated.
      if (LOWORD(wparam) != WA_INACTIVE) PostMessageW(hwnd_, kPassActivation, 0, 0);
      return 0;
    case WM_TIMER:
      if (wparam != kSettleEntryTimer) break;
      // A Windows timer repeats until it is killed; this one is to fire once.
      KillTimer(hwnd_, kSettleEntryTimer);
      // Counted now and not when the timer was set: a window shown again in the meantime keeps the
      // entry.
      ShowEntry(!ShownWindows().empty());
      return 0;
    case kPassActivation:
      // The activation may have moved on while the message was queued; then it is left where it
      // is.
      if (GetActiveWindow() == hwnd_) {
        if (HWND window = ActiveWindow()) SetActiveWindow(window);
      }
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Win32Application::SetTitle(std::string_view title) {
  title_ = title;
  SetWindowTextW(hwnd_, WideFromUtf8(title).c_str());
}

// Finds visible windows of the calling thread whose direct owner is hwnd_. A window owned by one
// of those is not in the list.
std::vector<HWND> Win32Application::ShownWindows() const {
  struct Search {
    HWND owner;
    std::vector<HWND> found;
  } search{hwnd_, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM address) -> BOOL {
        auto* search = reinterpret_cast<Search*>(address);
        if (GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window)) {
          search->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void Win32Application::ShowEntry(bool shown) {
  if ((IsWindowVisible(hwnd_) != FALSE) == shown) return;
  ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
}

void Win32Application::WindowShowing(HWND window, bool shown) {
  if (shown) {
    ShowEntry(true);
    return;
  }
  const std::vector<HWND> windows = ShownWindows();
  // The window about to hide is still visible here and must not count: hiding A while A and B are
  // shown keeps the entry, hiding A alone removes it.
  ShowEntry(std::any_of(windows.begin(), windows.end(), [&](HWND w) { return w != window; }));
}

void Win32Application::SettleEntryLater() {
  // Setting a timer that is already running restarts it, so several calls in a row lead to one
  // check, 250 ms after the last.
  SetTimer(hwnd_, kSettleEntryTimer, kSettleEntryMs, nullptr);
}

void Win32Application::Minimize() {
  if (minimized_) return;
  minimized_ = true;
  // Taken before anything is hidden, since ShownWindows would no longer find the windows
  // afterwards.
  hidden_by_minimize_ = ShownWindows();
  ShowEntry(false);
  for (HWND window : hidden_by_minimize_) ShowWindow(window, SW_HIDE);
}

void Win32Application::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  const std::vector<HWND> windows = std::exchange(hidden_by_minimize_, {});
  for (HWND window : windows) {
    // A window may have been destroyed while it was hidden. The entry is shown inside the loop, so
    // it stays away if none is left.
    if (!IsWindow(window)) continue;
    ShowEntry(true);
    ShowWindow(window, SW_SHOWNA);
  }
  if (HWND window = ActiveWindow()) SetForegroundWindow(window);
}

HWND Win32Application::ActiveWindow() const {
  // GetLastActivePopup gives hwnd_ itself when no owned window was active last, and may give one
  // that is hidden by now; both fall through to the search.
  HWND last = GetLastActivePopup(hwnd_);
  if (last && last != hwnd_ && IsWindowVisible(last)) return last;
  const std::vector<HWND> windows = ShownWindows();
  return windows.empty() ? nullptr : windows.front();
}

void Win32Application::Run() {
  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; either ends the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Application::Terminate() {
  // Only asks for the end: Terminate returns at once, and Run ends when the loop gets to WM_QUIT.
  PostQuitMessage(0);
}

void Win32Application::NoteActivateApp(bool active, HWND receiver) {
  if (active) {
    active_ = true;
    return;
  }
  // With three windows, the first WM_ACTIVATEAPP clears active_ and posts the notice, and the
  // other two stop here.
  if (!active_) return;
  active_ = false;
  PostMessageW(receiver, kDeactivateNotice, 0, 0);
}

void Win32Application::RaiseDeactivate() {
  if (on_deactivate_) on_deactivate_();
}

}  // namespace kopino::desktop::win32

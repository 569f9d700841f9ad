// The thin core under Kopino's windows (https://learn.microsoft.com/windows/win32/winmsg/windows):
// one way to create a window, which raises an error with GetLastError's text when it fails, and
// one base for the windows of our own classes, whose single window procedure ties each window to
// its object and hands every message to that object's HandleMessage.
#pragma once

#include <windows.h>

#include <string>

namespace kopino::desktop::win32 {

// What CreateWindowExW takes, by name.
struct CreateArgs {
  const wchar_t* window_class = nullptr;
  const wchar_t* text = L"";
  DWORD style = 0;
  DWORD ex_style = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  HWND parent = nullptr;  // HWND_MESSAGE for a message-only window
  int id = 0;             // a child's control id
  HINSTANCE instance = nullptr;
  void* param = nullptr;  // the creation parameter WM_NCCREATE carries
};

// The system's text for an error code of GetLastError, without the final line break.
std::string SystemErrorText(DWORD code);

// Creates the window, or throws desktop::Error naming its class and GetLastError's text.
HWND CreateWindowOrThrow(const CreateArgs& args);

// A window of one of our own classes, owned by this object: created by CreateOwnWindow, destroyed
// with the object (or before, by its parent: then hwnd() becomes null).
class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  WindowBase() = default;
  virtual ~WindowBase();

  // Registers `args.window_class` with the shared procedure and `background` (none: the window
  // paints all of itself) on first use, and creates the window tied to this object: from
  // WM_NCCREATE on, HandleMessage receives its messages. Throws as CreateWindowOrThrow.
  void CreateOwnWindow(CreateArgs args, HBRUSH background = nullptr);
  // Unties the window, so that no message reaches this object any more, and destroys it.
  void DestroyOwnWindow();

  // A message to the window; DefWindowProcW unless overridden.
  virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  HWND hwnd_ = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
};

}  // namespace kopino::desktop::win32

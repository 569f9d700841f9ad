// A standard control whose messages pass through a handler of ours first
// (https://learn.microsoft.com/windows/win32/winmsg/about-window-procedures#window-procedure-subclassing).
// The control's window procedure is replaced with SetWindowLongPtrW rather than comctl32's
// SetWindowSubclass: importing the common controls library would load it at every start-up,
// although only the Option dialog needs it.
#pragma once

#include <windows.h>

#include <functional>

namespace kopino::desktop::win32 {

class Subclass {
 public:
  // Sees each message of the control and returns its result; CallOriginal runs the control's
  // own handling.
  using Handler = std::function<LRESULT(UINT message, WPARAM wparam, LPARAM lparam)>;

  Subclass(HWND control, Handler handler);
  // Gives the control its own procedure back, if it still exists.
  ~Subclass();
  Subclass(const Subclass&) = delete;
  Subclass& operator=(const Subclass&) = delete;

  LRESULT CallOriginal(UINT message, WPARAM wparam, LPARAM lparam) const {
    return CallWindowProcW(original_, control_, message, wparam, lparam);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Release();

  HWND control_;
  Handler handler_;
  WNDPROC original_;
};

}  // namespace kopino::desktop::win32

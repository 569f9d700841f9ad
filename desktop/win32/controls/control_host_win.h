// What the controls of one window share: the window's font and DPI, control ids, the routing
// of WM_COMMAND and WM_NOTIFY from their containers back to the control that sent them, the
// window's handling of key-ups, and the handler guard every callback runs through.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/services.h"
#include "desktop/types.h"

namespace kopino::desktop::win32 {

class Win32Container;

class ControlHost {
 public:
  using CommandSink = std::function<void(WORD code)>;
  using NotifySink = std::function<LRESULT(const NMHDR& header)>;
  // The window's own handling of a WM_KEYUP or WM_SYSKEYUP (wParam, lParam).
  using KeyUpSink = std::function<void(WPARAM key, LPARAM flags)>;

  ControlHost(HINSTANCE instance, HFONT font, UINT dpi, MessageBoxes& boxes, KeyUpSink key_up)
      : instance_(instance), font_(font), dpi_(dpi), boxes_(boxes), key_up_(std::move(key_up)) {}

  HINSTANCE instance() const { return instance_; }
  HFONT font() const { return font_; }
  UINT dpi() const { return dpi_; }

  // A child window of `parent` at its 96-dpi bounds scaled, in the window's font.
  HWND CreateChild(const Win32Container& parent, const wchar_t* window_class,
                   const std::wstring& text, DWORD style, DWORD ex_style, const Bounds& bounds);
  RECT Scaled(const Bounds& bounds) const;

  void OnCommand(HWND control, CommandSink sink) { commands_[control] = std::move(sink); }
  void OnNotify(HWND control, NotifySink sink) { notifies_[control] = std::move(sink); }

  // Keeps `control` at its 96-dpi bounds and in the window's font when the DPI changes.
  // CreateChild does this for the controls it makes.
  void Track(HWND control, const Bounds& bounds) { placed_.push_back({control, bounds}); }
  // Runs after the tracked controls have been placed again at a new DPI.
  void OnRescale(std::function<void()> rescale) { rescales_.push_back(std::move(rescale)); }
  // A new DPI and the window's font made for it: every tracked control is placed and fonted
  // again, then the rescale callbacks run.
  void Rescale(UINT dpi, HFONT font);

  // Hands a container's WM_COMMAND or WM_NOTIFY to its control; false when none is ours.
  bool Route(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

  // A key released in one of the controls, handed to the window as its own.
  void KeyUp(WPARAM key, LPARAM flags) const {
    if (key_up_) key_up_(key, flags);
  }

  // Runs a callback as the event loop runs a handler (nothing when it is empty).
  void Guarded(const std::function<void()>& callback);

 private:
  HINSTANCE instance_;
  HFONT font_;
  UINT dpi_;
  MessageBoxes& boxes_;
  KeyUpSink key_up_;
  int next_id_ = 1000;  // clear of IDOK and IDCANCEL
  std::unordered_map<HWND, CommandSink> commands_;
  std::unordered_map<HWND, NotifySink> notifies_;
  struct Placed {
    HWND control;
    Bounds bounds;
  };
  std::vector<Placed> placed_;
  std::vector<std::function<void()>> rescales_;
};

}  // namespace kopino::desktop::win32

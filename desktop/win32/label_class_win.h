// What the popup's label and the dialog's labels share: their colours and a window class of
// their own, registered once per class name.
#pragma once

#include <windows.h>

#include "desktop/types.h"

namespace kopino::desktop::win32 {

inline COLORREF ToColorref(const Color& color) {
  return RGB(color.red, color.green, color.blue);
}

inline void RegisterLabelClass(HINSTANCE instance, const wchar_t* class_name, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, class_name, &existing)) return;
  WNDCLASSEXW label{};
  label.cbSize = sizeof label;
  label.lpfnWndProc = procedure;
  label.hInstance = instance;
  label.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  label.lpszClassName = class_name;
  RegisterClassExW(&label);
}

}  // namespace kopino::desktop::win32

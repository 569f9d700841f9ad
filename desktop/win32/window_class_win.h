// Kopino's own window classes: each is registered the first time a window of it is made.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32 {

// Registers `class_name` with `procedure`, the arrow cursor and `background` (none: the window
// paints all of itself), unless it is registered already.
inline void RegisterClassOnce(HINSTANCE instance, const wchar_t* class_name, WNDPROC procedure,
                              HBRUSH background = nullptr) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, class_name, &existing)) return;
  WNDCLASSEXW window{};
  window.cbSize = sizeof window;
  window.lpfnWndProc = procedure;
  window.hInstance = instance;
  window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window.hbrBackground = background;
  window.lpszClassName = class_name;
  RegisterClassExW(&window);
}

}  // namespace kopino::desktop::win32

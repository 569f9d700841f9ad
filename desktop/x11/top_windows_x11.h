// What the server and the window manager say about other programs' top-level windows, asked on
// GTK's connection.
#pragma once

#include <optional>
#include <string>

namespace kopino::desktop::x11 {

// The window the window manager calls active (_NET_ACTIVE_WINDOW), 0 when it says none.
unsigned long ActiveXWindow();

// Whether `window` still exists and is on the screen (mapped, as are its ancestors): a closed
// or minimised window is not.
bool OnScreen(unsigned long window);

// The two parts of a window's WM_CLASS: the instance's name and the class's.
struct WindowClass {
  std::string instance;
  std::string name;
};
std::optional<WindowClass> ClassOf(unsigned long window);

}  // namespace kopino::desktop::x11

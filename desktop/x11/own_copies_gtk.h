// Copies made in Kopino's own windows (Ctrl+C in the Option dialog's fields). GTK owns the
// clipboard then, on its own connection, which answers only while GTK's loop runs: asking it
// over X from inside a handler would wait for an answer that cannot come. GTK hands its own
// copy over inside the process instead.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace kopino::desktop::x11 {

// Whether `window` is one of GTK's own windows in this process.
bool IsOwnGtkWindow(::Window window);

// The text GTK holds on the clipboard, nothing when it holds none.
std::optional<std::string> OwnGtkCopy();

}  // namespace kopino::desktop::x11

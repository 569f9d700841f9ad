// The session's clipboard manager keeps a text whose owner ends, as the freedesktop
// ClipboardManager protocol has it: the owner, at its end, asks the manager (the owner of the
// CLIPBOARD_MANAGER selection) to convert SAVE_TARGETS; the manager fetches the text from it
// meanwhile and answers when it has saved it, and takes the CLIPBOARD once the owner is gone.
// GTK programs do this at their end; Kopino does it too, so that what it put on the clipboard
// stays there after it, as it does on Windows.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <vector>

namespace kopino::desktop::x11 {

// How long the manager may stay silent (no request, no piece fetched) before we end without
// its answer, and how long the whole hand-off may take.
inline constexpr std::chrono::milliseconds kManagerPatience{2000};
inline constexpr std::chrono::milliseconds kManagerLimit{10000};

// Asks the manager to save `targets` of the selection that `self` owns, handing every event
// meanwhile to `handle` (which serves the manager's requests). Returns at once, false, when no
// manager runs; otherwise true once the manager has saved, false when it refused or gave no
// answer in time.
bool HandToClipboardManager(Display* display, ::Window self, const std::vector<Atom>& targets,
                            const std::function<void(XEvent&)>& handle,
                            std::chrono::milliseconds patience = kManagerPatience,
                            std::chrono::milliseconds limit = kManagerLimit);

}  // namespace kopino::desktop::x11

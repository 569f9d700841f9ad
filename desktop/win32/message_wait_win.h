// Waiting on the user-interface thread without freezing the program.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32 {

// Waits `milliseconds` while answering the messages sent to this thread's windows (clipboard
// notifications, other programs' requests) and painting them. Posted messages and input stay
// queued for the event loop, so no handler of ours runs before start-up has finished.
void WaitAnsweringMessages(DWORD milliseconds);

}  // namespace kopino::desktop::win32

// SIGTERM and SIGINT (the session ending, or Ctrl+C in a terminal) as a pipe: the handler only
// writes a byte into it. The main loop watches the pipe, and so does every wait of ours that
// does not run the main loop (a clipboard read), so that the end is noticed at once.
#pragma once

namespace kopino::desktop::linux_desktop {

// The pipe's reading end. The first call installs the handlers, for the rest of the process.
int EndSignalPipe();

// A signal has arrived that TakeEndSignals has not taken yet.
bool EndSignalArrived();

// Empties the pipe: the signals so far are being handled.
void TakeEndSignals();

}  // namespace kopino::desktop::linux_desktop

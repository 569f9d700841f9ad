#include "desktop/win32/message_wait_win.h"

namespace kopino::desktop::win32 {

void WaitAnsweringMessages(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (DWORD waited = 0; waited < milliseconds; waited = GetTickCount() - start) {
    MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds - waited, QS_SENDMESSAGE | QS_PAINT, 0);
    // Peeking delivers the messages sent to us; only the paint messages are taken off.
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
  }
}

}  // namespace kopino::desktop::win32

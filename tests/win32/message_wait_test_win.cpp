// Waiting on the user-interface thread: what other threads and programs send to our windows is
// answered during the wait; what is posted stays queued for the event loop.
#include <gtest/gtest.h>

#include "desktop/win32/message_wait_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::desktop::win32 {
namespace {

constexpr UINT kPing = WM_APP + 1;

LRESULT CALLBACK CountPings(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kPing) return DefWindowProcW(hwnd, message, wparam, lparam);
  ++*reinterpret_cast<int*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return 1;
}

TEST(WaitAnsweringMessages, AnswersWhatIsSentAndLeavesWhatIsPosted) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = CountPings;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"KopinoWaitTest";
  RegisterClassW(&window_class);
  HWND window = CreateWindowExW(0, L"KopinoWaitTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                window_class.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  int pings = 0;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&pings));
  PostMessageW(window, kPing, 0, 0);

  HANDLE sending = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  DWORD_PTR answer = 0;
  {
    // Another thread sends, as another program's viewer passing a notification on does; the
    // send gives up after a while rather than hang the test.
    testing::Thread sender([&] {
      SetEvent(sending);
      SendMessageTimeoutW(window, kPing, 0, 0, SMTO_NORMAL, 5000, &answer);
    });
    WaitForSingleObject(sending, INFINITE);
    WaitAnsweringMessages(1000);
    EXPECT_EQ(pings, 1) << "the sent message is answered during the wait, the posted one not";
  }
  EXPECT_EQ(answer, 1u);
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, window, kPing, kPing, PM_REMOVE)) << "still queued";
  CloseHandle(sending);
  DestroyWindow(window);
}

}  // namespace
}  // namespace kopino::desktop::win32

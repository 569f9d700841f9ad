/*
 * Keeps a test's windows responsive while it waits, and plays the other programs they deal with.
 * WaitFor and PumpFor spend their time in DispatchFor, in short slices. ForeignWindow and
 * BoxAnswerer each run their work on a Thread, whose destructor joins it. There are no locks: what
 * such a thread writes is read only after an event it has set or after the join, so that order
 * must be kept.
 */
#include "tests/win32/test_support_win.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace kopino::desktop::win32::testing {

namespace {

void DispatchFor(DWORD ms) {
  // Returns early when a message arrives. It wakes for new input only, so the loop below has to
  // empty the queue each time.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

void PumpFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
    DispatchFor(static_cast<DWORD>(std::min<ULONGLONG>(end - now, 10)));
  }
}

bool WaitFor(const std::function<bool()>& done, const char* what, Patience patience) {
  const ULONGLONG deadline = GetTickCount64() + patience.deadline_ms;
  while (!done()) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      // The condition may have come true since the look above, so it gets a last one before the
      // wait counts as failed.
      if (done()) return true;
      std::printf("FAILED: timed out after %lu ms: %s\n", patience.deadline_ms, what);
      std::fflush(stdout);
      return false;
    }
    // The slice is cut to the time left: with the defaults, 9,995 ms into the wait it is 5 ms, not
    // 10.
    DispatchFor(static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, patience.interval_ms)));
  }
  return true;
}

void SayStage(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

bool Check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    std::fflush(stdout);
  }
  return ok;
}

// body_ is declared before handle_ and so is filled first; the new thread may call it before
// CreateThread returns.
Thread::Thread(std::function<void()> body)
    : body_(std::move(body)), handle_(CreateThread(nullptr, 0, Start, this, 0, nullptr)) {
  if (!handle_) throw std::runtime_error("CreateThread failed");
}

Thread::~Thread() {
  // This wait dispatches nothing, so the body must be able to end without an answer from the
  // destroying thread's windows.
  WaitForSingleObject(handle_, INFINITE);
  CloseHandle(handle_);
}

DWORD WINAPI Thread::Start(void* self) {
  static_cast<Thread*>(self)->body_();
  return 0;
}

namespace {

constexpr wchar_t kForeignClass[] = L"KopinoTestForeign";
constexpr UINT kRunMessage = WM_APP + 10;
constexpr UINT kFreezeMessage = WM_APP + 11;

LRESULT CALLBACK ForeignProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kRunMessage) {
    (*reinterpret_cast<const std::function<void()>*>(lparam))();
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

ForeignWindow::ForeignWindow(const wchar_t* title)
    : ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      frozen_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      thaw_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  WNDCLASSEXW foreign{};
  foreign.cbSize = sizeof foreign;
  foreign.lpfnWndProc = ForeignProcedure;
  foreign.hInstance = GetModuleHandleW(nullptr);
  foreign.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  foreign.lpszClassName = kForeignClass;
  RegisterClassExW(&foreign);  // fails harmlessly when already registered
  // The window is created on the thread that runs Body, because its messages go to the queue of
  // the thread that created it. Capturing the bare title pointer is enough, as the constructor
  // waits until the window has been made.
  thread_.emplace([this, title] {
    hwnd_ = CreateWindowExW(0, kForeignClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300,
                            200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetEvent(ready_);
    Body();
  });
  WaitForSingleObject(ready_, INFINITE);
}

void ForeignWindow::Body() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Handled in the loop rather than in the window procedure: while the thread waits here it
    // reads no messages, so whatever is sent to the window goes unanswered.
    if (message.message == kFreezeMessage) {
      SetEvent(frozen_);
      WaitForSingleObject(thaw_, INFINITE);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

ForeignWindow::~ForeignWindow() {
  // A frozen thread would never read the WM_CLOSE, and the join would not end. Closing destroys
  // the window, WM_DESTROY posts the quit message, and that ends Body. The events are closed after
  // the join because the thread uses them.
  Thaw();
  PostMessageW(hwnd_, WM_CLOSE, 0, 0);
  thread_.reset();
  CloseHandle(ready_);
  CloseHandle(frozen_);
  CloseHandle(thaw_);
}

void ForeignWindow::Run(const std::function<void()>& work) {
  // The send returns only after the work has run, so passing a pointer to the caller's function is
  // enough. On a frozen window it would block until Thaw.
  SendMessageW(hwnd_, kRunMessage, 0, reinterpret_cast<LPARAM>(&work));
}

void ForeignWindow::Freeze() {
  // thaw_ stays set after a Thaw; left so, the thread would pass straight through its wait.
  ResetEvent(thaw_);
  PostMessageW(hwnd_, kFreezeMessage, 0, 0);
  WaitForSingleObject(frozen_, INFINITE);
}

void ForeignWindow::Thaw() {
  SetEvent(thaw_);
}

INPUT KeyDown(WORD key, bool extended) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
  return input;
}

INPUT KeyUp(WORD key, bool extended) {
  INPUT input = KeyDown(key, extended);
  input.ki.dwFlags |= KEYEVENTF_KEYUP;
  return input;
}

void Type(std::initializer_list<INPUT> keys) {
  std::vector<INPUT> inputs(keys);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

BoxAnswerer::BoxAnswerer(std::wstring caption, int button, std::function<void()> while_open)
    : caption_(std::move(caption)), button_(button), while_open_(std::move(while_open)) {
  thread_.emplace([this] { Watch(); });
}

BoxAnswerer::~BoxAnswerer() {
  thread_.reset();
}

std::optional<SeenBox> BoxAnswerer::Seen() {
  // Joining first makes seen_ final. A later call finds no thread and returns the same record.
  thread_.reset();
  return seen_;
}

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

BOOL CALLBACK CollectControl(HWND control, LPARAM seen_box) {
  auto& seen = *reinterpret_cast<SeenBox*>(seen_box);
  if (!IsWindowVisible(control)) return TRUE;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
  const std::wstring kind = ClassOf(control);
  if (_wcsicmp(kind.c_str(), L"Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      seen.icon = reinterpret_cast<HICON>(SendMessageW(control, STM_GETICON, 0, 0));
    } else {
      // Several text controls are joined in enumeration order, with nothing between them.
      seen.text += WindowText(control);
    }
  } else if (_wcsicmp(kind.c_str(), L"Button") == 0) {
    const int id = GetDlgCtrlID(control);
    seen.buttons.push_back(id);
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) seen.default_button = id;
  }
  return TRUE;
}

}  // namespace

void BoxAnswerer::Watch() {
  HWND box = nullptr;
  const auto visible = [&] {
    box = FindWindowW(L"#32770", caption_.c_str());
    return box && IsWindowVisible(box);
  };
  if (!WaitFor(visible, "a message box to answer", {10000, 20})) return;
  SeenBox seen;
  EnumChildWindows(box, CollectControl, reinterpret_cast<LPARAM>(&seen));
  // Stored before while_open runs and before the click, so the record shows the box as it first
  // appeared.
  seen_ = seen;
  if (while_open_) while_open_();
  PostMessageW(GetDlgItem(box, button_), BM_CLICK, 0, 0);
}

WindowSpec NamedWindow(const char* caption) {
  WindowSpec spec;
  spec.caption = caption;
  return spec;
}

std::wstring WindowText(HWND window) {
  // One more for the terminator: a text of 5 units gets a buffer of 6, GetWindowTextW returns 5,
  // and the resize drops the extra one.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace kopino::desktop::win32::testing

/*
 * Creates windows and ties each to its C++ object through the window's user data. CreateOwnWindow
 * passes the object as the creation parameter, Procedure stores it on WM_NCCREATE, and later
 * messages go to that object's HandleMessage. Either side may end first: DestroyOwnWindow cuts the
 * tie before destroying the window, and WM_NCDESTROY cuts it when the system destroys the window.
 */
#include "desktop/win32/window_base_win.h"

#include "desktop/errors.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

// Registers `class_name` with the shared procedure, the arrow cursor and `background`, unless it
// is registered already.
void RegisterClassOnce(HINSTANCE instance, const wchar_t* class_name, WNDPROC procedure,
                       HBRUSH background) {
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

}  // namespace

std::string SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores the address of its own buffer in `text`, hence the
  // cast, and LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 as they
  // are, since no arguments are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide(text, length);
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' ')) {
    wide.pop_back();
  }
  // A code the system has no text for still gives something readable, such as "error 12345".
  return wide.empty() ? "error " + std::to_string(code) : Utf8FromWide(wide);
}

HWND CreateWindowOrThrow(const CreateArgs& args) {
  const HWND hwnd = CreateWindowExW(args.ex_style, args.window_class, args.text, args.style,
                                    args.left, args.top, args.width, args.height, args.parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                                    args.instance, args.param);
  if (!hwnd) {
    // Read before the message is built, since the calls made for that could overwrite the thread's
    // last error.
    const DWORD code = GetLastError();
    throw Error("CreateWindowExW failed for " + Utf8FromWide(args.window_class) + ": " +
                SystemErrorText(code));
  }
  return hwnd;
}

WindowBase::~WindowBase() {
  // The derived part is already gone here; a derived class that needs its window's messages during
  // teardown calls DestroyOwnWindow in its own destructor, and this call then does nothing.
  DestroyOwnWindow();
}

void WindowBase::CreateOwnWindow(CreateArgs args, HBRUSH background) {
  RegisterClassOnce(args.instance, args.window_class, Procedure, background);
  // Replaces any `param` the caller set: Procedure relies on finding a WindowBase there.
  args.param = this;
  CreateWindowOrThrow(args);  // hwnd_ is set on WM_NCCREATE
}

void WindowBase::DestroyOwnWindow() {
  if (!hwnd_) return;
  const HWND hwnd = hwnd_;
  // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns; with the tie cut, they get
  // the default handling instead of reaching an object being torn down.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  DestroyWindow(hwnd);
}

LRESULT WindowBase::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK WindowBase::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<WindowBase*>(reinterpret_cast<const CREATESTRUCTW*>(lparam)->lpCreateParams);
    // Set before CreateWindowExW returns, so that HandleMessage can already use hwnd_ during
    // WM_CREATE.
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages before WM_NCCREATE, such as WM_GETMINMAXINFO, and those after the tie is cut find no
  // object.
  if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
  const LRESULT result = self->HandleMessage(message, wparam, lparam);
  // HandleMessage has seen this last message with hwnd_ still valid. The object is used once more
  // below, so HandleMessage must not delete it on WM_NCDESTROY.
  if (message == WM_NCDESTROY) {
    // Destroyed with its parent window: the object outlives it.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace kopino::desktop::win32

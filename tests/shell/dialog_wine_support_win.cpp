#include "tests/shell/dialog_wine_support_win.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "desktop/win32/dpi_win.h"
#include "tests/win32/test_support_win.h"

namespace kopino::shell::wine {

using desktop::win32::ScaleToDpi;

namespace {

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Mouse(DWORD flags, POINT screen = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // Rounded up, so that scaling back to pixels lands on the pixel itself.
    const LONG width = GetSystemMetrics(SM_CXSCREEN);
    const LONG height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (screen.x * 65536 + width - 1) / width;
    input.mi.dy = (screen.y * 65536 + height - 1) / height;
  }
  return input;
}

INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

}  // namespace

bool PointerMoverPresent() {
  return GetFileAttributesW(kPointerMover) != INVALID_FILE_ATTRIBUTES;
}

// Under Wine the X pointer stays where it was when a move is only sent as input (SetCursorPos
// does not move it either): X events then report it, and Wine moves the cursor back there,
// also between a move and the buttons that follow. So the pointer is moved on the X display
// itself, by xdotool (Wine starts it as a Unix program), and Wine's cursor follows it.
void MoveMouse(POINT screen) {
  auto there = [&] {
    POINT at{};
    return GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
  };
  // Its start cannot be awaited: a mover started for nothing could still move the pointer back
  // here after the next move.
  if (there()) return;
  std::wstring command = std::wstring(kPointerMover) + L" mousemove " + std::to_wstring(screen.x) +
                         L" " + std::to_wstring(screen.y);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Wine hands out no real handles for a Unix process: closing the values it leaves would
  // close handles of ours (once, this program's standard output). They are left alone.
  CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                 nullptr, &startup, &process);
  WaitFor(there, "the pointer at its place");
  // GetCursorPos may have read the X pointer while Wine's own cursor, which the buttons take
  // their place from, still waits for the X event: the move is sent to it as well.
  Send({Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen)});
}

namespace {

void Buttons(POINT screen, int clicks) {
  MoveMouse(screen);
  std::vector<INPUT> inputs;
  for (int i = 0; i < clicks; ++i) {
    inputs.push_back(Mouse(MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(Mouse(MOUSEEVENTF_LEFTUP));
  }
  Send(std::move(inputs));
}

}  // namespace

void Click(POINT screen) {
  // Two clicks on one spot within the double-click time would be a double click.
  static POINT last{-1, -1};
  static ULONGLONG last_time = 0;
  const ULONGLONG ready = last_time + GetDoubleClickTime() + 50;
  const ULONGLONG now = GetTickCount64();
  if (std::abs(screen.x - last.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
      std::abs(screen.y - last.y) <= GetSystemMetrics(SM_CYDOUBLECLK) && now < ready) {
    PumpFor(static_cast<DWORD>(ready - now));
  }
  Buttons(screen, 1);
  last = screen;
  last_time = GetTickCount64();
}

void DoubleClick(POINT screen) {
  Buttons(screen, 2);
}

void Press(WORD key) {
  Send({Key(key, false), Key(key, true)});
}

void PressShifted(WORD key) {
  Send({Key(VK_SHIFT, false), Key(key, false), Key(key, true), Key(VK_SHIFT, true)});
}

void TypeDigits(std::string_view digits) {
  std::vector<INPUT> inputs;
  for (const char digit : digits) {
    inputs.push_back(Key(static_cast<WORD>(digit), false));
    inputs.push_back(Key(static_cast<WORD>(digit), true));
  }
  Send(std::move(inputs));
}

namespace {

constexpr WORD kSyncMarker = VK_F24;
int marker_releases = 0;

// Counts the marker key's releases as this thread takes them in. (Its toggle state cannot tell:
// Wine keeps it per desktop, so a run that ends on an odd count of presses misleads the next.)
LRESULT CALLBACK CountMarker(int code, WPARAM key, LPARAM flags) {
  const bool released = (static_cast<unsigned long long>(flags) & 0x80000000ULL) != 0;
  if (code == HC_ACTION && key == kSyncMarker && released) ++marker_releases;
  return CallNextHookEx(nullptr, code, key, flags);
}

}  // namespace

bool Sync() {
  static const HHOOK hook =
      SetWindowsHookExW(WH_KEYBOARD, CountMarker, nullptr, GetCurrentThreadId());
  if (!hook) return false;
  const int before = marker_releases;
  Press(kSyncMarker);
  return WaitFor([&] { return marker_releases > before; }, "the marker key's release");
}

namespace {

std::string mouse_trail;

LRESULT CALLBACK RecordMouse(int code, WPARAM message, LPARAM info) {
  if (code == HC_ACTION && message != WM_MOUSEMOVE) {
    const auto& mouse = *reinterpret_cast<const MOUSEHOOKSTRUCT*>(info);
    std::ostringstream line;
    line << "[0x" << std::hex << message << std::dec << " " << mouse.pt.x << "," << mouse.pt.y
         << "] ";
    mouse_trail =
        (mouse_trail + line.str()).substr(mouse_trail.size() > 400 ? mouse_trail.size() - 400 : 0);
  }
  return CallNextHookEx(nullptr, code, message, info);
}

}  // namespace

std::string MouseTrail() {
  static const HHOOK hook = SetWindowsHookExW(WH_MOUSE, RecordMouse, nullptr, GetCurrentThreadId());
  return hook ? mouse_trail : std::string("(not recorded)");
}

namespace {

std::vector<HWND> left_windows;

LRESULT CALLBACK RecordLeave(int code, WPARAM removal, LPARAM message_address) {
  const auto& message = *reinterpret_cast<const MSG*>(message_address);
  if (code == HC_ACTION && removal == PM_REMOVE && message.message == WM_MOUSELEAVE) {
    left_windows.push_back(message.hwnd);
  }
  return CallNextHookEx(nullptr, code, removal, message_address);
}

}  // namespace

int PointerLeaves(HWND window) {
  static const HHOOK hook =
      SetWindowsHookExW(WH_GETMESSAGE, RecordLeave, nullptr, GetCurrentThreadId());
  if (!hook) return -1;
  return static_cast<int>(std::count(left_windows.begin(), left_windows.end(), window));
}

POINT Centre(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT ClientToScreenPoint(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::vector<HWND> ChildrenOf(HWND parent, const wchar_t* window_class) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (_wcsicmp(ClassOf(child).c_str(), window_class) == 0) children.push_back(child);
  }
  return children;
}

HWND ChildAt(HWND parent, const wchar_t* window_class, const desktop::Bounds& bounds, UINT dpi) {
  for (HWND child : ChildrenOf(parent, window_class)) {
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    if (rect.left == ScaleToDpi(bounds.left, dpi) && rect.top == ScaleToDpi(bounds.top, dpi)) {
      return child;
    }
  }
  return nullptr;
}

SeenColour ScreenShows(HWND window, COLORREF color, int min_run) {
  RECT rect{};
  GetClientRect(window, &rect);
  const int width = rect.right;
  const int height = rect.bottom;
  SeenColour seen;
  if (width <= 0 || height <= 0) return seen;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // What the window has painted; a pending paint is done first.
  UpdateWindow(window);
  HDC source = GetDC(window);
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const DWORD*>(bits);
  // DIB pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
  const DWORD wanted = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
  for (int y = 0; y < height; ++y) {
    int run = 0;

    for (int x = 0; x < width; ++x) {
      if ((pixels[y * width + x] & 0xFFFFFF) == wanted) {
        seen.any = true;
        if (++run >= min_run) seen.line = true;
      } else {
        run = 0;
      }
    }
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, source);
  return seen;
}

BoxSweeper::BoxSweeper()
    : stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      thread_(CreateThread(nullptr, 0, Start, this, 0, nullptr)) {}

BoxSweeper::~BoxSweeper() {
  SetEvent(stop_);
  // A box still open may need this thread to answer the sweeper's WM_GETTEXT.
  WaitFor([this] { return WaitForSingleObject(thread_, 0) == WAIT_OBJECT_0; }, "the thread's end",
          INFINITE);
  CloseHandle(thread_);
  CloseHandle(stop_);
}

std::vector<SeenBox> BoxSweeper::Seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

DWORD WINAPI BoxSweeper::Start(void* self) {
  static_cast<BoxSweeper*>(self)->Watch();
  return 0;
}

namespace {

struct BoxSearch {
  DWORD process;
  HWND found = nullptr;
};

BOOL CALLBACK FindOurBox(HWND window, LPARAM search_param) {
  auto& search = *reinterpret_cast<BoxSearch*>(search_param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search.process && IsWindowVisible(window) && ClassOf(window) == L"#32770") {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectBoxControl(HWND control, LPARAM box_param) {
  auto& box = *reinterpret_cast<SeenBox*>(box_param);
  if (!IsWindowVisible(control)) return TRUE;
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
  const std::wstring kind = ClassOf(control);
  if (_wcsicmp(kind.c_str(), L"Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      box.icon = SendMessageW(control, STM_GETICON, 0, 0) != 0;
    } else {
      box.text += TextOf(control);
    }
  } else if (_wcsicmp(kind.c_str(), L"Button") == 0) {
    box.buttons.push_back(GetDlgCtrlID(control));
  }
  return TRUE;
}

}  // namespace

void BoxSweeper::Watch() {
  while (WaitForSingleObject(stop_, 20) == WAIT_TIMEOUT) {
    BoxSearch search{GetCurrentProcessId()};
    EnumWindows(FindOurBox, reinterpret_cast<LPARAM>(&search));
    if (!search.found) continue;
    {
      std::lock_guard lock(mutex_);
      if (std::find(answered_.begin(), answered_.end(), search.found) != answered_.end()) continue;
    }
    SeenBox box;
    box.caption = TextOf(search.found);
    GetWindowRect(search.found, &box.place);
    EnumChildWindows(search.found, CollectBoxControl, reinterpret_cast<LPARAM>(&box));
    const int button = box.buttons.size() == 1 ? box.buttons.front() : IDOK;
    {
      std::lock_guard lock(mutex_);
      seen_.push_back(box);
      answered_.push_back(search.found);
    }
    PostMessageW(GetDlgItem(search.found, button), BM_CLICK, 0, 0);
  }
}

std::optional<std::string> IniValue(const std::string& path, std::string_view section,
                                    std::string_view key) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string line;
  bool in_section = false;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') {
      in_section = line == "[" + std::string(section) + "]";
      continue;
    }
    if (in_section && line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
        line[key.size()] == '=') {
      return line.substr(key.size() + 1);
    }
  }
  return std::nullopt;
}

}  // namespace kopino::shell::wine

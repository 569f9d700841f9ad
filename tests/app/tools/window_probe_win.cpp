// Looks at a running kopino.exe from outside, for the end-to-end test:
//   window_probe windows   one line per top-level window of Kopino's classes:
//                          "<class> <visible 0|1> <title>"
//   window_probe menu      the open popup menu's rectangle "left top right bottom", or exit 1
//   window_probe tabs      the number of pages of the "Option" window
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring TitleOf(HWND window) {
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  return title;
}

BOOL CALLBACK PrintKopinoWindow(HWND window, LPARAM) {
  const std::wstring name = ClassOf(window);
  if (name.rfind(L"Kopino", 0) == 0) {
    std::printf("%s %d %s\n", Utf8(name).c_str(), IsWindowVisible(window) ? 1 : 0,
                Utf8(TitleOf(window)).c_str());
  }
  return TRUE;
}

int Menu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return 1;
  RECT rect;
  GetWindowRect(menu, &rect);
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

// Only the count: a tab's caption cannot be read from another process (TCM_GETITEM takes a
// pointer into the caller's memory).
int Tabs() {
  HWND dialog = FindWindowW(L"KopinoWindow", L"Option");
  if (!dialog) return 1;
  HWND tabs = FindWindowExW(dialog, nullptr, WC_TABCONTROLW, nullptr);
  if (!tabs) return 1;
  std::printf("%d\n", static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)));
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"windows") {
    EnumWindows(PrintKopinoWindow, 0);
    return 0;
  }
  if (command == L"menu") return Menu();
  if (command == L"tabs") return Tabs();
  std::fprintf(stderr, "usage: window_probe windows|menu|tabs\n");
  return 2;
}

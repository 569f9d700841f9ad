// Looks at kopino.exe and notepad from outside, as the end-to-end scenarios need, and plays the
// few parts of "another program" that X11 tools cannot play (holding the clipboard open, a
// password manager's copy). Texts are read and written as UTF-8 on standard output.
//   observer popup               "<visible> <client width> <client height> <count> <selected>",
//                                then the list's lines, one per entry; count and selected read
//                                "-" before the popup's first opening, which makes its list
//   observer notepad             the text of notepad's edit area
//   observer notepad-clear       empties notepad's edit area
//   observer clipboard           the clipboard's text; exit 1 when it offers none
//   observer clear-clipboard     empties the clipboard
//   observer hold-clipboard MS   opens the clipboard, prints "held", keeps it open MS ms
//   observer copy TEXT           copies TEXT, as a Windows program does
//   observer copy-secret TEXT    copies TEXT marked as a secret not to be kept
//   observer copy-and-hold TEXT MS  copies TEXT, then at once opens the clipboard again, prints
//                                "held" and keeps it open MS ms: the viewers cannot read the copy
//   observer offer-unrendered    owns the clipboard with Unicode text offered by delayed
//                                rendering, which it never renders when asked, beside a format
//                                of its own with data; once Kopino has asked for the text and
//                                handled the change, prints "asked N (others N) emptied N
//                                kept 0|1" (Kopino's and others' requests for the text, the
//                                emptyings of its clipboard, its own format still there) and
//                                exits 0 only for asked by Kopino, never emptied and kept
//   observer hotkey-taken KEY    exit 0 when Ctrl+KEY (a letter or digit) is registered by
//                                another program, 1 when it is free
//   observer hold-hotkey KEY MS  registers Ctrl+KEY, prints "held" and keeps it MS ms (exit 1
//                                when it is taken already)
//   observer close-popup         sends the popup the close request of Alt+F4 or of the task-bar
//                                entry's Close (WM_CLOSE); exit 1 when there is no popup
//   observer box TITLE           the text of the visible message box titled TITLE, or exit 1
//   observer box-handle TITLE    that box's window handle: another box of the same title has
//                                another one
//   observer answer TITLE BUTTON presses yes, no or ok in the message box titled TITLE
//   observer menu                the open popup menu's "left top right bottom", or exit 1
//   observer control TITLE CLASS N  the centre "x y" on the screen of the N-th (from 0) child of
//                                class CLASS of the visible window titled TITLE, or exit 1
//   observer control-text TITLE CLASS N  the text of that child (a drop-down list's: the entry
//                                it shows), or exit 1
//   observer dropped-item N      the centre "x y" of entry N (from 0) of the open drop-down
//                                list, or exit 1 when none is open or N is scrolled out of sight
//   observer labelled TITLE TEXT the centre "x y" of the visible control showing TEXT in the
//                                visible window titled TITLE, or exit 1
//   observer first-tab TITLE     a point "x y" on the first tab of that window's page control
//   observer tab-count TITLE     the number of tabs of that window's page control
//   observer rect TITLE          "left top width height" of the visible window titled TITLE
//   observer notepad-point       the centre "x y" of notepad's edit area, once notepad shows it
//   observer foreground          the window in front, its thread's active and focus windows
//   observer settle              returns once Kopino, notepad and the shell have handled every
//                                message sent to them before (exit 1 when one does not answer)
//   observer taskbar             the title of each task-bar button Kopino's windows have, one per
//                                line: shown top-level windows without an owner, or marked as
//                                application windows, that are no tool windows
//   observer close-app           asks Kopino's window that has a task-bar button to close, as
//                                the task bar's Close does; exit 1 when there is none
//   observer minimize TITLE      the minimise command to the visible window titled TITLE, as its
//                                minimise button gives it
//   observer gui-objects         "<GDI objects> <USER objects>" of the process of Kopino's
//                                tray window, as GetGuiResources reports them
//   observer keys KEY...         "KEY up" or "KEY down" for each KEY (ctrl, or a letter a-z) as
//                                the desktop's keyboard reads now, on one line
//   observer windows             "<class> <visible> <title>" per top-level window of Kopino's
#include <windows.h>

#include <commctrl.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

void Print(const std::wstring& text) {
  const std::string bytes = Utf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring TextOf(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

void PrintCentre(HWND owner, RECT rect) {
  MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  std::printf("%ld %ld\n", (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

HWND ListOf(HWND popup) {
  return FindWindowExW(popup, nullptr, L"LISTBOX", nullptr);
}

// With two Kopinos running, the one whose popup is open, else one whose popup has been opened.
HWND Popup() {
  HWND first = FindWindowW(L"KopinoWindow", L"Select");
  HWND with_list = nullptr;
  for (HWND popup = first; popup;
       popup = FindWindowExW(nullptr, popup, L"KopinoWindow", L"Select")) {
    if (IsWindowVisible(popup)) return popup;
    if (!with_list && ListOf(popup)) with_list = popup;
  }
  return with_list ? with_list : first;
}

int ShowPopup() {
  HWND popup = Popup();
  if (!popup) return 1;
  RECT client;
  GetClientRect(popup, &client);
  HWND list = ListOf(popup);
  if (!list) {
    std::printf("%d %ld %ld - -\n", IsWindowVisible(popup) ? 1 : 0, client.right, client.bottom);
    return 0;
  }
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  std::printf("%d %ld %ld %ld %ld\n", IsWindowVisible(popup) ? 1 : 0, client.right, client.bottom,
              static_cast<long>(count), static_cast<long>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
  // A fixed buffer well beyond the list's longest line: an entry captured between asking a
  // line's length and reading it must not overrun it.
  constexpr LRESULT kLineCapacity = 4096;
  std::vector<wchar_t> line(kLineCapacity + 1);
  for (LRESULT i = 0; i < count; ++i) {
    if (SendMessageW(list, LB_GETTEXTLEN, i, 0) > kLineCapacity) return 2;
    const LRESULT length = SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    Print(std::wstring(line.data(), length < 0 ? 0 : static_cast<std::size_t>(length)) + L"\n");
  }
  return 0;
}

HWND NotepadEdit() {
  HWND notepad = FindWindowW(L"Notepad", nullptr);
  return notepad ? FindWindowExW(notepad, nullptr, L"Edit", nullptr) : nullptr;
}

int ShowNotepad() {
  HWND edit = NotepadEdit();
  if (!edit) return 1;
  Print(TextOf(edit));
  return 0;
}

// Notepad's edit area exists before notepad shows its window: a click there before would land
// on the desktop, which then keeps the activation.
int NotepadPoint() {
  HWND edit = NotepadEdit();
  if (!edit || !IsWindowVisible(edit)) return 1;
  RECT rect;
  GetClientRect(edit, &rect);
  PrintCentre(edit, rect);
  return 0;
}

int ClearNotepad() {
  HWND edit = NotepadEdit();
  if (!edit) return 1;
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  return 0;
}

// Another program may hold the clipboard for a moment.
bool OpenClipboardSoon(HWND owner = nullptr) {
  for (int tries = 0; tries < 100; ++tries) {
    if (OpenClipboard(owner)) return true;
    Sleep(10);
  }
  return false;
}

int ShowClipboard() {
  if (!OpenClipboardSoon()) return 2;
  int status = 1;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
      Print(text);
      GlobalUnlock(data);
      status = 0;
    }
  }
  CloseClipboard();
  return status;
}

int ClearClipboard() {
  if (!OpenClipboardSoon()) return 2;
  EmptyClipboard();
  CloseClipboard();
  return 0;
}

int HoldClipboard(DWORD milliseconds) {
  if (!OpenClipboardSoon()) return 2;
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(milliseconds);
  CloseClipboard();
  return 0;
}

// As a program that opens a file without sharing it: holds `path` until the file `release`
// exists, so that the script decides when it lets go.
int HoldFile(const std::wstring& path, const std::wstring& release) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  std::printf("held\n");
  std::fflush(stdout);
  while (GetFileAttributesW(release.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(20);
  CloseHandle(file);
  return 0;
}

HGLOBAL Global(const void* bytes, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory) {
    std::memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
  }
  return memory;
}

// As a password manager copies: the text, and the format that asks clipboard viewers to leave
// it alone.
int CopySecret(const std::wstring& text) {
  if (!OpenClipboardSoon()) return 2;
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, Global(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
  const DWORD zero = 0;
  SetClipboardData(RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing"),
                   Global(&zero, sizeof zero));
  CloseClipboard();
  return 0;
}

int Copy(const std::wstring& text) {
  if (!OpenClipboardSoon()) return 2;
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, Global(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
  CloseClipboard();
  return 0;
}

int CopyAndHold(const std::wstring& text, DWORD milliseconds) {
  const int status = Copy(text);
  return status != 0 ? status : HoldClipboard(milliseconds);
}

// What the owner of the unrendered offer went through. Requests for the text come from Kopino
// and now and then from Wine's bridge to the X clipboard: the one that asks has the clipboard
// open.
DWORD kopino_process = 0;
int text_requests = 0;        // Kopino's
int other_text_requests = 0;  // anybody else's
int emptyings = 0;

bool OpenedByKopino() {
  DWORD process = 0;
  GetWindowThreadProcessId(GetOpenClipboardWindow(), &process);
  return process == kopino_process;
}

LRESULT CALLBACK UnrenderedOwnerProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_RENDERFORMAT:  // as a program whose rendering fails: nothing is put there
      if (wparam == CF_UNICODETEXT) ++(OpenedByKopino() ? text_requests : other_text_requests);
      return 0;
    case WM_RENDERALLFORMATS:
      return 0;
    case WM_DESTROYCLIPBOARD:  // someone emptied the clipboard
      ++emptyings;
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// Handles what is sent or posted to this thread until `done` holds or `ms` have passed.
template <typename Done>
bool PumpUntil(Done done, DWORD ms) {
  const ULONGLONG deadline = GetTickCount64() + ms;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    if (done()) return true;
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

std::string FormatBytes(UINT format) {
  std::string bytes;
  if (!OpenClipboardSoon()) return bytes;
  if (HANDLE data = GetClipboardData(format)) {
    if (const void* locked = GlobalLock(data)) {
      bytes.assign(static_cast<const char*>(locked), GlobalSize(data));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return bytes;
}

int OfferUnrendered() {
  HWND kopino = Popup();  // the window of the viewer chain
  if (!kopino) return 2;
  GetWindowThreadProcessId(kopino, &kopino_process);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = UnrenderedOwnerProcedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"KopinoObserverOwner";
  RegisterClassW(&window_class);
  HWND owner = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                               window_class.hInstance, nullptr);
  if (!owner) return 2;
  const UINT own_format = RegisterClipboardFormatW(L"KopinoObserverOwnFormat");
  const std::string own_data("data of its own", 16);
  if (!OpenClipboardSoon(owner)) return 2;
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, nullptr);
  SetClipboardData(own_format, Global(own_data.data(), own_data.size()));
  CloseClipboard();
  // Kopino, a viewer, asks for the text while it handles the change.
  PumpUntil([] { return text_requests > 0; }, 10000);
  // Kopino handles this only once its handler of the change has returned, and this thread
  // handles what Kopino sends meanwhile: a write of Kopino's would have emptied the clipboard
  // before, and this window would have been told.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(kopino, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
  PumpUntil([] { return true; }, 0);
  const bool kept = FormatBytes(own_format).compare(0, own_data.size(), own_data) == 0 &&
                    IsClipboardFormatAvailable(CF_UNICODETEXT);
  std::printf("asked %d (others %d) emptied %d kept %d\n", text_requests, other_text_requests,
              emptyings, kept ? 1 : 0);
  return text_requests > 0 && emptyings == 0 && kept ? 0 : 1;
}

int HotkeyTaken(const std::wstring& key) {
  if (key.size() != 1) return 2;
  const UINT code = static_cast<UINT>(std::towupper(key[0]));
  if (RegisterHotKey(nullptr, 1, MOD_CONTROL, code)) {
    UnregisterHotKey(nullptr, 1);
    return 1;
  }
  return 0;
}

int HoldHotkey(const std::wstring& key, DWORD milliseconds) {
  if (key.size() != 1) return 2;
  if (!RegisterHotKey(nullptr, 1, MOD_CONTROL, static_cast<UINT>(std::towupper(key[0])))) return 1;
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(milliseconds);
  UnregisterHotKey(nullptr, 1);
  return 0;
}

int ClosePopup() {
  HWND popup = Popup();
  return popup && PostMessageW(popup, WM_CLOSE, 0, 0) ? 0 : 1;
}

HWND VisibleBox(const std::wstring& title) {
  HWND box = FindWindowW(L"#32770", title.c_str());
  return box && IsWindowVisible(box) ? box : nullptr;
}

// The message text is the box's static control with the id 0xFFFF.
int ShowBox(const std::wstring& title) {
  HWND box = VisibleBox(title);
  if (!box) return 1;
  Print(TextOf(GetDlgItem(box, 0xFFFF)) + L"\n");
  return 0;
}

int BoxHandle(const std::wstring& title) {
  HWND box = VisibleBox(title);
  if (!box) return 1;
  std::printf("%llx\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(box)));
  return 0;
}

int Answer(const std::wstring& title, const std::wstring& button) {
  HWND box = VisibleBox(title);
  if (!box) return 1;
  const int id = button == L"yes" ? IDYES : button == L"no" ? IDNO : IDOK;
  HWND item = GetDlgItem(box, id);
  if (!item) return 1;
  PostMessageW(item, BM_CLICK, 0, 0);
  return 0;
}

int Menu() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return 1;
  RECT rect;
  GetWindowRect(menu, &rect);
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

// Visible children with the class or the text asked for (whichever is not empty).
struct ChildSearch {
  std::wstring class_name;
  std::wstring text;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM search_address) {
  auto* search = reinterpret_cast<ChildSearch*>(search_address);
  const bool wanted = search->class_name.empty()
                          ? TextOf(child) == search->text
                          : _wcsicmp(ClassOf(child).c_str(), search->class_name.c_str()) == 0;
  if (IsWindowVisible(child) && wanted) search->found.push_back(child);
  return TRUE;
}

HWND VisibleTopLevel(const std::wstring& title) {
  HWND window = nullptr;
  while ((window = FindWindowExW(nullptr, window, nullptr, title.c_str())) != nullptr) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Children in creation order, which EnumChildWindows follows.
HWND NthChild(const std::wstring& title, const std::wstring& class_name, std::size_t index) {
  HWND window = VisibleTopLevel(title);
  if (!window) return nullptr;
  ChildSearch search{class_name, {}, {}};
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&search));
  return index < search.found.size() ? search.found[index] : nullptr;
}

int Control(const std::wstring& title, const std::wstring& class_name, std::size_t index) {
  HWND control = NthChild(title, class_name, index);
  if (!control) return 1;
  RECT rect;
  GetClientRect(control, &rect);
  PrintCentre(control, rect);
  return 0;
}

int ControlText(const std::wstring& title, const std::wstring& class_name, std::size_t index) {
  HWND control = NthChild(title, class_name, index);
  if (!control) return 1;
  Print(TextOf(control) + L"\n");
  return 0;
}

// The open list of a drop-down list is a window of its own, of class ComboLBox. Its item
// rectangle cannot be asked from another process (LB_GETITEMRECT writes into the caller's
// memory); the item height and the first entry in sight can.
int DroppedItem(int index) {
  HWND list = FindWindowExW(nullptr, nullptr, L"ComboLBox", nullptr);
  while (list && !IsWindowVisible(list)) list = FindWindowExW(nullptr, list, L"ComboLBox", nullptr);
  if (!list) return 1;
  const int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  RECT rect;
  GetClientRect(list, &rect);
  const int y = (index - top) * height + height / 2;
  if (height <= 0 || y < 0 || y >= rect.bottom) return 1;
  rect.top = y;
  rect.bottom = y;
  PrintCentre(list, rect);
  return 0;
}

int Labelled(const std::wstring& title, const std::wstring& text) {
  HWND window = VisibleTopLevel(title);
  if (!window) return 1;
  ChildSearch search{{}, text, {}};
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&search));
  if (search.found.empty()) return 1;
  RECT rect;
  GetClientRect(search.found.front(), &rect);
  PrintCentre(search.found.front(), rect);
  return 0;
}

// A point inside the first tab. A tab's own rectangle cannot be asked from another process
// (TCM_GETITEMRECT writes into the caller's memory); the keys reach the other tabs from there.
int FirstTab(const std::wstring& title) {
  HWND window = VisibleTopLevel(title);
  HWND tabs = window ? FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr) : nullptr;
  if (!tabs) return 1;
  RECT rect;
  GetWindowRect(tabs, &rect);
  std::printf("%ld %ld\n", rect.left + 20, rect.top + 10);
  return 0;
}

int TabCount(const std::wstring& title) {
  HWND window = VisibleTopLevel(title);
  HWND tabs = window ? FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr) : nullptr;
  if (!tabs) return 1;
  std::printf("%d\n", static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)));
  return 0;
}

int Rect(const std::wstring& title) {
  HWND window = VisibleTopLevel(title);
  if (!window) return 1;
  RECT rect;
  GetWindowRect(window, &rect);
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
              rect.bottom - rect.top);
  return 0;
}

// The keys as the desktop's keyboard state has them: updated as each key event is taken from
// the X server, whichever program's window gets it.
int Keys(const std::vector<std::wstring>& keys) {
  std::wstring line;
  for (const std::wstring& key : keys) {
    const int code = key == L"ctrl" ? VK_CONTROL : key.size() == 1 ? towupper(key[0]) : 0;
    if (code == 0) return 2;
    line += (line.empty() ? L"" : L" ") + key + (GetAsyncKeyState(code) < 0 ? L" down" : L" up");
  }
  Print(line + L"\n");
  return 0;
}

// For a failure's report: the window in front and its thread's active and focus windows.
int Foreground() {
  HWND front = GetForegroundWindow();
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(front, nullptr), &info);
  Print(L"front " + ClassOf(front) + L" \"" + TextOf(front) + L"\", active " +
        ClassOf(info.hwndActive) + L", focus " + ClassOf(info.hwndFocus) + L"\n");
  return 0;
}

BOOL CALLBACK PrintKopinoWindow(HWND window, LPARAM) {
  const std::wstring name = ClassOf(window);
  if (name.rfind(L"Kopino", 0) == 0) {
    Print(name + (IsWindowVisible(window) ? L" 1 " : L" 0 ") + TextOf(window) + L"\n");
  }
  return TRUE;
}

// The process that runs Kopino: the one of its tray window.
DWORD KopinoProcess() {
  HWND tray = FindWindowW(L"KopinoTrayWindow", nullptr);
  DWORD process = 0;
  if (tray) GetWindowThreadProcessId(tray, &process);
  return process;
}

// The shell's rule for a task-bar button.
bool HasTaskbarButton(HWND window) {
  const LONG_PTR ex_style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (!IsWindowVisible(window) || (ex_style & WS_EX_TOOLWINDOW)) return false;
  return GetWindow(window, GW_OWNER) == nullptr || (ex_style & WS_EX_APPWINDOW);
}

std::vector<HWND> KopinoButtons() {
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{KopinoProcess(), {}};
  if (search.process == 0) return {};
  EnumWindows(
      [](HWND window, LPARAM address) -> BOOL {
        auto* search = reinterpret_cast<Search*>(address);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == search->process && HasTaskbarButton(window)) {
          search->found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Wine hands the activation from thread to thread by messages. Once this returns, each thread
// an activation involves (Kopino's, notepad's, the shell's desktop and task bar) has handled
// what it was sent before.
int Settle() {
  for (HWND window :
       {GetDesktopWindow(), FindWindowW(L"Shell_TrayWnd", nullptr),
        FindWindowW(L"KopinoTrayWindow", nullptr), FindWindowW(L"Notepad", nullptr)}) {
    DWORD_PTR ignored = 0;
    if (window && !SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored)) {
      return 1;
    }
  }
  return 0;
}

int Taskbar() {
  for (HWND window : KopinoButtons()) Print(TextOf(window) + L"\n");
  return 0;
}

int CloseApp() {
  const std::vector<HWND> buttons = KopinoButtons();
  if (buttons.empty()) return 1;
  PostMessageW(buttons.front(), WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

int Minimize(const std::wstring& title) {
  HWND window = VisibleTopLevel(title);
  if (!window) return 1;
  PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  return 0;
}

int GuiObjects() {
  const DWORD process = KopinoProcess();
  HANDLE handle = process ? OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process) : nullptr;
  if (!handle) return 1;
  std::printf("%lu %lu\n", GetGuiResources(handle, GR_GDIOBJECTS),
              GetGuiResources(handle, GR_USEROBJECTS));
  CloseHandle(handle);
  return 0;
}

}  // namespace

int main() {
  // Texts go out byte for byte: no CR added before LF.
  _setmode(_fileno(stdout), _O_BINARY);
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  const std::vector<std::wstring> args(argv + 1, argv + count);
  LocalFree(argv);
  const std::wstring command = args.empty() ? L"" : args[0];
  const auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : std::wstring(); };

  if (command == L"popup") return ShowPopup();
  if (command == L"notepad") return ShowNotepad();
  if (command == L"notepad-clear") return ClearNotepad();
  if (command == L"notepad-point") return NotepadPoint();
  if (command == L"rect") return Rect(arg(1));
  if (command == L"clipboard") return ShowClipboard();
  if (command == L"clear-clipboard") return ClearClipboard();
  if (command == L"hold-clipboard") return HoldClipboard(std::wcstoul(arg(1).c_str(), nullptr, 10));
  if (command == L"copy") return Copy(arg(1));
  if (command == L"copy-secret") return CopySecret(arg(1));
  if (command == L"hold-file") return HoldFile(arg(1), arg(2));
  if (command == L"copy-and-hold") {
    return CopyAndHold(arg(1), std::wcstoul(arg(2).c_str(), nullptr, 10));
  }
  if (command == L"offer-unrendered") return OfferUnrendered();
  if (command == L"hotkey-taken") return HotkeyTaken(arg(1));
  if (command == L"hold-hotkey")
    return HoldHotkey(arg(1), std::wcstoul(arg(2).c_str(), nullptr, 10));
  if (command == L"close-popup") return ClosePopup();
  if (command == L"box") return ShowBox(arg(1));
  if (command == L"box-handle") return BoxHandle(arg(1));
  if (command == L"answer") return Answer(arg(1), arg(2));
  if (command == L"menu") return Menu();
  if (command == L"control") {
    return Control(arg(1), arg(2), std::wcstoul(arg(3).c_str(), nullptr, 10));
  }
  if (command == L"control-text") {
    return ControlText(arg(1), arg(2), std::wcstoul(arg(3).c_str(), nullptr, 10));
  }
  if (command == L"dropped-item") return DroppedItem(std::wcstol(arg(1).c_str(), nullptr, 10));
  if (command == L"labelled") return Labelled(arg(1), arg(2));
  if (command == L"first-tab") return FirstTab(arg(1));
  if (command == L"tab-count") return TabCount(arg(1));
  if (command == L"foreground") return Foreground();
  if (command == L"keys") return Keys(std::vector<std::wstring>(args.begin() + 1, args.end()));
  if (command == L"taskbar") return Taskbar();
  if (command == L"close-app") return CloseApp();
  if (command == L"minimize") return Minimize(arg(1));
  if (command == L"gui-objects") return GuiObjects();
  if (command == L"settle") return Settle();
  if (command == L"windows") return EnumWindows(PrintKopinoWindow, 0) ? 0 : 1;
  std::fprintf(stderr, "observer: unknown command\n");
  return 2;
}

#include "desktop/win32/clipboard_win.h"

#include <cwchar>

#include "desktop/errors.h"
#include "desktop/win32/clipboard_open_win.h"
#include "desktop/win32/clipboard_secret_win.h"
#include "desktop/win32/wide_text_win.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {
namespace {

// The memory behind a clipboard handle, locked while this lives.
class LockedMemory {
 public:
  explicit LockedMemory(HANDLE memory) : memory_(memory), data_(GlobalLock(memory)) {}
  ~LockedMemory() {
    if (data_) GlobalUnlock(memory_);
  }
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;

  void* data() const { return data_; }
  std::size_t size() const { return GlobalSize(memory_); }

 private:
  HANDLE memory_;
  void* data_;
};

// `text` as NUL-terminated UTF-16 in movable global memory, as SetClipboardData wants it:
// converted straight into that memory, the one large allocation of a write.
HGLOBAL NewGlobalText(std::string_view text, std::size_t units) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (units + 1) * sizeof(wchar_t));
  if (!memory) throw ClipboardError();
  LockedMemory locked(memory);
  auto* chars = static_cast<wchar_t*>(locked.data());
  DecodeUtf8Into(text, chars);
  chars[units] = L'\0';
  return memory;
}

}  // namespace

// Of a class of our own: a system class such as STATIC is one the manifest hands to the common
// controls library, which would then be loaded at start-up.
Win32Clipboard::OwnerWindow::OwnerWindow() {
  CreateOwnWindow({.window_class = L"KopinoClipboardOwner",
                   .parent = HWND_MESSAGE,
                   .instance = GetModuleHandleW(nullptr)});
}

Win32Clipboard::OwnerWindow::~OwnerWindow() {
  DestroyOwnWindow();
}

std::optional<std::wstring> CopyClipboardText(HWND owner) {
  OpenedClipboard clipboard(owner);
  // No handle: the owner's delayed rendering failed, or the text is gone since it was offered.
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return std::nullopt;
  std::wstring text;
  {
    LockedMemory locked(data);
    if (!locked.data()) return std::nullopt;
    const auto* chars = static_cast<const wchar_t*>(locked.data());
    text.assign(chars, wcsnlen(chars, locked.size() / sizeof(wchar_t)));
  }
  // Checked after the text was handed out, still in the same opening: a mark set by then, even
  // while the owner rendered the text, keeps it out.
  if (OpenClipboardMarkedSecret()) return std::nullopt;
  return text;
}

std::optional<std::string> Win32Clipboard::ReadText() {
  // The notification of our own write, sent while the write closes the clipboard: nobody else
  // can have changed it in between.
  if (writing_ && GetClipboardOwner() == owner_.hwnd()) return std::string(*writing_);
  // Pictures and file lists: the clipboard is not even opened.
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) && !IsClipboardFormatAvailable(CF_TEXT)) {
    return std::nullopt;
  }
  // Converted once the clipboard is closed again: other programs wait only for the copy.
  std::optional<std::wstring> wide = CopyClipboardText(owner_.hwnd());
  if (!wide) return std::nullopt;
  return Utf8FromWide(*wide);
}

void Win32Clipboard::WriteText(std::string_view text) {
  // Everything slow happens before the clipboard is opened, so it stays open only briefly.
  text = text.substr(0, text.find('\0'));
  const Utf16Size size = MeasureUtf8(text);
  HGLOBAL memory = NewGlobalText(text, size.units);
  try {
    OpenedClipboard clipboard(owner_.hwnd());
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory)) throw ClipboardError();
    memory = nullptr;  // the clipboard owns it now
    if (size.exact) writing_ = text;
    clipboard.Close();
    writing_.reset();
  } catch (...) {
    writing_.reset();
    if (memory) GlobalFree(memory);
    throw;
  }
}

}  // namespace kopino::desktop::win32

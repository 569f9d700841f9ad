// The settings file on Windows, through the wide-character file functions and "\\?\" paths, so
// that any folder name works and a path near the classic 260-character limit saves as well as it
// reads.
#include <windows.h>

#include <string>

#include "desktop/win32/wide_text_win.h"
#include "settings/file_store.h"

namespace kopino {
namespace {

// How long a file held by another program is waited for: long enough for a sync tool or a
// virus scanner that opened it for a moment, short enough that nobody waits on us.
constexpr ULONGLONG kHolderPatienceMs = 1000;
constexpr DWORD kRetryStepMs = 50;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  bool Close() {
    if (!valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// The errors of a file that another program has open in a way that excludes us for now.
bool HeldByAnother(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;  // also a file being replaced or deleted right now
}

// A wait for another program to let go of the file. Messages that other programs send us
// meanwhile are handled, so that a clipboard viewer waiting on Kopino is not held up; posted
// messages and input wait, so that none of Kopino's own handlers runs out of turn.
class HolderWait {
 public:
  HolderWait() : end_(GetTickCount64() + kHolderPatienceMs) {}

  // Waits a step; false once the patience is used up.
  bool Step() {
    const ULONGLONG now = GetTickCount64();
    if (now >= end_) return false;
    const ULONGLONG stepEnd = now + kRetryStepMs < end_ ? now + kRetryStepMs : end_;
    for (ULONGLONG t = now; t < stepEnd; t = GetTickCount64()) {
      const DWORD left = static_cast<DWORD>(stepEnd - t);
      if (MsgWaitForMultipleObjectsEx(0, nullptr, left, QS_SENDMESSAGE, 0) != WAIT_OBJECT_0) {
        break;
      }
      MSG message;
      PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return true;
  }

 private:
  ULONGLONG end_;
};

// `path` in the "\\?\" form, which the wide functions take beyond 260 characters. A relative or
// "/"-separated path is made full and plain first, since the "\\?\" form is taken literally.
std::wstring LongPath(const std::string& path) {
  const std::wstring wide = desktop::win32::WideFromUtf8(path);
  if (wide.rfind(L"\\\\?\\", 0) == 0) return wide;
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return wide;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return wide;
  full.resize(length);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
  return L"\\\\?\\" + full;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L'\\');
  return separator == std::wstring::npos ? std::wstring(L".") : path.substr(0, separator);
}

class WinFileStore final : public FileStore {
 public:
  FileContents ReadWholeFile(const std::string& path) override {
    const std::wstring target = LongPath(path);
    HolderWait wait;
    for (;;) {
      FileContents contents = ReadOnce(target);
      if (contents.status != FileContents::Status::kUnreadable || !HeldByAnother(last_error_) ||
          !wait.Step()) {
        return contents;
      }
    }
  }

  bool ReplaceWholeFile(const std::string& path, std::string_view bytes) override {
    const std::wstring target = LongPath(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
      return false;
    }
    switch (ReplaceThroughNewFile(target, bytes)) {
      case Replace::kDone:
        return true;
      case Replace::kInPlace:
        return WriteInPlace(target, bytes);
      case Replace::kFailed:
        break;
    }
    return false;
  }

 private:
  enum class Replace { kDone, kInPlace, kFailed };

  FileContents ReadOnce(const std::wstring& target) {
    FileContents contents;
    Handle file(CreateFileW(target.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
      last_error_ = GetLastError();
      contents.status = (last_error_ == ERROR_FILE_NOT_FOUND || last_error_ == ERROR_PATH_NOT_FOUND)
                            ? FileContents::Status::kMissing
                            : FileContents::Status::kUnreadable;
      return contents;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.get(), &size)) {
      contents.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    }
    char buffer[1 << 16];
    for (;;) {
      DWORD got = 0;
      if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
        last_error_ = GetLastError();  // a range another program has locked
        contents.status = FileContents::Status::kUnreadable;
        contents.bytes.clear();
        return contents;
      }
      if (got == 0) break;
      contents.bytes.append(buffer, got);
    }
    contents.status = FileContents::Status::kRead;
    return contents;
  }

  // The new file beside the old one, moved over it; a move refused because another program has
  // the file open is tried again for a moment. The new file's name is short and fixed in length,
  // so that it fits wherever the file's own name fits.
  Replace ReplaceThroughNewFile(const std::wstring& target, std::string_view bytes) {
    const std::wstring folder = FolderOf(target);
    std::wstring temporary;
    Handle file(INVALID_HANDLE_VALUE);
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
      temporary = folder + L"\\~kopino-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                  std::to_wstring(counter_++) + L".tmp";
      file.Reset(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
      // A folder that refuses new files may still let the file itself be written.
      if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS) return Replace::kInPlace;
    }
    if (!file.valid()) return Replace::kInPlace;

    bool ok = WriteAll(file.get(), bytes);
    ok = ok && FlushFileBuffers(file.get());
    ok = file.Close() && ok;
    if (!ok) {
      DeleteFileW(temporary.c_str());
      return Replace::kFailed;
    }
    HolderWait wait;
    for (;;) {
      if (MoveFileExW(temporary.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Replace::kDone;
      }
      const DWORD error = GetLastError();
      if (!HeldByAnother(error) || !wait.Step()) {
        DeleteFileW(temporary.c_str());
        // A holder that shares writing but not deleting still lets us write the file itself.
        return HeldByAnother(error) ? Replace::kInPlace : Replace::kFailed;
      }
    }
  }

  // Overwrites the file where it is, creating it when missing. Not atomic: the fallback for
  // when no new file can take its place.
  static bool WriteInPlace(const std::wstring& target, std::string_view bytes) {
    Handle file(CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    bool ok = WriteAll(file.get(), bytes);
    ok = ok && SetEndOfFile(file.get());
    ok = ok && FlushFileBuffers(file.get());
    return file.Close() && ok;
  }

  unsigned counter_ = 0;
  DWORD last_error_ = 0;
};

}  // namespace

FileStore& NativeFileStore() {
  static WinFileStore store;
  return store;
}

}  // namespace kopino

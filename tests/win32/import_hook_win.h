// Stands between this program's own code and one function it imports from a DLL, so that a test
// can notice a call the code under test makes (a refused OpenClipboard, say) the moment it
// happens, instead of guessing its time.
#pragma once

#include <windows.h>

namespace kopino::desktop::win32::testing {

// While this lives, every call this program's own code makes to `function` of `dll` (through
// its import table, as every call of an imported function goes) reaches `replacement` instead.
// Calls from other DLLs are left alone.
class ImportHook {
 public:
  ImportHook(const wchar_t* dll, const char* function, FARPROC replacement);
  ~ImportHook();
  ImportHook(const ImportHook&) = delete;
  ImportHook& operator=(const ImportHook&) = delete;

  // The function itself, for the replacement to call; null when this program does not import it.
  FARPROC original() const { return original_; }

 private:
  FARPROC* slot_ = nullptr;
  FARPROC original_ = nullptr;
};

}  // namespace kopino::desktop::win32::testing

/*
 * Swaps one entry of the running program's import table for a replacement and puts the old address
 * back on destruction. The constructor looks up the function's exported address, SlotOf searches
 * the table for an entry holding that same address, and Store writes to it. If the DLL is not
 * loaded, or the function is not exported or not imported, the slot stays null and nothing is
 * written at either end.
 */
#include "tests/win32/import_hook_win.h"

namespace kopino::desktop::win32::testing {
namespace {

void Store(FARPROC* slot, FARPROC value) {
  DWORD protection = 0;
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
  *slot = value;
  // The old-protection pointer must not be null, or the call fails and the page stays writable.
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// The import table entry of this program that holds `function`'s address, or null.
FARPROC* SlotOf(FARPROC function) {
  auto* const base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
       dll->Name != 0; ++dll) {
    // FirstThunk leads to the addresses the loader filled in, ended by a null entry.
    for (auto* entry = reinterpret_cast<FARPROC*>(base + dll->FirstThunk); *entry; ++entry) {
      if (*entry == function) return entry;
    }
  }
  return nullptr;
}

}  // namespace

ImportHook::ImportHook(const wchar_t* dll, const char* function, FARPROC replacement) {
  HMODULE module = GetModuleHandleW(dll);
  FARPROC original = module ? GetProcAddress(module, function) : nullptr;
  slot_ = original ? SlotOf(original) : nullptr;
  if (!slot_) return;
  original_ = original;
  Store(slot_, replacement);
}

ImportHook::~ImportHook() {
  if (slot_) Store(slot_, original_);
}

}  // namespace kopino::desktop::win32::testing

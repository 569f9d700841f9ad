// Reads or writes the clipboard through the Win32 desktop, for tests driven from Linux:
//   clipboard_tool read    prints the clipboard text (UTF-8) on standard output
//   clipboard_tool write   puts standard input (UTF-8) on the clipboard
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>

#include "desktop/win32/win32_desktop_win.h"

int main(int argc, char** argv) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  const std::string mode = argc == 2 ? argv[1] : "";
  try {
    auto desktop = kopino::desktop::win32::MakeWin32Desktop(GetModuleHandleW(nullptr));
    if (mode == "read") {
      const std::string text = desktop->clipboard().ReadText().value_or("");
      std::fwrite(text.data(), 1, text.size(), stdout);
      return 0;
    }
    if (mode == "write") {
      const std::string text(std::istreambuf_iterator<char>(std::cin), {});
      desktop->clipboard().WriteText(text);
      return 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "clipboard_tool: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "usage: clipboard_tool read|write\n");
  return 2;
}

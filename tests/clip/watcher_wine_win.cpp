// The clipboard watcher of the real Select window on the Win32 desktop, for
// watcher_wine_test.sh, which copies texts with xclip, an X11 program outside Wine. At each
// stage this program prints a line and waits for what the script does next:
//   ready      Kopino is in the viewer chain          -> xclip copies a plain text
//   captured   the text is the newest entry;
//              copies are now evaluated               -> xclip copies "12.5*(3+4)"
//   evaluated  "87.5" is on the clipboard and the
//              newest entry                           -> xclip -o reads "87.5"; xclip copies "end"
//   done       "end" is captured too; exit status 0
// Anything else prints "FAILED: ..." and exits with status 1.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "clip/clipboard_watcher.h"
#include "desktop/win32/win32_desktop_win.h"
#include "select/select_popup.h"
#include "tests/win32/test_support_win.h"

namespace {

using kopino::desktop::win32::testing::Check;
using kopino::desktop::win32::testing::SayStage;
using kopino::desktop::win32::testing::WaitFor;

std::string SettingsPath() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "kopino-watcher-wine-test.ini";  // absent: every default
}

std::string Newest(const kopino::select::AppState& state) {
  const auto entries = state.HistorySnapshot();
  return entries.empty() ? std::string() : entries.front();
}

void Describe(const kopino::select::AppState& state, kopino::desktop::Clipboard& clipboard) {
  std::printf("  newest entry \"%s\", LastText \"%s\", clipboard \"%s\"\n", Newest(state).c_str(),
              state.LastText().c_str(), clipboard.ReadText().value_or("").c_str());
  std::fflush(stdout);
}

bool Run() {
  auto desktop = kopino::desktop::win32::MakeWin32Desktop(GetModuleHandleW(nullptr));
  desktop->application().SetTitle("Kopino");
  kopino::select::AppState state(*desktop, SettingsPath());
  auto popup = kopino::select::SelectPopup::Create(*desktop, state);
  popup->window().Hide();
  auto& clipboard = desktop->clipboard();
  if (!Check(state.CalcMode() == kopino::FormulaMode::kOff,
             "copies are kept as they are by default"))
    return false;

  SayStage("ready");
  if (!WaitFor([&] { return Newest(state) == "copied by xclip"; },
               "a text copied by another program is captured")) {
    Describe(state, clipboard);
    return false;
  }
  if (!Check(clipboard.ReadText() == "copied by xclip", "the copy stays as it is")) return false;

  state.SetCalcMode(kopino::FormulaMode::kOnCopy);
  SayStage("captured");
  if (!WaitFor([&] { return Newest(state) == "87.5"; },
               "a copied formula is replaced by its value in the history")) {
    Describe(state, clipboard);
    return false;
  }
  // The value goes onto the clipboard before the history, so it is there already.
  const bool evaluated =
      Check(clipboard.ReadText() == "87.5", "the value is on the clipboard") &&
      Check(state.LastText() == "87.5", "the value is the last text") &&
      Check(!state.history().InHistory("12.5*(3+4)"), "the formula is not in the history");
  if (!evaluated) return false;

  // The script reads the value from outside; its last copy ends the run.
  state.SetCalcMode(kopino::FormulaMode::kOff);
  SayStage("evaluated");
  if (!WaitFor([&] { return Newest(state) == "end"; },
               "a copy after Kopino's own write is captured")) {
    Describe(state, clipboard);
    return false;
  }
  state.End();
  SayStage("done");
  return true;
}

}  // namespace

int main() {
  SayStage("started");
  return Run() ? 0 : 1;
}

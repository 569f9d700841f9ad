// The Select popup on the real Win32 desktop, for popup_wine_test.sh, which plays the user with
// xdotool from outside Wine. Kopino's window and an editor (another program's window with an
// edit control, on a thread of its own) are set up; then at each stage this program prints a
// line and waits for the keys the script types next:
//   ready    the editor is in front           -> Ctrl down, D down (the Select hotkey)
//   opened   the popup is in front            -> D up (arms)
//   armed                                     -> D down, D up (a tap: the second entry)
//   stepped                                   -> Ctrl up (the paste)
//   pasted   the editor holds the second entry; exit status 0
// Anything else prints "FAILED: ..." and exits with status 1.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "desktop/win32/win32_desktop_win.h"
#include "select/select_popup.h"
#include "tests/win32/test_support_win.h"

namespace {

using kopino::desktop::win32::testing::Check;
using kopino::desktop::win32::testing::ForeignWindow;
using kopino::desktop::win32::testing::SayStage;
using kopino::desktop::win32::testing::WaitFor;
using kopino::desktop::win32::testing::WindowText;

HWND Hwnd(kopino::desktop::WindowHandle handle) {
  return reinterpret_cast<HWND>(handle);
}

std::string SettingsPath() {
  char folder[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + "kopino-select-wine-test.ini";  // absent: every default
}

bool Run() {
  auto desktop = kopino::desktop::win32::MakeWin32Desktop(GetModuleHandleW(nullptr));
  desktop->application().SetTitle("Kopino");
  auto state = std::make_unique<kopino::select::AppState>(*desktop, SettingsPath());
  auto popup = kopino::select::SelectPopup::Create(*desktop, *state);
  popup->window().Hide();
  if (!Check(state->KeyIndex() == 3, "the Select hotkey is Ctrl+D")) return false;

  // Two copies: "second" on top, "first" below it.
  for (const char* text : {"first", "second"}) {
    desktop->clipboard().WriteText(text);
    if (!WaitFor([&] { return state->LastText() == text; }, "the copy is captured")) return false;
  }

  // The editor: an edit control as a top-level window on a thread of its own, so that it takes
  // the keyboard focus whenever it is activated, as an editor's text area does.
  ForeignWindow editor_thread(L"editor thread");
  HWND editor = nullptr;
  editor_thread.Run([&] {
    editor = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE, 400,
                             300, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(editor);
  });
  if (!WaitFor([&] { return GetForegroundWindow() == editor; }, "the editor is in front")) {
    return false;
  }

  SayStage("ready");
  if (!WaitFor([&] { return !popup->Idle(); }, "Ctrl+D opens the popup")) return false;
  if (!WaitFor([&] { return GetForegroundWindow() == Hwnd(popup->window().Handle()); },
               "the popup comes to the front")) {
    return false;
  }
  if (!Check(state->history().ItemIndex() == 0, "the popup opens on the newest entry"))
    return false;

  SayStage("opened");
  if (!WaitFor([&] { return popup->Armed(); }, "releasing D with Ctrl held arms the popup")) {
    return false;
  }

  SayStage("armed");
  if (!WaitFor([&] { return state->history().ItemIndex() == 1; }, "a tap of D steps")) return false;

  SayStage("stepped");
  if (!WaitFor([&] { return WindowText(editor) == L"first"; },
               "releasing Ctrl pastes the second entry into the editor")) {
    std::printf("  popup visible %d, idle %d, armed %d, editor in front %d, LastText \"%s\"\n",
                popup->window().Visible(), popup->Idle(), popup->Armed(),
                GetForegroundWindow() == editor, state->LastText().c_str());
    return false;
  }
  const bool ok =
      Check(!popup->window().Visible(), "the popup is hidden") &&
      Check(popup->Idle(), "the popup is idle") &&
      Check(state->HistorySnapshot().front() == "first", "the pasted entry is on top") &&
      Check(GetForegroundWindow() == editor, "the editor is in front again");
  state->End();
  if (ok) SayStage("pasted");
  return ok;
}

}  // namespace

int main() {
  SayStage("started");
  return Run() ? 0 : 1;
}

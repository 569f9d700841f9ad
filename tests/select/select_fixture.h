// The Select window started on the in-memory desktop the way kopino.exe starts it, with its
// settings file in memory, and the user's and other programs' moves as short helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "select/select_popup.h"
#include "settings/file_store.h"
#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::select {

// One settings file held in memory; missing until a test gives it a text.
class MemorySettingsFile final : public FileStore {
 public:
  std::string text;
  bool exists = false;

  FileContents ReadWholeFile(const std::string& /*path*/) override {
    if (!exists) return {FileContents::Status::kMissing, {}};
    return {FileContents::Status::kRead, text};
  }
  bool ReplaceWholeFile(const std::string& /*path*/, std::string_view bytes) override {
    text = bytes;
    exists = true;
    return true;
  }
};

// The popup as the user meets it: the window and the flags together.
struct PopupAsSeen {
  bool shown = false;
  bool in_front = false;
  bool idle = true;
  bool armed = false;
  bool preview_on = false;
  int client_width = 137;
  friend bool operator==(const PopupAsSeen&, const PopupAsSeen&) = default;
  friend std::ostream& operator<<(std::ostream& out, const PopupAsSeen& s) {
    return out << "{shown " << s.shown << ", in front " << s.in_front << ", idle " << s.idle
               << ", armed " << s.armed << ", preview " << s.preview_on << ", width "
               << s.client_width << "}";
  }
};
inline constexpr PopupAsSeen kClosed{false, false, true, false, false, 137};
inline constexpr PopupAsSeen kWaiting{true, true, false, false, false, 137};
inline constexpr PopupAsSeen kArmed{true, true, false, true, false, 137};
inline constexpr PopupAsSeen kArmedWithPane{true, true, false, true, true, 401};

using Texts = std::vector<std::string>;

inline constexpr std::uint16_t kKeyD = 0x44;
inline constexpr std::uint16_t kKeyX = 0x58;
inline constexpr std::uint16_t kDigit3 = 0x33;
inline constexpr std::string_view kSettingsPath = "/kopino/KOPINO.INI";

// Its parts are public so that tables of cases can arrange them.
class SelectTest : public ::testing::Test {
 public:
  SelectTest() { desktop.application().SetTitle("Kopino"); }

  // Start-up: the window created and shown, then hidden again as the Option dialog's creation
  // does. `ini` is the settings file's text; empty for no file (every default).
  void Start(std::string_view ini = {}, AppState::Evaluator evaluate = {}) {
    settings.exists = !ini.empty();
    settings.text = ini;
    state = std::make_unique<AppState>(desktop, std::string(kSettingsPath), settings,
                                       std::move(evaluate));
    popup = SelectPopup::Create(desktop, *state);
    popup->window().Hide();
  }

  // Start-up, then other programs copy `newest_first` (last entry first), with formulas off.
  void StartWithHistory(const Texts& newest_first, std::string_view ini = {}) {
    Start(ini);
    const FormulaMode mode = state->CalcMode();
    state->SetCalcMode(FormulaMode::kOff);
    for (auto text = newest_first.rbegin(); text != newest_first.rend(); ++text) Copy(*text);
    state->SetCalcMode(mode);
  }

  void Copy(std::string_view text) { desktop.clipboard().OtherProgramCopies(text); }
  // The clipboard is watched for the Select window.
  bool Watching() { return desktop.clipboard_changes().Window() == popup->window().Handle(); }

  std::uint16_t Letter() const { return static_cast<std::uint16_t>(0x41 + state->KeyIndex()); }
  // Ctrl+letter's key-down: the Select hotkey.
  bool PressSelectHotkey() { return desktop.hotkeys().PressHotkey(Letter()); }
  // Ctrl+letter's key-down and key-up: the popup opens and arms.
  void OpenAndArm() {
    PressSelectHotkey();
    KeyUp(Letter(), true);
  }
  // A further tap of the letter, Ctrl held: its key-down is the ignored hotkey.
  void Tap() {
    PressSelectHotkey();
    KeyUp(Letter(), true);
  }
  bool KeyUp(std::uint16_t key, bool ctrl) { return desktop.KeyUp(key, ctrl); }
  void ReleaseCtrl() { KeyUp(desktop::vk::kControl, false); }

  desktop::memory::MemoryWindow& Window() const { return desktop.WindowCaptioned("Select"); }
  desktop::memory::MemoryListBox& List() const {
    return *Window().Controls().All<desktop::memory::MemoryListBox>().at(0);
  }
  desktop::memory::MemoryLabel& PaneLabel() const {
    return *Window().Controls().All<desktop::memory::MemoryLabel>().at(0);
  }
  std::string Pane() const { return PaneLabel().Caption(); }
  Texts Entries() const { return state->HistorySnapshot(); }
  int Selected() const { return state->history().ItemIndex(); }

  PopupAsSeen State() const {
    return {Window().Visible(), Window().Active(),  popup->Idle(),
            popup->Armed(),     popup->PreviewOn(), Window().ClientSize().width};
  }

  int CtrlVs() { return desktop.keyboard().CtrlVCount(); }
  std::vector<std::string> Boxes() { return desktop.message_boxes().Texts(); }

  desktop::memory::MemoryDesktop desktop;
  MemorySettingsFile settings;
  std::unique_ptr<AppState> state;
  std::unique_ptr<SelectPopup> popup;  // goes before the state it uses
};

}  // namespace kopino::select

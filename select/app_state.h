// The application's state, which the popup, the Option dialog and the tray all use: the settings
// in force, whether the functions are on, the two global hotkeys registered on the main window,
// the history, and the clipboard watcher with LastText.
//
// Errors end the handler they occur in; the desktop runs every handler through the handler
// guard, which shows them in the error box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "clip/clipboard_watcher.h"
#include "clip/history.h"
#include "desktop/desktop.h"
#include "desktop/types.h"
#include "settings/file_store.h"
#include "settings/settings_load_save.h"

namespace kopino::select {

// Shown once for each hotkey the desktop refuses to register.
inline constexpr std::string_view kHotkeyRefused = "ホットキーの割り当てに失敗しました。";

class AppState {
 public:
  // Turns a text into its value's text or "E" (Calculate, its conversion failures shown in the
  // error box, unless a test puts another in its place).
  using Evaluator = clip::ClipboardWatcher::Evaluator;

  // LastText empty, nothing registered yet. `settings_path` names the settings file that Start
  // reads.
  AppState(desktop::Desktop& desktop, std::string settings_path,
           FileStore& store = NativeFileStore(), Evaluator evaluate = {});

  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  // --- Start and end of the run.

  // Obtains Clip, reads the options, then registers the hotkeys on `main_window` and watches the
  // clipboard with it (whose first notification captures the clipboard's text).
  void Start(desktop::WindowHandle main_window);
  // Unregisters both hotkeys, stops watching the clipboard and lets go of Clip.
  void End();

  // --- Hotkeys.

  // Registers Ctrl+letter and, unless CalcKey is -1, Ctrl+digit, and watches the clipboard.
  // `key_code` is the letter's code A-Z, or 0 to keep the letter in force; the letter is taken
  // even when the functions are stopped, and nothing else is done then. A refusal box runs the
  // tray's commands while it is open: once they have stopped the functions, quit, or
  // registered anew, this registration does nothing more.
  void RegisterKeys(std::uint8_t key_code);
  // Unregisters both hotkeys, whatever is registered, and stops watching the clipboard.
  void UnregisterKeys();
  // The tray's Stop command and its resume: the hotkeys and the clipboard's watch go together.
  void Stop();
  void Resume();
  // The Option dialog applying new keys, running or stopped: CalcKey, then unregister, then
  // register with the new letter (taken in force at the next resume when stopped).
  void ApplyHotkeys(std::int8_t calc_key, std::uint8_t key_code);
  // The formula hotkey: the clipboard's text replaced by its value, unless it has none.
  void EvaluateClipboardInPlace();

  static constexpr std::int32_t kSelectKeyId = 0x2001;
  static constexpr std::int32_t kCalcKeyId = 0x2011;

  // --- The settings in force.

  std::int8_t KeyIndex() const { return key_index_; }
  std::int32_t HistoryMax() const { return history_max_; }
  void SetHistoryMax(std::int32_t history_max) { history_max_ = history_max; }
  FormulaMode CalcMode() const { return calc_mode_; }
  void SetCalcMode(FormulaMode calc_mode) { calc_mode_ = calc_mode; }
  std::int8_t CalcKey() const { return calc_key_; }
  // The functions are on (not stopped from the tray).
  bool Active() const { return active_; }

  // True while the options in force are the defaults because the settings file was there at
  // start-up but could not be read (another program held it).
  bool OptionsUnread() const { return options_unread_; }
  // The options read once the file could be read again, put in force as start-up would have:
  // the counts and the mode, then the keys registered again.
  void ApplyLateOptions(const LoadedOptions& options);

  // --- The history and the clipboard.

  clip::History& history() { return history_; }
  const clip::History& history() const { return history_; }
  // Drops the oldest entries beyond HistoryMax.
  void TrimHistory() { history_.TrimToCapacity(); }
  std::vector<std::string> HistorySnapshot() const { return history_.Snapshot(); }
  // The tray's Clear history: no entries, and LastText empty.
  void ClearHistory() { watcher_.ClearHistory(); }

  clip::ClipboardWatcher& watcher() { return watcher_; }
  const std::string& LastText() const { return watcher_.LastText(); }
  // The clipboard between Start and End; null outside.
  desktop::Clipboard* Clip() const { return clip_; }
  std::string Evaluate(std::string_view text) const { return evaluate_(text); }

 private:
  // The main window, which holds the hotkeys and watches the clipboard.
  desktop::WindowHandle Handle() const { return main_window_; }

  desktop::Desktop& desktop_;
  std::string settings_path_;
  FileStore& store_;
  Evaluator evaluate_;

  // The settings in force.
  std::int8_t key_index_ = 0;
  std::int32_t history_max_ = 0;
  FormulaMode calc_mode_ = FormulaMode::kOff;
  std::int8_t calc_key_ = 0;
  bool options_unread_ = false;

  bool active_ = false;
  desktop::WindowHandle main_window_ = desktop::kNoWindow;
  desktop::Clipboard* clip_ = nullptr;
  // Counts the registrations and unregistrations, so that one interrupted by a box can tell
  // whether another has run inside it.
  unsigned key_rounds_ = 0;

  clip::History history_{history_max_};
  clip::ClipboardWatcher watcher_;
};

}  // namespace kopino::select

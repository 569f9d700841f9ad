// Unit1: TForm1, the Select popup. It is also the application's main window and owns the
// runtime state: the settings in force, the history shown in its list, the clipboard watcher
// with LastText, the two global hotkeys and the popup's flags.
//
// The user opens the popup with Ctrl+letter, taps the letter with Ctrl held to step down the
// history, toggles the preview pane with Space, and releases Ctrl to paste the chosen entry into
// the program that was in front. Ctrl+digit evaluates the formula on the clipboard in place.
//
// Errors end the handler they occur in; the desktop runs every handler through the handler
// guard, which shows them in the error box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clip/clipboard_watcher.h"
#include "clip/history.h"
#include "desktop/desktop.h"
#include "desktop/label.h"
#include "desktop/list_box.h"
#include "desktop/types.h"
#include "desktop/window.h"
#include "select/history_list.h"
#include "settings/file_store.h"
#include "settings/settings_load_save.h"

namespace kopino::select {

// Shown once for each hotkey the desktop refuses to register.
inline constexpr std::string_view kHotkeyRefused = "ホットキーの割り当てに失敗しました。";

// Where the popup is: closed (Idle), open and waiting for its first key-up with Ctrl held, or
// armed by it (Armed), stepping and pasting.
enum class PopupState { kClosed, kWaiting, kArmed };

class TForm1 final : public desktop::WindowMessages {
 public:
  // Turns a text into its value's text or "E" (Calculate, its conversion failures shown in the
  // error box, unless a test puts another in its place).
  using Evaluator = clip::ClipboardWatcher::Evaluator;

  // Builds the hidden window and runs the constructor body: LastText empty, the application's
  // deactivation bound to CloseSelect. `settings_path` names the settings file that FormCreate
  // reads. ListBox1 and Label1 are made when the popup is first opened.
  TForm1(desktop::Desktop& desktop, std::string settings_path, FileStore& store = NativeFileStore(),
         Evaluator evaluate = {});
  ~TForm1() override;

  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Creating the window at start-up: the constructor, then FormCreate (an error in it is shown
  // in the error box and creation goes on), then the first showing, which centres the window.
  static std::unique_ptr<TForm1> Create(desktop::Desktop& desktop, std::string settings_path,
                                        FileStore& store = NativeFileStore(),
                                        Evaluator evaluate = {});

  // --- Start and end of the run.

  // Obtains Clip, reads the options, registers the hotkeys and watches the clipboard (whose
  // first notification captures the clipboard's text), then leaves the popup closed and narrow.
  void FormCreate();
  // Shows the window where it is; its first showing centres it on the primary screen.
  void Show();
  // Unregisters both hotkeys, stops watching the clipboard and lets go of Clip.
  void FormClose();
  // Closing the main window (Quit, Alt+F4 on the popup, Close on its task-bar entry): the
  // popup closes, FormClose, then the event loop ends.
  void Close();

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

  // --- The popup.

  // A key was released in the popup. With Ctrl held the first key-up arms the popup and later
  // ones step, toggle the pane or close it; the first key-up without Ctrl pastes. A key-up
  // that arrives once the popup is closed (typed just before it closed) does nothing.
  void FormKeyUp(std::uint16_t key, bool ctrl);
  // The user selected an entry with the mouse or the list's keys: the pane follows.
  void ListBox1Click();
  // Closes the popup without pasting; nothing when it is hidden.
  void CloseSelect();
  // Opens (client width 401) or closes (137) the preview pane; its text stays.
  void ShowPreview(bool on);
  // Shows `text` in the pane when it is open.
  void SetPreview(std::string_view text);

  // --- State the Option dialog and the tray read and write.

  std::int8_t KeyIndex() const { return key_index_; }
  std::int32_t HistoryMax() const { return history_max_; }
  void SetHistoryMax(std::int32_t history_max) { history_max_ = history_max; }
  FormulaMode CalcMode() const { return calc_mode_; }
  void SetCalcMode(FormulaMode calc_mode) { calc_mode_ = calc_mode; }
  std::int8_t CalcKey() const { return calc_key_; }
  void SetCalcKey(std::int8_t calc_key) { calc_key_ = calc_key; }
  bool Active() const { return active_; }

  // True while the options in force are the defaults because the settings file was there at
  // start-up but could not be read (another program held it).
  bool OptionsUnread() const { return options_unread_; }
  // The options read once the file could be read again, put in force as start-up would have:
  // the counts and the mode, then the keys registered again.
  void ApplyLateOptions(const LoadedOptions& options);

  std::int32_t SelectKeyId() const { return select_key_id_; }
  std::int32_t CalcKeyId() const { return calc_key_id_; }
  PopupState State() const { return state_; }
  bool Idle() const { return state_ == PopupState::kClosed; }
  bool Armed() const { return state_ == PopupState::kArmed; }
  bool PreviewOn() const { return preview_on_; }

  const std::string& LastText() const { return watcher_.LastText(); }
  // The clipboard between FormCreate and FormClose; null outside.
  desktop::Clipboard* Clip() const { return clip_; }

  // Puts a text at the top of the history.
  void AddHistory(std::string_view text) { history_.AddHistory(text); }
  // Drops the oldest entries beyond HistoryMax.
  void TrimHistory() { history_.TrimToCapacity(); }
  const clip::History& history() const { return history_; }
  std::vector<std::string> HistorySnapshot() const { return history_.Snapshot(); }
  // The tray's Clear history: no entries, LastText empty, and the preview pane, which may still
  // hold a cleared entry out of sight, empty too.
  void ClearHistory();

  desktop::WindowHandle Handle() const { return window_->Handle(); }
  bool Visible() const { return window_->Visible(); }
  // Hides the window without touching the popup's flags (start-up hides it this way).
  void Hide() { window_->Hide(); }
  desktop::Point Position() const { return window_->Position(); }
  void SetLeft(int left) { window_->SetLeft(left); }
  void SetTop(int top) { window_->SetTop(top); }

  // --- What the desktop delivers.

  void WMHotKey(int id) override;
  void KeyUp(std::uint16_t key, bool ctrl) override { FormKeyUp(key, ctrl); }
  void WMClose() override { Close(); }

 private:
  // The popup's controls, made at its first opening: a resident program that is never asked
  // for its list costs no more than its windows. ListBox1 then shows the history as it is.
  struct PopupControls {
    desktop::ListBox& ListBox1;
    desktop::Label& Label1;  // the preview pane
    HistoryList history_list;
  };
  PopupControls& Controls();
  void OpenSelect();
  void EvaluateClipboardInPlace();
  void Step();
  void Paste();
  // The full text of the selected entry, or nullptr when none is selected.
  const std::string* SelectedEntry() const;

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

  std::int32_t select_key_id_ = 0;
  std::int32_t calc_key_id_ = 0;
  bool active_ = false;
  // Closed once the window's creation is complete.
  PopupState state_ = PopupState::kWaiting;
  bool preview_on_ = false;
  desktop::Clipboard* clip_ = nullptr;
  // Counts the registrations and unregistrations, so that one interrupted by a box can tell
  // whether another has run inside it.
  unsigned key_rounds_ = 0;

  // The window outlives the history shown in ListBox1.
  std::unique_ptr<desktop::Window> window_;
  clip::History history_{history_max_};
  clip::ClipboardWatcher watcher_;
  // Null until the popup is first opened; goes before the history it follows.
  std::unique_ptr<PopupControls> controls_;
};

}  // namespace kopino::select

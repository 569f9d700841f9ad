// The Select popup. Its window is also the application's main window: the desktop delivers the
// clipboard and hotkey notifications to it, and closing it ends the run.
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

#include "clip/clipboard_watcher.h"
#include "clip/history.h"
#include "desktop/desktop.h"
#include "desktop/label.h"
#include "desktop/list_box.h"
#include "desktop/types.h"
#include "desktop/window.h"
#include "select/app_state.h"
#include "select/history_list.h"

namespace kopino::select {

// Where the popup is: closed (Idle), open and waiting for its first key-up with Ctrl held, or
// armed by it (Armed), stepping and pasting.
enum class PopupState { kClosed, kWaiting, kArmed };

class SelectPopup final : public desktop::WindowMessages {
 public:
  // Builds the hidden window and binds the application's deactivation to CloseSelect. The list
  // and the pane are made when the popup is first opened.
  SelectPopup(desktop::Desktop& desktop, AppState& app);
  ~SelectPopup() override;

  SelectPopup(const SelectPopup&) = delete;
  SelectPopup& operator=(const SelectPopup&) = delete;

  // Creating the main window at start-up: the constructor, then the application state's start
  // on this window with the popup closed and narrow (an error there is shown in the error box
  // and creation goes on), then the first showing, which centres the window.
  static std::unique_ptr<SelectPopup> Create(desktop::Desktop& desktop, AppState& app);

  // Closing the main window (Quit, Alt+F4 on the popup, Close on its task-bar entry): the
  // popup closes, the application state ends, then the event loop ends.
  void Close();

  // A key was released in the popup. With Ctrl held the first key-up arms the popup and later
  // ones step, toggle the pane or close it; the first key-up without Ctrl pastes. A key-up
  // that arrives once the popup is closed (typed just before it closed) does nothing.
  void KeyUp(std::uint16_t key, bool ctrl) override;
  // Closes the popup without pasting; nothing when it is hidden.
  void CloseSelect();
  // Empties the pane, which may still hold a cleared entry out of sight.
  void ClearPreview();

  bool Idle() const { return state_ == PopupState::kClosed; }
  bool Armed() const { return state_ == PopupState::kArmed; }
  bool PreviewOn() const { return preview_on_; }

  // The window, whose place the Option dialog keeps.
  desktop::Window& window() const { return *window_; }

  // --- What the desktop delivers to the main window.

  // Both hotkeys act only while the popup is closed.
  void WMHotKey(int id) override;
  void WMClose() override { Close(); }

 private:
  // The popup's controls, made at its first opening: a resident program that is never asked
  // for its list costs no more than its windows. history_list then shows the history as it is.
  struct PopupControls {
    desktop::ListBox& history_list;
    desktop::Label& preview_pane;
    HistoryList history_view;
  };
  PopupControls& Controls();
  // The user selected an entry with the mouse or the list's keys: the pane follows.
  void SelectionMoved();
  // Opens (client width 401) or closes (137) the preview pane; its text stays.
  void ShowPreview(bool on);
  // Shows `text` in the pane when it is open.
  void SetPreview(std::string_view text);
  void OpenSelect();
  void Step();
  void Paste();
  // The full text of the selected entry, or nullptr when none is selected.
  const std::string* SelectedEntry() const;

  desktop::Desktop& desktop_;
  AppState& app_;
  clip::History& history_;
  clip::ClipboardWatcher& watcher_;

  // Closed once the application state has started.
  PopupState state_ = PopupState::kWaiting;
  bool preview_on_ = false;
  std::unique_ptr<desktop::Window> window_;
  // Null until the popup is first opened; goes before the window holding its list.
  std::unique_ptr<PopupControls> controls_;
};

}  // namespace kopino::select

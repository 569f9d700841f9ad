// The state, the popup, the dialog and the tray started on the in-memory desktop as kopino.exe
// starts them, with the settings
// file in memory (its writes can be made to fail from a given one on), and the user's moves at
// the tray and in the dialog as short helpers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/handler_guard.h"
#include "select/select_popup.h"
#include "settings/profile_text.h"
#include "shell/command_ids.h"
#include "shell/option_dialog.h"
#include "shell/tray.h"
#include "tests/memory_desktop/memory_desktop.h"
#include "tests/memory_desktop/memory_user.h"
#include "tests/settings/fake_file_store.h"

namespace kopino::shell {

using enum TrayCommand;
using Texts = std::vector<std::string>;

inline constexpr std::string_view kSettingsPath = "/kopino/KOPINO.INI";
inline constexpr std::uint16_t kKeyD = 0x44;
inline constexpr std::uint16_t kDigit3 = 0x33;

// The settings helper's in-memory file, with a hook that runs before each write attempt, so a
// test can see what else has happened by the time of a write.
// What the in-memory controls show, which the forms never read back.
inline const desktop::memory::MemoryLabel& Shown(desktop::Label& label) {
  return dynamic_cast<const desktop::memory::MemoryLabel&>(label);
}
inline const desktop::memory::MemoryListBox& Shown(desktop::ListBox& list) {
  return dynamic_cast<const desktop::memory::MemoryListBox&>(list);
}
inline const desktop::memory::MemoryComboBox& Shown(desktop::ComboBox& combo) {
  return dynamic_cast<const desktop::memory::MemoryComboBox&>(combo);
}
inline const desktop::memory::MemoryMemo& Shown(desktop::Memo& memo) {
  return dynamic_cast<const desktop::memory::MemoryMemo&>(memo);
}
inline const desktop::memory::MemoryButton& Shown(desktop::Button& button) {
  return dynamic_cast<const desktop::memory::MemoryButton&>(button);
}
inline const desktop::memory::MemoryGroupFrame& Shown(desktop::GroupFrame& frame) {
  return dynamic_cast<const desktop::memory::MemoryGroupFrame&>(frame);
}
inline const desktop::memory::MemoryPageControl& Shown(desktop::PageControl& pages) {
  return dynamic_cast<const desktop::memory::MemoryPageControl&>(pages);
}
inline const desktop::memory::MemoryPopupMenu& Shown(desktop::PopupMenu& menu) {
  return dynamic_cast<const desktop::memory::MemoryPopupMenu&>(menu);
}
inline const desktop::memory::MemoryTrayIcon& Shown(desktop::TrayIcon& icon) {
  return dynamic_cast<const desktop::memory::MemoryTrayIcon&>(icon);
}

class WatchedFileStore final : public FileStore {
 public:
  testing::FakeFileStore file;
  std::function<void()> before_write;

  FileContents ReadWholeFile(const std::string& path) override { return file.ReadWholeFile(path); }
  bool ReplaceWholeFile(const std::string& path, std::string_view bytes) override {
    if (before_write) before_write();
    return file.ReplaceWholeFile(path, bytes);
  }
};

class ShellTest : public ::testing::Test {
 public:
  ShellTest() { desktop.application().SetTitle("Kopino"); }

  // Start-up in kopino.exe's order. `ini` is the settings file's text; empty for no file.
  void Start(std::string_view ini = {}) {
    if (!ini.empty()) store.file.files[std::string(kSettingsPath)] = std::string(ini);
    state = std::make_unique<select::AppState>(desktop, std::string(kSettingsPath), store);
    popup = select::SelectPopup::Create(desktop, *state);
    dialog = std::make_unique<OptionDialog>(desktop, *state, popup->window(),
                                            std::string(kSettingsPath), store);
    tray = std::make_unique<shell::Tray>(desktop, dialog->window().Controls(), *state, *popup,
                                         *dialog);
    desktop::RunGuarded(desktop.message_boxes(), [this] { dialog->Start(); });
  }

  // Other programs copy `newest_first`, the last one first.
  void CopyAll(const Texts& newest_first) {
    for (auto text = newest_first.rbegin(); text != newest_first.rend(); ++text) Copy(*text);
  }
  void Copy(std::string_view text) { desktop.clipboard().OtherProgramCopies(text); }

  // The user at the tray and in the dialog.
  void Tray(TrayCommand item) {
    desktop::memory::UserChoosesFromTrayMenu(tray->icon(), MenuId(item));
  }
  // The dialog's controls, made by the first Options.
  OptionControls& Dialog() const {
    if (!dialog->controls()) throw std::logic_error("the Option dialog was never shown");
    return *dialog->controls();
  }
  void PressClose() { desktop::memory::UserClicks(Dialog().close_button); }
  void CloseFromTitleBar() { desktop::memory::UserClosesFromTitleBar(dialog->window()); }

  // Every write to the settings file from now on fails, as with a read-only file.
  void MakeSettingsReadOnly() { FailWritesAfter(0); }
  // The writes from the `n`-th from now on (0: the next) fail.
  void FailWritesAfter(int n) { store.file.failReplacesFrom = store.file.replaces + n; }

  std::string Ini() const {
    const auto file = store.file.files.find(std::string(kSettingsPath));
    return file == store.file.files.end() ? std::string() : file->second;
  }
  // A key's value text in the file, or nullopt when it was never written.
  std::optional<std::string> Stored(std::string_view section, std::string_view key) const {
    const std::string ini = Ini();
    const auto value = FindProfileValue(ini, section, key);
    return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
  }

  Texts Boxes() { return desktop.message_boxes().Texts(); }
  Texts Entries() const { return state->HistorySnapshot(); }
  std::vector<std::uint16_t> RegisteredKeys() {
    std::vector<std::uint16_t> keys;
    for (const auto& registration : desktop.hotkeys().Registered())
      keys.push_back(registration.key);
    return keys;
  }
  // The clipboard is watched for the Select window.
  bool Watching() { return desktop.clipboard_changes().Window() == popup->window().Handle(); }
  desktop::memory::MemoryWindow& SelectWindow() const { return desktop.WindowCaptioned("Select"); }
  desktop::memory::MemoryWindow& OptionWindow() const { return desktop.WindowCaptioned("Option"); }
  // Where a window's first showing puts it.
  desktop::Point Centred(const desktop::Window& window) {
    const desktop::Size screen = desktop.shell().PrimaryScreenSize();
    return {(screen.width - window.OuterSize().width) / 2,
            (screen.height - window.OuterSize().height) / 2};
  }

  desktop::memory::MemoryDesktop desktop;
  WatchedFileStore store;
  // Each goes before what it uses.
  std::unique_ptr<select::AppState> state;
  std::unique_ptr<select::SelectPopup> popup;
  std::unique_ptr<OptionDialog> dialog;
  std::unique_ptr<shell::Tray> tray;
};

}  // namespace kopino::shell

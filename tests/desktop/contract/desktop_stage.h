// The stage the desktop contract plays on: one desktop (in memory, Win32 under Wine, X11 or
// Wayland) and
// the parts of the world around it that the desktop's interfaces cannot play themselves
// (another program holding the clipboard or a hotkey, the user answering a box or clicking).
// Each test program links exactly one stage and gets it from MakeStage().
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/list_box.h"
#include "desktop/radio_button.h"
#include "desktop/win32/viewer_chain.h"

namespace kopino::desktop::contract {

enum class BoxButton { kOk, kYes, kNo };

// A message box as the user saw it.
struct SeenBox {
  std::string caption;
  std::string text;
};

class DesktopStage {
 public:
  virtual ~DesktopStage() = default;

  virtual Desktop& desktop() = 0;

  // Windows' clipboard viewer chain, on the desktop that has one (Win32); null elsewhere, where
  // WithoutViewerChain says why.
  virtual win32::ViewerChain* viewer_chain() { return nullptr; }

  // Where a desktop cannot behave as Windows does by its nature, the table asks the stage, and
  // the stage says why (empty: it behaves as Windows does).
  //
  // No viewer chain: the desktop tells the watching window of each change itself.
  virtual std::string WithoutViewerChain() const { return {}; }
  // No clipboard that a program can hold shut: a hung program keeps the reader waiting, but any
  // program can still write, which takes the clipboard over.
  virtual std::string WithoutClipboardLock() const { return {}; }
  // No key grabs: no program holds a hotkey that another is refused.
  virtual std::string WithoutHotkeyGrabs() const { return {}; }
  // No keys seen outside our windows: with no window of ours holding the keyboard, Ctrl reads
  // as held and every other key as up, whatever the user does.
  virtual std::string WithoutKeysOutsideOurWindows() const { return {}; }

  // Lets the desktop deliver its events until `done` holds. False after a deadline, saying
  // `what` was awaited. On the in-memory desktop events are delivered at once, so `done` either
  // holds already or never will.
  virtual bool Await(const std::function<bool()>& done, const char* what) = 0;

  // Another program holds the clipboard open while `action` runs.
  virtual void WhileOtherProgramHoldsClipboard(const std::function<void()>& action) = 0;

  // Another program registers Ctrl+`key` for itself, or releases it again.
  virtual void OtherProgramTakesHotkey(std::uint16_t key) = 0;
  virtual void OtherProgramReleasesHotkey(std::uint16_t key) = 0;

  // The user will answer the next box captioned `caption` with `button`. AnsweredBox returns
  // what that box showed, once it is closed (nullopt when none showed up).
  virtual void AnswerNextBox(const std::string& caption, BoxButton button) = 0;
  virtual std::optional<SeenBox> AnsweredBox() = 0;

  // The entries of `list`, in order, as the desktop shows them.
  virtual std::vector<std::string> Items(ListBox& list) = 0;

  // The user clicks the radio button `button`, captioned `caption`, in `window`.
  virtual void UserClicks(Window& window, RadioButton& button, const std::string& caption) = 0;

  // The user presses (`down`) or releases `key`, a virtual-key code (Ctrl: the left Ctrl key).
  // Nothing of ours has the focus: the key goes to no window of ours. Returns once whatever the
  // desktop is told of the key can have arrived (a barrier for a check that it saw nothing).
  virtual void UserHoldsKey(std::uint16_t key, bool down) = 0;
};

std::unique_ptr<DesktopStage> MakeStage();

}  // namespace kopino::desktop::contract

// What the X11 desktop's tests share: waiting while GTK's main loop runs, and another X client
// that plays the other program (it owns the clipboard and hangs, or holds a hotkey).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "desktop/x11/display_x11.h"

namespace kopino::desktop::x11::testing {

// Runs GLib's main loop until `done` holds; false after `seconds`, with `what` reported as
// the thing that did not happen.
bool RunUntil(const std::function<bool()>& done, const std::string& what, double seconds = 10);

// A program that runs until this ends it, its output thrown away. Fails the test when it
// cannot be started.
class BackgroundProgram {
 public:
  // Its output is thrown away, or written to `output` when one is named.
  explicit BackgroundProgram(std::vector<std::string> argv,
                             const std::filesystem::path& output = {});
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  void Signal(int number) const;

 private:
  int pid_ = 0;
};

// Another X client, on a connection of its own. It never reads its events: as the clipboard's
// owner it hangs.
class OtherClient {
 public:
  OtherClient();
  ~OtherClient();
  OtherClient(const OtherClient&) = delete;
  OtherClient& operator=(const OtherClient&) = delete;

  // Takes the CLIPBOARD selection; LetGo gives it up when it is still ours.
  void OwnClipboard();
  void LetGoOfClipboard();
  // Whoever owns the CLIPBOARD selection now (None for no one).
  ::Window ClipboardOwner() const;

  // Grabs Ctrl+`key` (a virtual-key code, letters and digits) on the root window, with no lock
  // on, as a program holding that hotkey does; and lets it go.
  void GrabHotkey(std::uint16_t key);
  void UngrabHotkey(std::uint16_t key);

  Display* display() const { return display_.get(); }

 private:
  DisplayPtr display_;
  HiddenWindow window_;
  Atom clipboard_;
};

// Another program that owns the CLIPBOARD selection and answers for each of `targets` (by
// atom name) with its bytes, from a thread of its own, until it is destroyed. Answers in one
// piece: for the tests' small texts.
class ServingOwner {
 public:
  explicit ServingOwner(std::map<std::string, std::string> targets);
  ~ServingOwner();
  ServingOwner(const ServingOwner&) = delete;
  ServingOwner& operator=(const ServingOwner&) = delete;

 private:
  void Serve();

  DisplayPtr display_;
  HiddenWindow window_;
  std::map<Atom, std::string> targets_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace kopino::desktop::x11::testing

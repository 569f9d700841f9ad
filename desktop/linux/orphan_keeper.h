// Keeps a copy on the clipboard after its program has gone, as the clipboard keeps it on
// Windows: when the clipboard becomes empty (its owner ended, or gave it up), Kopino takes it
// with the text it read from that very copy. Only a text read while watching counts: after a
// copy Kopino did not read (a password manager's, one made while not watched, one whose read
// failed or was overtaken by a new copy) the clipboard stays empty, and no older text takes its
// place. This decides which text to keep; the display system's clipboard takes it, and neither
// the copy's end nor the take is a change of the clipboard.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kopino::desktop::linux_desktop {

class OrphanKeeper {
 public:
  // Watching starts or stops: nothing read before counts.
  void Watch(bool on);

  // Around each read of another program's copy: BeginRead before asking its owner (`current`:
  // the copy being read is the last one announced), Read with what the read found (nothing: no
  // text, or a secret).
  struct Reading {
    unsigned long copy;
    bool counts;
  };
  Reading BeginRead(bool current = true) const;
  void Read(const Reading& reading, const std::optional<std::string>& text);

  // A new copy, or none (`gone`): the text to keep when the copy that went was read, else null.
  std::shared_ptr<const std::string> Changed(bool gone);

 private:
  bool watching_ = false;
  unsigned long copy_ = 0;                   // one number for each copy announced
  std::shared_ptr<const std::string> read_;  // what was read from the present copy
};

}  // namespace kopino::desktop::linux_desktop

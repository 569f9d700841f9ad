#include "desktop/x11/orphan_keeper_x11.h"

#include "desktop/x11/display_x11.h"

namespace kopino::desktop::x11 {

OrphanKeeper::OrphanKeeper(Display* display, Atom selection, ::Window self)
    : display_(display),
      selection_(selection),
      self_(self),
      manager_(Intern(display, "CLIPBOARD_MANAGER")) {}

void OrphanKeeper::Restart() {
  owner_ = XGetSelectionOwner(display_, selection_);
  ++ownership_;
  read_.reset();
  taken_at_ = CurrentTime;
}

OrphanKeeper::Reading OrphanKeeper::BeginRead() const {
  // A change the server has made but we have not handled yet would make the read count for
  // the ownership before it.
  const bool current =
      owner_ != None && owner_ != self_ && XGetSelectionOwner(display_, selection_) == owner_;
  return {ownership_, current};
}

void OrphanKeeper::Read(const Reading& reading, const std::optional<std::string>& text) {
  // A change handled during the read (the events that come while we wait for the owner's
  // answer) makes it count for no ownership; the owner may well have ended since it answered.
  if (!reading.current || reading.ownership != ownership_) return;
  read_ = text ? std::make_shared<const std::string>(*text) : nullptr;
}

OrphanKeeper::Outcome OrphanKeeper::Changed(const XFixesSelectionNotifyEvent& change) {
  Outcome outcome;
  if (change.selection != selection_) return outcome;
  const bool gone = change.subtype != XFixesSetSelectionOwnerNotify || change.owner == None;
  std::shared_ptr<const std::string> orphan = gone ? std::move(read_) : nullptr;
  ++ownership_;
  read_.reset();
  owner_ = gone ? None : change.owner;
  if (!gone && change.owner == self_ && taken_at_ != CurrentTime &&
      change.selection_timestamp == taken_at_) {
    // Our take: the owner is ours, the text what it was.
    taken_at_ = CurrentTime;
    outcome.report = false;
    return outcome;
  }
  // A session's clipboard manager keeps it, with every format the owner gave it.
  if (!orphan || XGetSelectionOwner(display_, manager_) != None) return outcome;
  // The time of the owner's end: a program that has taken the selection since keeps it.
  XSetSelectionOwner(display_, selection_, self_, change.timestamp);
  if (XGetSelectionOwner(display_, selection_) != self_) return outcome;
  taken_at_ = change.timestamp;
  outcome = {false, std::move(orphan), change.timestamp};
  return outcome;
}

}  // namespace kopino::desktop::x11

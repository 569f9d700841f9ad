#include "desktop/linux/orphan_keeper.h"

namespace kopino::desktop::linux_desktop {

void OrphanKeeper::Watch(bool on) {
  watching_ = on;
  ++copy_;
  read_.reset();
}

OrphanKeeper::Reading OrphanKeeper::BeginRead(bool current) const {
  return {copy_, watching_ && current};
}

void OrphanKeeper::Read(const Reading& reading, const std::optional<std::string>& text) {
  // A change handled during the read (while waiting for the owner's answer) makes it count for
  // no copy: the owner may well have ended since it answered.
  if (!reading.counts || reading.copy != copy_) return;
  read_ = text ? std::make_shared<const std::string>(*text) : nullptr;
}

std::shared_ptr<const std::string> OrphanKeeper::Changed(bool gone) {
  ++copy_;
  std::shared_ptr<const std::string> orphan = std::move(read_);
  return gone && watching_ ? orphan : nullptr;
}

}  // namespace kopino::desktop::linux_desktop

/*
 * Rounds a range inward to 2 MiB boundaries and hands what is left to madvise.
 */
#include "desktop/linux/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace kopino::desktop::linux_desktop {

void AdviseHugePages(void* data, std::size_t size) {
  constexpr std::uintptr_t kMask = ~(std::uintptr_t{kHugePageSize} - 1);
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (start + kHugePageSize - 1) & kMask;
  const std::uintptr_t end = (start + size) & kMask;
  // A range from 1 MiB to 3 MiB rounds to 2 and 2, which leaves nothing to advise.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace kopino::desktop::linux_desktop

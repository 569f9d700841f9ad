// Large texts are faulted in 2 MiB at a time instead of 4 KiB where the kernel offers huge
// pages: a 64 MB copy otherwise spends a good part of its read in some 16,000 page faults.
#pragma once

#include <cstddef>

namespace kopino::desktop::linux_desktop {

inline constexpr std::size_t kHugePageSize = std::size_t{2} << 20;

// Asks for huge pages on the whole 2 MiB pages inside [data, data + size). Only advice:
// without huge pages the memory fills page by page as before.
void AdviseHugePages(void* data, std::size_t size);

}  // namespace kopino::desktop::linux_desktop

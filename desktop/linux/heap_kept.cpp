#include "desktop/linux/heap_kept.h"

#include <malloc.h>

namespace kopino::desktop::linux_desktop {
namespace {

// glibc's default; it stays fixed because the program pins the mmap threshold.
constexpr int kTrimThreshold = 128 * 1024;
// Above the largest piece's buffer with room for the heap's own bookkeeping.
constexpr int kKeptWhileReading = 4 << 20;

}  // namespace

HeapKeptWhileReading::HeapKeptWhileReading() {
  mallopt(M_TRIM_THRESHOLD, kKeptWhileReading);
}

HeapKeptWhileReading::~HeapKeptWhileReading() {
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  malloc_trim(0);
}

}  // namespace kopino::desktop::linux_desktop

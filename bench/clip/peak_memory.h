// The process's peak resident memory so far.
#pragma once

#include <cstddef>

namespace kopino::clip::bench {

// Bytes, from VmHWM of /proc/self/status; 0 where that is not available.
std::size_t PeakResidentBytes();

// Builds a history of 100 entries of 1 MB through the watcher on the in-memory desktop and
// prints the growth of the peak against the sum of the texts. Run first, in a fresh process.
void ReportHistoryMemory();

}  // namespace kopino::clip::bench

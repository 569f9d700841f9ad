// Counts the bytes this program holds on the heap, so that a benchmark can tell the peak that one
// call took. The counting operator new and delete live in heap_counter.cpp.
#pragma once

#include <cstddef>

namespace kopino::bench {

// Bytes allocated and not yet freed.
std::size_t HeapBytesInUse();
// The most bytes in use since the last ResetHeapPeak().
std::size_t HeapPeakBytes();
// Starts a new peak from the bytes in use now.
void ResetHeapPeak();

}  // namespace kopino::bench

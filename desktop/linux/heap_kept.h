// While a large copy arrives in pieces, the buffers of the pieces (Xlib's replies of a quarter
// megabyte, taken and freed hundreds of times for one copy) reuse the same pages of the heap:
// with glibc's default each free handed them back to the system and the next piece faulted
// them in again, some 25,000 page faults for 64 MB. Once the copy is whole the heap hands back
// what it kept, so Kopino at rest holds no more than before.
#pragma once

namespace kopino::desktop::linux_desktop {

class HeapKeptWhileReading {
 public:
  HeapKeptWhileReading();
  ~HeapKeptWhileReading();
  HeapKeptWhileReading(const HeapKeptWhileReading&) = delete;
  HeapKeptWhileReading& operator=(const HeapKeptWhileReading&) = delete;
};

}  // namespace kopino::desktop::linux_desktop

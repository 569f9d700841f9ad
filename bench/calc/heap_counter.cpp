// Global operator new and delete that keep a running total of the bytes in use and its peak.
// Each block carries its size in a header of its own; one thread allocates at a time here, but
// the counters are atomic so that the benchmark library's threads cannot corrupt them.
#include "heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace kopino::bench {
namespace {

std::atomic<std::size_t> in_use{0};
std::atomic<std::size_t> peak{0};

// Keeps the block's alignment for every fundamental type.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t now = in_use.fetch_add(size) + size;
  std::size_t seen = peak.load();
  while (now > seen && !peak.compare_exchange_weak(seen, now)) {
  }
  return block + kHeader;
}

void Free(void* pointer) {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - kHeader;
  in_use.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

std::size_t HeapBytesInUse() {
  return in_use.load();
}
std::size_t HeapPeakBytes() {
  return peak.load();
}
void ResetHeapPeak() {
  peak.store(in_use.load());
}

}  // namespace kopino::bench

void* operator new(std::size_t size) {
  return kopino::bench::Allocate(size);
}
void* operator new[](std::size_t size) {
  return kopino::bench::Allocate(size);
}
void operator delete(void* pointer) noexcept {
  kopino::bench::Free(pointer);
}
void operator delete[](void* pointer) noexcept {
  kopino::bench::Free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  kopino::bench::Free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  kopino::bench::Free(pointer);
}

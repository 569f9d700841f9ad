#include "desktop/linux/read_buffer.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "desktop/errors.h"

namespace kopino::desktop::linux_desktop {
namespace {

constexpr std::size_t kFirst = 64 * 1024, kLargest = 4 * 1024 * 1024;
constexpr std::size_t kHugePageSize = std::size_t{2} << 20;
// glibc's default; it stays fixed because the program pins the mmap threshold.
constexpr int kTrimThreshold = 128 * 1024;
// Above Xlib's largest reply with room for the heap's own bookkeeping.
constexpr int kKeptWhileReading = 4 << 20;

// Asks for huge pages on the whole 2 MiB pages inside [data, data + size). Only advice: without
// huge pages the memory fills page by page.
void AdviseHugePages(void* data, std::size_t size) {
  constexpr std::uintptr_t kMask = ~(std::uintptr_t{kHugePageSize} - 1);
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (start + kHugePageSize - 1) & kMask;
  const std::uintptr_t end = (start + size) & kMask;
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

bool IsMapped(std::size_t size) {
  return size >= kHugePageSize;
}

// `size` bytes starting on a huge page's boundary, so that the kernel can back all of them with
// huge pages.
char* MapHuge(std::size_t size) {
  void* mapped = mmap(nullptr, size + kHugePageSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kHugePageSize - 1) & ~(kHugePageSize - 1);
  if (aligned > start) munmap(mapped, aligned - start);
  if (const std::uintptr_t end = start + size + kHugePageSize; end > aligned + size) {
    munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
  }
  AdviseHugePages(reinterpret_cast<void*>(aligned), size);
  return reinterpret_cast<char*>(aligned);
}

}  // namespace

ReadBuffer::ReadBuffer(std::size_t limit, std::size_t expected)
    : limit_(limit), expected_(expected) {
  if (expected > limit) throw ClipboardError();
  if (expected > kFirst) KeepHeap();
}

ReadBuffer::~ReadBuffer() {
  for (const Piece& piece : pieces_) {
    if (IsMapped(piece.size)) {
      munmap(piece.bytes, piece.size);
    } else {
      delete[] piece.bytes;
    }
  }
  if (!heap_kept_) return;
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  malloc_trim(0);
}

void ReadBuffer::KeepHeap() {
  heap_kept_ = true;
  mallopt(M_TRIM_THRESHOLD, kKeptWhileReading);
}

std::span<char> ReadBuffer::Room() {
  if (pieces_.empty() || pieces_.back().used == pieces_.back().size) {
    const std::size_t size =
        pieces_.empty() ? std::max(kFirst, expected_) : std::min(pieces_.back().size * 2, kLargest);
    if (!pieces_.empty() && !heap_kept_) KeepHeap();
    pieces_.reserve(pieces_.size() + 1);
    pieces_.push_back({IsMapped(size) ? MapHuge(size) : new char[size], size, 0});
  }
  Piece& last = pieces_.back();
  return {last.bytes + last.used, last.size - last.used};
}

void ReadBuffer::Took(std::size_t n) {
  pieces_.back().used += n;
  size_ += n;
  if (size_ > limit_) throw ClipboardError();
}

void ReadBuffer::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::span<char> room = Room();
    const std::size_t n = std::min(room.size(), bytes.size());
    std::memcpy(room.data(), bytes.data(), n);
    Took(n);
    bytes.remove_prefix(n);
  }
}

std::string ReadBuffer::Join() const {
  std::string text;
  text.reserve(size_);
  AdviseHugePages(text.data(), text.capacity());
  for (const Piece& piece : pieces_) text.append(piece.bytes, piece.used);
  return text;
}

}  // namespace kopino::desktop::linux_desktop

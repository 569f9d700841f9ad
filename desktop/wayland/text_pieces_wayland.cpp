#include "desktop/wayland/text_pieces_wayland.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "desktop/linux/huge_pages.h"

namespace kopino::desktop::wayland {
namespace {

constexpr std::size_t kFirst = 64 * 1024, kLargest = 4 * 1024 * 1024;
using linux_desktop::kHugePageSize;

// `size` bytes (a multiple of kHugePageSize) starting on a huge page's boundary, so that the
// kernel can back all of them with huge pages.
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
  linux_desktop::AdviseHugePages(reinterpret_cast<void*>(aligned), size);
  return reinterpret_cast<char*>(aligned);
}

bool IsMapped(std::size_t size) {
  return size >= kHugePageSize;
}

}  // namespace

TextPieces::~TextPieces() {
  for (const Piece& piece : pieces_) {
    if (IsMapped(piece.size)) {
      munmap(piece.bytes, piece.size);
    } else {
      delete[] piece.bytes;
    }
  }
}

std::span<char> TextPieces::Room() {
  if (pieces_.empty() || pieces_.back().used == pieces_.back().size) {
    const std::size_t size = pieces_.empty() ? kFirst : std::min(pieces_.back().size * 2, kLargest);
    pieces_.reserve(pieces_.size() + 1);
    pieces_.push_back({IsMapped(size) ? MapHuge(size) : new char[size], size, 0});
  }
  Piece& last = pieces_.back();
  return {last.bytes + last.used, last.size - last.used};
}

void TextPieces::Took(std::size_t n) {
  pieces_.back().used += n;
  size_ += n;
}

std::string TextPieces::Join() const {
  std::string text;
  text.reserve(size_);
  for (const Piece& piece : pieces_) text.append(piece.bytes, piece.used);
  return text;
}

}  // namespace kopino::desktop::wayland

// What an owner writes into a pipe, read into pieces that never move: a large copy is copied
// once, when it is whole, instead of at each growth of one buffer while the owner waits on a
// full pipe. The pieces double from 64 KiB up to 4 MiB, so a small text takes one piece; those
// of 2 MiB and more are mapped on huge pages where the kernel offers them, which takes a 64 MB
// copy in some 30 page faults instead of 16,000.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kopino::desktop::wayland {

class TextPieces {
 public:
  TextPieces() = default;
  ~TextPieces();
  TextPieces(const TextPieces&) = delete;
  TextPieces& operator=(const TextPieces&) = delete;

  // Room for the next read: the rest of the last piece, or a new one. Throws std::bad_alloc.
  std::span<char> Room();
  // `n` bytes were read into the room.
  void Took(std::size_t n);

  std::size_t size() const { return size_; }
  // The whole text, in one string.
  std::string Join() const;

 private:
  struct Piece {
    char* bytes;
    std::size_t size;
    std::size_t used;
  };

  std::vector<Piece> pieces_;
  std::size_t size_ = 0;
};

}  // namespace kopino::desktop::wayland

// Where the bytes of another program's copy go while they arrive, through a pipe or in an X
// selection's pieces. They go into pieces that never move: a large copy is copied once, when it
// is whole, instead of at each growth of one buffer while the owner waits. The pieces double
// from 64 KiB up to 4 MiB (or the first one is as large as the owner announced), so that a
// small text takes one piece; those of 2 MiB and more, and the whole text, are on huge pages
// where the kernel offers them, which takes a 64 MB copy in some hundred page faults instead of
// 16,000 for the text and as many again for its pieces. While a large text arrives the heap
// keeps the pages it is handed back (Xlib's reply of a quarter megabyte for each piece of a
// selection, taken and freed hundreds of times for one copy), and hands them back once the
// buffer is gone.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kopino::desktop::linux_desktop {

class ReadBuffer {
 public:
  // Throws ClipboardError once more than `limit` bytes arrive, or when `expected` (the size
  // the owner announced, a lower bound) is more already.
  explicit ReadBuffer(std::size_t limit, std::size_t expected = 0);
  ~ReadBuffer();
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;

  // Room for the next read: the rest of the last piece, or a new one. Throws std::bad_alloc.
  std::span<char> Room();
  // `n` bytes were read into the room.
  void Took(std::size_t n);
  // Copies `bytes` in.
  void Append(std::string_view bytes);

  std::size_t size() const { return size_; }
  // The whole text, in one string.
  std::string Join() const;

 private:
  struct Piece {
    char* bytes;
    std::size_t size;
    std::size_t used;
  };

  // The heap keeps what it is handed back until the buffer is gone.
  void KeepHeap();

  std::size_t limit_;
  std::size_t expected_;
  std::vector<Piece> pieces_;
  std::size_t size_ = 0;
  bool heap_kept_ = false;
};

}  // namespace kopino::desktop::linux_desktop

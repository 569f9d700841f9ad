// A stack of byte positions in one formula text, held in 4 bytes each whenever the text is short
// enough, and in blocks, so that growing it never copies what it holds. The evaluator keeps the
// tokens that wait on its stacks this way: as positions, not as texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>

namespace kopino::calc::detail {

class PositionStack {
 public:
  // A value that is no position in any text; it may be pushed like one.
  static constexpr std::size_t kNoPosition = std::numeric_limits<std::size_t>::max();

  // Positions pushed lie below `text_size`.
  explicit PositionStack(std::size_t text_size)
      : narrow_(text_size < std::numeric_limits<std::uint32_t>::max()) {}

  bool empty() const { return size() == 0; }
  std::size_t size() const { return narrow_ ? small_.size() : large_.size(); }

  void Push(std::size_t position) {
    if (narrow_) {
      small_.push_back(position == kNoPosition ? kNarrowNone
                                               : static_cast<std::uint32_t>(position));
    } else {
      large_.push_back(position);
    }
  }
  std::size_t Top() const { return narrow_ ? Widen(small_.back()) : large_.back(); }
  std::size_t Bottom() const { return narrow_ ? Widen(small_.front()) : large_.front(); }
  void Pop() {
    if (narrow_) {
      small_.pop_back();
    } else {
      large_.pop_back();
    }
  }
  void PopBottom() {
    if (narrow_) {
      small_.pop_front();
    } else {
      large_.pop_front();
    }
  }

 private:
  static constexpr std::uint32_t kNarrowNone = std::numeric_limits<std::uint32_t>::max();
  static std::size_t Widen(std::uint32_t position) {
    return position == kNarrowNone ? kNoPosition : position;
  }

  bool narrow_;
  std::deque<std::uint32_t> small_;
  std::deque<std::uint64_t> large_;
};

}  // namespace kopino::calc::detail

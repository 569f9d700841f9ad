// Small value types shared by the desktop layer and the forms.
#pragma once

#include <cstdint>
#include <string>

namespace kopino::desktop {

// A window of the desktop, ours or another program's. 0 is "no window".
using WindowHandle = std::uintptr_t;
inline constexpr WindowHandle kNoWindow = 0;

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Left, top, width, height in pixels at 96 dpi; the Win32 layer scales them.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

struct FontSpec {
  std::string face;  // e.g. "ＭＳ Ｐゴシック"; the desktop's Japanese UI font when absent
  int height = 12;   // pixels at 96 dpi
  bool bold = false;
};

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// Virtual-key codes the forms use.
namespace vk {
inline constexpr std::uint16_t kControl = 0x11;
inline constexpr std::uint16_t kSpace = 0x20;
inline constexpr std::uint16_t kUp = 0x26;
inline constexpr std::uint16_t kDown = 0x28;
inline constexpr std::uint16_t kV = 0x56;
}  // namespace vk

}  // namespace kopino::desktop

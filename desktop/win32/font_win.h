// GDI fonts made from the layouts' font descriptions.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "desktop/window.h"

namespace kopino::desktop::win32 {

// `face` when the desktop has it (installed, or mapped by a font substitute); otherwise the
// desktop's Japanese UI font, and failing that its message font.
std::wstring AvailableFace(std::string_view face);

// A font of a FontSpec at a DPI, in the Shift-JIS character set; released with this object.
// FontSpec::height is the character height at 96 dpi.
class ScaledFont {
 public:
  ScaledFont(const FontSpec& spec, UINT dpi);
  ~ScaledFont();
  ScaledFont(const ScaledFont&) = delete;
  ScaledFont& operator=(const ScaledFont&) = delete;

  HFONT handle() const { return font_; }
  void Rescale(UINT dpi);

 private:
  FontSpec spec_;
  std::wstring face_;
  HFONT font_ = nullptr;
};

}  // namespace kopino::desktop::win32

// GDI fonts made from the layouts' font descriptions.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "desktop/types.h"
#include "desktop/win32/handles_win.h"

namespace kopino::desktop::win32 {

// `face` when the desktop has it (installed, or mapped by a font substitute); otherwise the
// desktop's Japanese UI font, and failing that its message font.
std::wstring AvailableFace(std::string_view face);

// A font of a FontSpec at a DPI, in the Shift-JIS character set, underlined or not; released
// with this object. FontSpec::height is the character height at 96 dpi.
class ScaledFont {
 public:
  ScaledFont(const FontSpec& spec, UINT dpi, bool underline = false);

  HFONT handle() const { return font_.get(); }
  void Rescale(UINT dpi);
  void SetUnderline(bool underline);

 private:
  FontSpec spec_;
  std::wstring face_;
  UINT dpi_;
  bool underline_;
  OwnedFont font_;
};

}  // namespace kopino::desktop::win32

/*
 * Turns a font description into a GDI font at a given DPI. The face is settled once, when a
 * ScaledFont is built: the wanted name, else the first Japanese UI face installed, else the
 * message font. Later changes of DPI or underline go through Rescale, which builds the whole font
 * again from the stored values.
 */
#include "desktop/win32/font_win.h"

#include "desktop/win32/dpi_win.h"
#include "desktop/win32/wide_text_win.h"

namespace kopino::desktop::win32 {
namespace {

bool FaceInstalled(const std::wstring& face) {
  // An empty name would make the enumeration below report fonts of every face, and so count as
  // found. LF_FACESIZE includes the terminating null, so a name of that length does not fit.
  if (face.empty() || face.size() >= LF_FACESIZE) return false;
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, face.size());
  bool found = false;
  const WindowDc screen(nullptr);
  EnumFontFamiliesExW(
      screen.get(), &wanted,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
        *reinterpret_cast<bool*>(found) = true;
        // Returning 0 ends the enumeration, as one match is enough.
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// GDI maps a face listed under FontSubstitutes to another font, as Wine does for the Japanese
// faces Windows ships.
bool FaceSubstituted(const std::wstring& face) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                    L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return false;
  }
  const bool listed =
      RegQueryValueExW(key, face.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return listed;
}

bool FaceAvailable(const std::wstring& face) {
  return FaceInstalled(face) || FaceSubstituted(face);
}

std::wstring MessageFontFace() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  // On failure the face is empty, and GDI then chooses a font by the other attributes.
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
  return metrics.lfMessageFont.lfFaceName;
}

}  // namespace

std::wstring AvailableFace(std::string_view face) {
  std::wstring wanted = WideFromUtf8(face);
  if (FaceAvailable(wanted)) return wanted;
  // Newest first: Windows 10, Vista, XP.
  for (const wchar_t* japanese_ui : {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic"}) {
    if (FaceInstalled(japanese_ui)) return japanese_ui;
  }
  return MessageFontFace();
}

ScaledFont::ScaledFont(const FontSpec& spec, UINT dpi, bool underline)
    : spec_(spec), face_(AvailableFace(spec.face)), dpi_(dpi), underline_(underline) {
  Rescale(dpi);
}

void ScaledFont::SetUnderline(bool underline) {
  underline_ = underline;
  Rescale(dpi_);
}

void ScaledFont::Rescale(UINT dpi) {
  dpi_ = dpi;
  LOGFONTW font{};
  font.lfHeight = -ScaleToDpi(spec_.height, dpi);  // negative: character height, not cell
  font.lfWeight = spec_.bold ? FW_BOLD : FW_NORMAL;
  font.lfUnderline = underline_ ? TRUE : FALSE;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Copies one character less than the array holds, so that the zeroed last one still ends the
  // name.
  face_.copy(font.lfFaceName, LF_FACESIZE - 1);
  // A font that cannot be made keeps the old one rather than none.
  if (HFONT scaled = CreateFontIndirectW(&font)) font_.reset(scaled);
}

}  // namespace kopino::desktop::win32

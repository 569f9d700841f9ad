#include "desktop/errors.h"

namespace kopino::desktop {

ClipboardError::ClipboardError() : Error(std::string(kClipboardOpenFailed)) {}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

}  // namespace kopino::desktop

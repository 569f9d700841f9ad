/*
 * Makes the decisions of a clipboard read without touching a display system: ReadDeadline bounds
 * the wait, ChooseTextType picks an entry of the offer, and OwnersText turns the bytes fetched for
 * it into UTF-8.
 */
#include "desktop/linux/clipboard_policy.h"

#include <glib.h>
#include <strings.h>

#include <algorithm>

#include "desktop/latin1_text.h"

namespace kopino::desktop::linux_desktop {
namespace {

bool SameType(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

ReadDeadline::ReadDeadline(const ReadLimits& limits)
    : silence_(limits.silence),
      end_(Clock::now() + limits.whole),
      silence_end_(Clock::now() + limits.silence) {}

void ReadDeadline::Heard() {
  silence_end_ = Clock::now() + silence_;
}

ReadDeadline::Clock::time_point ReadDeadline::GiveUp() const {
  // With the default limits, an owner heard at 5 s moves the silence's end to 7 s, but the read
  // still gives up at 6 s.
  return std::min(end_, silence_end_);
}

std::optional<TypeToRead> ChooseTextType(std::span<const std::string> offered, bool x11_encodings) {
  const auto find = [&](std::string_view type) {
    return std::find_if(offered.begin(), offered.end(),
                        [&](const std::string& name) { return SameType(name, type); });
  };
  if (find(kPasswordHint) != offered.end()) return std::nullopt;
  // The table's order decides, not the offer's: for STRING, UTF8_STRING the result is place 1 with
  // kUtf8.
  for (const TextType& type : kTextTypes) {
    if (type.encoding == TextEncoding::kX11 && !x11_encodings) continue;
    if (const auto it = find(type.name); it != offered.end()) {
      return TypeToRead{static_cast<std::size_t>(it - offered.begin()), type.encoding};
    }
  }
  return std::nullopt;
}

std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::string OwnersText(std::string bytes, TextEncoding encoding) {
  bytes.resize(UpToNul(bytes).size());
  if (encoding == TextEncoding::kLatin1) return Utf8FromLatin1(bytes);
  // Whatever is not kLatin1 counts as UTF-8 from here on, so kX11 bytes must have been decoded
  // before the call.
  if (g_utf8_validate_len(bytes.data(), bytes.size(), nullptr)) return bytes;
  gchar* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
  std::string text(valid);
  g_free(valid);
  return text;
}

}  // namespace kopino::desktop::linux_desktop

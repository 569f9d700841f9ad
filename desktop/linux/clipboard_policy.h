// What Kopino's clipboard decides on every Linux display system, whatever carries the bytes:
// how long and how much a read of another program's copy may take, which of a copy's types is
// read (and that a password manager's copy is never read), and how the bytes read become
// Kopino's text. The transports (X11's selections, Wayland's pipes) only carry the bytes.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kopino::desktop::linux_desktop {

// How long a read waits, and for how much. A 64 MB copy from a live owner takes about 0.2 s on
// an idle machine and up to 2 s on one six times oversubscribed (bench/x11/capture_bench_x11):
// the whole read is allowed three times that. A hung owner, one that ended in the middle or one
// that trickles fails the read with ClipboardError, as a clipboard held open does on Windows.
struct ReadLimits {
  std::chrono::milliseconds silence{2000};  // with nothing from the owner
  std::chrono::milliseconds whole{6000};    // from the request to the text's end
  std::size_t bytes = std::size_t{256} << 20;
};

// When a read gives up: after `silence` without a sign of life from the owner, and at the
// latest `whole` after it began.
class ReadDeadline {
 public:
  using Clock = std::chrono::steady_clock;
  explicit ReadDeadline(const ReadLimits& limits);
  // Something came from the owner: it gets more time, up to the whole read's.
  void Heard();
  Clock::time_point GiveUp() const;

 private:
  std::chrono::milliseconds silence_;
  Clock::time_point end_;
  Clock::time_point silence_end_;
};

// Set by password managers on their copies ("secret", in KeePassXC's and KDE's): such a copy is
// never read, whatever the hint says, so that not even the hint's own content is asked for.
inline constexpr std::string_view kPasswordHint = "x-kde-passwordManagerHint";

enum class TextEncoding {
  kUtf8,
  kLatin1,
  kX11,  // COMPOUND_TEXT, or TEXT, whose answer names its own encoding: only Xlib decodes them
};

struct TextType {
  std::string_view name;
  TextEncoding encoding;
};

// The text types in the order they are read: those that carry every character first (a bare
// text/plain is UTF-8: that is what programs send), STRING, which is Latin-1, last.
inline constexpr std::array<TextType, 6> kTextTypes{{
    {"text/plain;charset=utf-8", TextEncoding::kUtf8},
    {"UTF8_STRING", TextEncoding::kUtf8},
    {"text/plain", TextEncoding::kUtf8},
    {"COMPOUND_TEXT", TextEncoding::kX11},
    {"TEXT", TextEncoding::kX11},
    {"STRING", TextEncoding::kLatin1},
}};
// The UTF-8 ones: what Kopino's own copies offer on Wayland.
inline constexpr std::array<std::string_view, 3> kUtf8Types{kTextTypes[0].name, kTextTypes[1].name,
                                                            kTextTypes[2].name};

// The type to ask for: its place among `offered` (asked for as the offer spells it) and how its
// bytes are encoded. Names are compared regardless of case (a charset may be spelt UTF-8).
struct TypeToRead {
  std::size_t offered_at;
  TextEncoding encoding;
};
// Nothing when the offer carries the password manager's hint or no text type the reader can
// decode (`x11_encodings`: whether it decodes X11's own).
std::optional<TypeToRead> ChooseTextType(std::span<const std::string> offered, bool x11_encodings);

// `text` up to its first NUL: Kopino's texts end there, as on Windows.
std::string_view UpToNul(std::string_view text);

// An owner's bytes as Kopino's text: up to the first NUL, in UTF-8, each byte that starts no
// valid UTF-8 sequence (Latin-1 labelled as UTF-8, say) as U+FFFD.
std::string OwnersText(std::string bytes, TextEncoding encoding);

}  // namespace kopino::desktop::linux_desktop

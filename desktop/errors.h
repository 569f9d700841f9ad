// Errors that end the event handler in which they occur. The handler guard shows their
// message in the error box and the event loop goes on with the next event.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kopino::desktop {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The clipboard could not be opened (another program holds it) or written.
class ClipboardError : public Error {
 public:
  ClipboardError();
};

inline constexpr std::string_view kClipboardOpenFailed = "クリップボードを開くことができません";

// The text the error box shows for a message: the message with a full stop appended when its
// last byte sorts after "." in byte order. Every letter, digit and Japanese character does;
// a message ending in "." or a blank, and the empty message, are shown as they are.
std::string ErrorBoxText(std::string_view message);

}  // namespace kopino::desktop

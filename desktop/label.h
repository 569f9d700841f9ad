// A static text of fixed size that the desktop draws itself: its own font, colours and
// underline; tabs expanded, line breaks honoured, "&" underlines the next character and "&&"
// shows one; what does not fit is cut off. It may wrap its words and align right, and reports
// the mouse moving over it and clicks on it (the links of the version page).
// Win32: a window of Kopino's label class, drawn with DrawTextW.
#pragma once

#include <functional>
#include <string_view>

#include "desktop/types.h"

namespace kopino::desktop {

enum class TextAlign { kLeft, kRight };

struct LabelArgs {
  Bounds bounds{};
  FontSpec font{};
  Color text_color{};
  Color background{};
  bool transparent = false;  // its container's background shows behind the text
  bool word_wrap = false;
  TextAlign align = TextAlign::kLeft;
  bool underline = false;
  std::function<void()> on_mouse_move{};  // the mouse moves over the label
  std::function<void()> on_click{};       // a click with the left button
};

class Label {
 public:
  virtual ~Label() = default;
  virtual void SetCaption(std::string_view text) = 0;
  virtual Color TextColor() const = 0;
  virtual void SetTextColor(Color color) = 0;
  virtual void SetUnderlined(bool underlined) = 0;
};

}  // namespace kopino::desktop

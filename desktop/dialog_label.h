// A label of a dialog: a static text of fixed size that may wrap its words, align right, change
// its text colour and underline, and report the mouse moving over it and clicks on it (the
// links of the version page).
// Win32: a window of the label class with SS_NOTIFY-like handling of WM_MOUSEMOVE and clicks.
#pragma once

#include <functional>

#include "desktop/types.h"
#include "desktop/window.h"

namespace kopino::desktop {

enum class TextAlign { kLeft, kRight };

struct DialogLabelArgs {
  LabelSpec label{};  // place, font, text colour, background, transparency
  bool word_wrap = false;
  TextAlign align = TextAlign::kLeft;
  bool underline = false;
  std::function<void()> on_mouse_move{};  // the mouse moves over the label
  std::function<void()> on_click{};       // a click with the left button
};

class DialogLabel : public Label {
 public:
  virtual Color TextColor() const = 0;
  virtual void SetTextColor(Color color) = 0;
  virtual bool Underlined() const = 0;
  virtual void SetUnderlined(bool underlined) = 0;
};

}  // namespace kopino::desktop

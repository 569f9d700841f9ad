/*
 * Turns the constants of the header into the window and label descriptions that the desktop takes.
 * The builders keep no state and return a new value at each call, and DialogFont gives them all
 * the same face.
 */
#include "shell/option_layout.h"

#include <string>

namespace kopino::shell {
namespace {

// The face is copied because FontSpec is given a std::string and the constant is a string_view.
// Called without arguments it gives height 12, not bold, so the window, page and memo labels
// match.
desktop::FontSpec DialogFont(int height = kOptionFontHeight, bool bold = false) {
  return {std::string(kOptionFontFace), height, bold};
}

}  // namespace

desktop::WindowSpec OptionWindowLayout() {
  desktop::WindowSpec window;
  window.caption = std::string(kOptionCaption);
  window.client = kOptionClientSize;
  window.font = DialogFont();
  window.topmost = false;
  window.dialog_frame = false;
  window.centre_on_first_show = true;
  return window;
}

desktop::LabelArgs PageLabel(const desktop::Bounds& bounds) {
  desktop::LabelArgs label;
  label.bounds = bounds;
  label.font = DialogFont();
  label.text_color = kBlack;
  label.transparent = true;
  return label;
}

desktop::LabelArgs MemoLabel(const desktop::Bounds& bounds) {
  desktop::LabelArgs label;
  label.bounds = bounds;
  label.font = DialogFont();
  label.text_color = kWhite;
  label.background = kTeal;
  label.word_wrap = true;
  return label;
}

desktop::LabelArgs VersionLabel(const desktop::Bounds& bounds, int height, bool bold) {
  desktop::LabelArgs label;
  label.bounds = bounds;
  label.font = DialogFont(height, bold);
  label.text_color = kWhite;
  label.background = kTeal;
  label.transparent = true;
  return label;
}

}  // namespace kopino::shell

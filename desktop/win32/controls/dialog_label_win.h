// A label of a dialog, drawn by Kopino itself with DrawTextW
// (https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-drawtextw) like a static
// with SS_NOTIFY: its own font, colour and underline, word wrap and right alignment when asked,
// its container's colour behind a transparent one; mouse moves and left clicks are reported.
#pragma once

#include <memory>

#include "desktop/dialog_label.h"
#include "desktop/win32/controls/container_win.h"
#include "desktop/win32/font_win.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

class Win32DialogLabel final : public DialogLabel, private WindowBase {
 public:
  Win32DialogLabel(ControlHost& host, const Win32Container& parent, const DialogLabelArgs& args);
  ~Win32DialogLabel() override;
  Win32DialogLabel(const Win32DialogLabel&) = delete;
  Win32DialogLabel& operator=(const Win32DialogLabel&) = delete;

  std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view text) override;
  Color TextColor() const override { return color_; }
  void SetTextColor(Color color) override;
  bool Underlined() const override { return underlined_; }
  void SetUnderlined(bool underlined) override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint();
  void MakeFont();

  ControlHost& host_;
  const Win32Container& parent_;
  DialogLabelArgs args_;
  std::string caption_;
  Color color_;
  bool underlined_;
  HBRUSH background_ = nullptr;  // null when transparent
  HFONT font_ = nullptr;
  bool pressed_ = false;
};

}  // namespace kopino::desktop::win32

// A label drawn by Kopino itself with DrawTextW
// (https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-drawtextw): its own font,
// colour and underline, word wrap and right alignment when asked, its container's colour
// behind a transparent one; mouse moves and left clicks are reported, as by a static with
// SS_NOTIFY. It draws from a copy of its own of the part that can show, so that an entry of
// many MB (the popup's pane) costs nothing per paint and never goes into the window text,
// which Windows keeps in a heap the whole session shares. WM_GETTEXT answers with that part.
#pragma once

#include <string>

#include "desktop/label.h"
#include "desktop/win32/controls/container_win.h"
#include "desktop/win32/font_win.h"
#include "desktop/win32/handles_win.h"
#include "desktop/win32/window_base_win.h"

namespace kopino::desktop::win32 {

class Win32Label final : public Label, private WindowBase {
 public:
  Win32Label(ControlHost& host, const Win32Container& parent, const LabelArgs& args);
  ~Win32Label() override;
  Win32Label(const Win32Label&) = delete;
  Win32Label& operator=(const Win32Label&) = delete;

  using WindowBase::hwnd;

  std::string Caption() const { return caption_; }
  void SetCaption(std::string_view text) override;
  Color TextColor() const override { return color_; }
  void SetTextColor(Color color) override;
  bool Underlined() const { return underlined_; }
  void SetUnderlined(bool underlined) override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Takes the part of the caption that the label's size and font can show.
  void TakeVisiblePart();
  void Draw(HDC dc);
  LRESULT CopyShownText(WPARAM capacity, LPARAM buffer) const;

  ControlHost& host_;
  const Win32Container& parent_;
  LabelArgs args_;
  std::string caption_;
  std::wstring shown_;
  Color color_;
  bool underlined_;
  ScaledFont font_;
  OwnedBrush background_;  // null when transparent
  bool pressed_ = false;
};

}  // namespace kopino::desktop::win32

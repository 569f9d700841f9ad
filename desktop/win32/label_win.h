// A static text drawn by Kopino itself with DrawTextW
// (https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-drawtextw): its own colours
// and font, tabs expanded, line breaks honoured, no word wrap, "&" prefixes, cut at its edges.
// It draws from a copy of its own of the part that can show, so that an entry of many MB costs
// nothing per paint and never goes into the window text, which Windows keeps in a heap the
// whole session shares. WM_GETTEXT answers with that part.
#pragma once

#include <windows.h>

#include <string>

#include "desktop/win32/font_win.h"
#include "desktop/win32/window_base_win.h"
#include "desktop/window.h"

namespace kopino::desktop::win32 {

class Win32Label final : public Label, private WindowBase {
 public:
  Win32Label(HWND parent, const LabelSpec& spec, UINT dpi);
  ~Win32Label() override;
  Win32Label(const Win32Label&) = delete;
  Win32Label& operator=(const Win32Label&) = delete;

  using WindowBase::hwnd;

  // Places the label at its 96-dpi bounds scaled to `dpi`, with its font scaled alike.
  void Place(UINT dpi);

  std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view text) override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Takes the part of the caption that the label's size and font can show.
  void TakeVisiblePart();
  void Paint();
  void Draw(HDC dc);
  LRESULT CopyShownText(WPARAM capacity, LPARAM buffer) const;

  LabelSpec spec_;
  ScaledFont font_;
  HBRUSH background_;
  std::string caption_;
  std::wstring shown_;
};

}  // namespace kopino::desktop::win32

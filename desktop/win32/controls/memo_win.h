// A multi-line text field, EDIT with ES_MULTILINE
// (https://learn.microsoft.com/windows/win32/controls/edit-control-styles): read-only when
// asked, with the scroll bars asked for; lines wrap only without the horizontal one.
#pragma once

#include "desktop/memo.h"
#include "desktop/win32/controls/container_win.h"

namespace kopino::desktop::win32 {

class Win32Memo final : public Memo {
 public:
  Win32Memo(ControlHost& host, const Win32Container& parent, const MemoArgs& args);
  std::string Text() const { return text_; }
  void SetText(std::string_view text) override;

 private:
  std::string text_;
  HWND hwnd_;
};

}  // namespace kopino::desktop::win32

// Pages with tabs: a SysTabControl32 (WC_TABCONTROL,
// https://learn.microsoft.com/windows/win32/controls/tab-controls), TCS_MULTILINE when the tabs
// may wrap, with one child container a page over its display area; TCN_SELCHANGE shows the
// chosen page and hides the others.
#pragma once

#include <memory>
#include <vector>

#include "desktop/page_control.h"
#include "desktop/win32/controls/container_win.h"

namespace kopino::desktop::win32 {

class Win32PageControl final : public PageControl {
 public:
  Win32PageControl(ControlHost& host, const Win32Container& parent, const PageControlArgs& args);
  ~Win32PageControl() override;

  int PageCount() const { return static_cast<int>(pages_.size()); }
  Win32Container& Page(int index) override;
  int ActivePage() const;  // the page shown; the first at creation
  void SetActivePage(int index);

 private:
  void ShowOnly(int index);
  RECT DisplayArea() const;

  HWND hwnd_;
  std::vector<std::unique_ptr<Win32Container>> pages_;
};

}  // namespace kopino::desktop::win32

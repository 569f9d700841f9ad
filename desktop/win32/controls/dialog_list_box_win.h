// A list box on a dialog's container: the window's own LISTBOX wrapper (list_box_win.h), with
// its LBN_SELCHANGE and LBN_DBLCLK routed to the callbacks of the dialog's arguments.
#pragma once

#include <memory>

#include "desktop/dialog_list_box.h"
#include "desktop/win32/controls/container_win.h"
#include "desktop/win32/list_box_win.h"

namespace kopino::desktop::win32 {

class Win32DialogListBox final : public ListBoxEvents {
 public:
  Win32DialogListBox(ControlHost& host, const Win32Container& parent,
                     const DialogListBoxArgs& args);
  ListBox& list() { return *list_; }

  void Click() override;
  void DoubleClick() override;

 private:
  // At the layout's bounds and item height scaled to the host's DPI, in its font.
  void Place();

  ControlHost& host_;
  DialogListBoxArgs args_;
  std::unique_ptr<Win32ListBox> list_;
};

}  // namespace kopino::desktop::win32

// The controls of a window (the dialog's, the popup's list and pane), and the tray icon with its
// menu: a window hands out its factory with Window::Controls(), and owns everything made by it.
//
// Each control is made from its arguments (place, texts, callbacks) inside a container: the
// client area, a page of a page control or a panel. Tab moves through the focusable controls of
// a container in the order they were added. The window's own font (WindowSpec::font) is the
// font of every control but the labels, which name theirs. Every callback runs through the
// handler guard, as the event loop runs any handler: an error escaping it is shown in the
// error box.
#pragma once

#include "desktop/button.h"
#include "desktop/check_box.h"
#include "desktop/combo_box.h"
#include "desktop/container.h"
#include "desktop/group_frame.h"
#include "desktop/label.h"
#include "desktop/list_box.h"
#include "desktop/memo.h"
#include "desktop/page_control.h"
#include "desktop/panel.h"
#include "desktop/popup_menu.h"
#include "desktop/radio_button.h"
#include "desktop/spin_edit.h"
#include "desktop/tray_icon.h"
#include "desktop/window.h"

namespace kopino::desktop {

class ControlFactory {
 public:
  virtual ~ControlFactory() = default;

  // The window's client area, the outermost container.
  virtual Container& ClientArea() = 0;

  virtual Button& AddButton(Container& parent, const ButtonArgs& args) = 0;
  virtual CheckBox& AddCheckBox(Container& parent, const CheckBoxArgs& args) = 0;
  virtual ComboBox& AddComboBox(Container& parent, const ComboBoxArgs& args) = 0;
  virtual Label& AddLabel(Container& parent, const LabelArgs& args) = 0;
  virtual GroupFrame& AddGroupFrame(Container& parent, const GroupFrameArgs& args) = 0;
  virtual ListBox& AddListBox(Container& parent, const ListBoxArgs& args) = 0;
  virtual Memo& AddMemo(Container& parent, const MemoArgs& args) = 0;
  virtual PageControl& AddPageControl(Container& parent, const PageControlArgs& args) = 0;
  virtual Panel& AddPanel(Container& parent, const PanelArgs& args) = 0;
  virtual RadioButton& AddRadioButton(Container& parent, const RadioButtonArgs& args) = 0;
  virtual SpinEdit& AddSpinEdit(Container& parent, const SpinEditArgs& args) = 0;

  virtual PopupMenu& AddPopupMenu(const PopupMenuArgs& args) = 0;
  // Adds the icon to the notification area now; throws TrayIconRefusedError when the desktop
  // refuses it. `menu` must be one of this window's and outlive the icon.
  virtual TrayIcon& AddTrayIcon(const TrayIconArgs& args, PopupMenu& menu) = 0;
};

}  // namespace kopino::desktop

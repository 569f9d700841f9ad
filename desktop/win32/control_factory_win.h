// The controls of one Win32 window, and its tray icon and menu: the factory owns them, routes
// the notifications of the controls on the client area (the window procedure hands them over
// with Route), and keeps the keyboard focus on the control that had it when the window is
// activated again. In a window with dialog keys, Tab and the arrow keys move between the
// controls through a message hook (DialogKeysHook) and IsDialogMessageW.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "desktop/control_factory.h"
#include "desktop/win32/controls/container_win.h"
#include "desktop/win32/controls/control_host_win.h"
#include "desktop/win32/font_win.h"
#include "desktop/win32/handles_win.h"

namespace kopino::desktop::win32 {

class Win32RadioButton;
class Win32PopupMenu;
class Win32TrayIcon;
class Win32Application;

class Win32ControlFactory final : public ControlFactory {
 public:
  // `window` is the top-level window made from `spec`, whose font every control but the labels
  // uses. `application`'s active window comes to the front when the tray icon is clicked.
  // `key_up` is the window's handling of a key released in one of its list boxes.
  Win32ControlFactory(HWND window, const WindowSpec& spec, UINT dpi, MessageBoxes& boxes,
                      const Win32Application& application, ControlHost::KeyUpSink key_up);
  ~Win32ControlFactory() override;

  Container& ClientArea() override { return client_area_; }
  Button& AddButton(Container& parent, const ButtonArgs& args) override;
  CheckBox& AddCheckBox(Container& parent, const CheckBoxArgs& args) override;
  ComboBox& AddComboBox(Container& parent, const ComboBoxArgs& args) override;
  Label& AddLabel(Container& parent, const LabelArgs& args) override;
  GroupFrame& AddGroupFrame(Container& parent, const GroupFrameArgs& args) override;
  ListBox& AddListBox(Container& parent, const ListBoxArgs& args) override;
  Memo& AddMemo(Container& parent, const MemoArgs& args) override;
  PageControl& AddPageControl(Container& parent, const PageControlArgs& args) override;
  Panel& AddPanel(Container& parent, const PanelArgs& args) override;
  RadioButton& AddRadioButton(Container& parent, const RadioButtonArgs& args) override;
  SpinEdit& AddSpinEdit(Container& parent, const SpinEditArgs& args) override;
  PopupMenu& AddPopupMenu(const PopupMenuArgs& args) override;
  TrayIcon& AddTrayIcon(const TrayIconArgs& args, PopupMenu& menu) override;

  // The window moved to a monitor of another DPI: every control is placed again at its
  // layout's bounds scaled to `dpi`, with the fonts made again for it.
  void Rescale(UINT dpi);

  // The window's messages that concern its controls; false when the window handles it alone.
  bool Route(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

 private:
  template <typename Control, typename... Args>
  Control& Keep(Args&&... args);
  const Win32Container& Of(Container& parent) const;

  HWND window_;
  bool dialog_keys_;
  ScaledFont font_;
  ControlHost host_;
  Win32Container client_area_;
  // Destroyed in reverse order of making: what sits on a container goes before it.
  std::vector<std::shared_ptr<void>> owned_;
  std::vector<Win32RadioButton*> radio_buttons_;
  std::vector<std::unique_ptr<Win32PopupMenu>> menus_;
  std::vector<std::unique_ptr<Win32TrayIcon>> tray_icons_;
  const Win32Application& application_;
  HWND last_focus_ = nullptr;
  OwnedIcon big_icon_;
  OwnedIcon small_icon_;
};

}  // namespace kopino::desktop::win32

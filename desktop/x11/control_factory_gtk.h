// The controls of an X11 window on GTK widgets, each placed in a GtkFixed at its bounds: the
// window's client area, a page of a page control or a panel. The factory owns them all.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "desktop/control_factory.h"
#include "desktop/services.h"
#include "desktop/x11/controls_gtk.h"

#include <gtk/gtk.h>

namespace kopino::desktop::x11 {

class GtkListBoxControl;

// A container: a GtkFixed with the radio group of the buttons on it.
class FixedArea : public Container {
 public:
  explicit FixedArea(GtkWidget* fixed) : fixed_(fixed) {}
  GtkWidget* fixed() const { return fixed_; }
  RadioGroup& radios() { return radios_; }

 private:
  GtkWidget* fixed_;
  RadioGroup radios_;
};

class GtkControlFactory final : public ControlFactory {
 public:
  // `client` is the window's client area; `font` the window's; `owner` the window whose
  // handlers the controls' callbacks are (their error boxes belong to it).
  GtkControlFactory(GtkWidget* client, const FontSpec& font, MessageBoxes& boxes,
                    WindowHandle owner, std::function<void()> bring_to_front);
  ~GtkControlFactory() override;

  Container& ClientArea() override { return *areas_.front(); }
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

  // Enter and Escape anywhere in the window: the default and the cancel button.
  GtkButtonControl* default_button() const { return default_button_; }
  GtkButtonControl* cancel_button() const { return cancel_button_; }

 private:
  template <typename Control>
  Control& Keep(std::unique_ptr<Control> control);
  void Put(Container& parent, GtkWidget* widget, const Bounds& bounds, bool font = true);
  Guard MakeGuard() const;

  FontSpec font_;
  MessageBoxes& boxes_;
  WindowHandle owner_;
  std::function<void()> bring_to_front_;
  std::vector<std::unique_ptr<FixedArea>> areas_;
  std::vector<std::shared_ptr<void>> controls_;
  GtkButtonControl* default_button_ = nullptr;
  GtkButtonControl* cancel_button_ = nullptr;
};

}  // namespace kopino::desktop::x11

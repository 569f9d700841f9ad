// The controls of a window on GTK widgets, each placed in a GtkFixed at its bounds: the
// window's client area, a page of a page control or a panel. The factory owns them all.
//
// The layouts' places are Windows' at 96 dpi: they are scaled to the screen's resolution, and
// where a control needs more room than its place gives at GTK's sizes (a button, a combo box,
// the tabs), it takes that room; one that then no longer fits its container moves left or up,
// and the window's client area grows when it still does not fit (FitControls). A link takes
// the size of its text.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "desktop/control_factory.h"
#include "desktop/gtk/controls_gtk.h"
#include "desktop/gtk/window_system_gtk.h"
#include "desktop/services.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

class GtkListBoxControl;

// A container: a GtkFixed with the radio group of the buttons on it, and the room its
// controls have (screen pixels; none for a page: as much as its layout's controls take).
class FixedArea : public Container {
 public:
  explicit FixedArea(GtkWidget* fixed, Size room = {}) : fixed_(fixed), room_(room) {}
  GtkWidget* fixed() const { return fixed_; }
  RadioGroup& radios() { return radios_; }
  Size room() const { return room_; }

 private:
  GtkWidget* fixed_;
  Size room_;
  RadioGroup radios_;
};

class GtkControlFactory final : public ControlFactory {
 public:
  // `client` is the window's client area; `font` the window's (at 96 dpi); `scale` the
  // screen's pixels per layout pixel (LayoutScale); `owner` the window whose handlers the
  // controls' callbacks are (their error boxes belong to it); `system` makes the tray icon;
  // `attach_client` runs before the client area's first use (its window puts it in place then).
  GtkControlFactory(GtkWidget* client, const FontSpec& font, double scale, MessageBoxes& boxes,
                    WindowHandle owner, WindowSystem& system, std::function<void()> bring_to_front,
                    std::function<void()> attach_client = {});
  ~GtkControlFactory() override;

  Container& ClientArea() override;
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

  // Gives each control that needs it the room of its text at GTK's sizes (see above), in a
  // client area of `client` screen pixels; answers the client size the controls need, at
  // least `client`. Runs again at each showing: the texts may have changed.
  Size FitControls(Size client);

  // Enter and Escape anywhere in the window: the default and the cancel button.
  GtkButtonControl* default_button() const { return default_button_; }
  GtkButtonControl* cancel_button() const { return cancel_button_; }

 private:
  // A control's place as the layout gives it, in screen pixels, and the size it needs (none:
  // it keeps its place's size, as lists, memos and plain labels do); an exact one takes just
  // that size (a link).
  struct Placed {
    GtkWidget* widget;
    FixedArea* area;
    Bounds bounds;
    std::function<Size()> needs;
    bool exact = false;
  };

  template <typename Control>
  Control& Keep(std::unique_ptr<Control> control);
  void Put(Container& parent, GtkWidget* widget, const Bounds& bounds, bool font = true,
           std::function<Size()> needs = {});
  // Places the controls of `area` in `room`; answers the room they take.
  Size FitArea(const FixedArea& area, Size room);
  Guard MakeGuard() const;

  double scale_;
  FontSpec font_;
  MessageBoxes& boxes_;
  WindowHandle owner_;
  WindowSystem& system_;
  std::function<void()> bring_to_front_;
  std::function<void()> attach_client_;
  std::vector<std::unique_ptr<FixedArea>> areas_;
  std::vector<std::shared_ptr<void>> controls_;
  std::vector<Placed> placed_;
  GtkButtonControl* default_button_ = nullptr;
  GtkButtonControl* cancel_button_ = nullptr;
};

}  // namespace kopino::desktop::gtk

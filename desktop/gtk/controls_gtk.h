// The dialog's simple controls on GTK widgets: each owns its widget's place in a container and
// runs its callbacks through the handler guard (Guard).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/button.h"
#include "desktop/check_box.h"
#include "desktop/combo_box.h"
#include "desktop/group_frame.h"
#include "desktop/radio_button.h"
#include "desktop/spin_edit.h"
#include "desktop/spin_value.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

// Runs a control's callback as the event loop runs a handler.
using Guard = std::function<void(const std::function<void()>&)>;

class GtkButtonControl final : public Button {
 public:
  GtkButtonControl(const ButtonArgs& args, Guard guard);
  GtkWidget* widget() const { return widget_; }
  void Click();

 private:
  std::function<void()> on_click_;
  Guard guard_;
  GtkWidget* widget_;
};

class GtkCheckBoxControl final : public CheckBox {
 public:
  explicit GtkCheckBoxControl(const CheckBoxArgs& args);
  GtkWidget* widget() const { return widget_; }
  bool Checked() const override;
  void SetChecked(bool checked) override;

 private:
  GtkWidget* widget_;
};

class GtkComboBoxControl final : public ComboBox {
 public:
  GtkComboBoxControl(const ComboBoxArgs& args, Guard guard);
  GtkWidget* widget() const { return widget_; }
  void Add(std::string_view text) override;
  void Clear() override;
  int ItemIndex() const override;
  void SetItemIndex(int index) override;

 private:
  ComboChange HowChanged() const;

  std::vector<std::string> items_;
  std::function<void(ComboChange)> on_change_;
  Guard guard_;
  bool programmatic_ = false;
  GtkWidget* widget_;
};

class GtkGroupFrameControl final : public GroupFrame {
 public:
  explicit GtkGroupFrameControl(const GroupFrameArgs& args);
  GtkWidget* widget() const { return widget_; }

 private:
  GtkWidget* widget_;
};

// A text entry with arrows of our own, so that the shared rules (spin_value.h) decide every
// value, as on the other desktops.
class GtkSpinEditControl final : public SpinEdit {
 public:
  explicit GtkSpinEditControl(const SpinEditArgs& args);
  GtkWidget* widget() const { return box_; }
  int Value() override;
  void SetValue(int value) override;
  std::string Text() const override;

 private:
  void Step(int delta);
  void SetText(const std::string& text);

  SpinBounds bounds_;
  GtkWidget* box_;
  GtkWidget* entry_;
};

// The radio buttons of one container. GTK keeps one of a group always active, so each group
// has a hidden button of its own that is active while none of the shown ones is.
class RadioGroup {
 public:
  RadioGroup();
  ~RadioGroup();
  RadioGroup(const RadioGroup&) = delete;
  RadioGroup& operator=(const RadioGroup&) = delete;
  GSList* group() const;
  GtkWidget* none() const { return none_; }

 private:
  GtkWidget* none_;
};

class GtkRadioButtonControl final : public RadioButton {
 public:
  GtkRadioButtonControl(const RadioButtonArgs& args, RadioGroup& group);
  GtkWidget* widget() const { return widget_; }
  bool Checked() const override;
  void SetChecked(bool checked) override;

 private:
  RadioGroup& group_;
  GtkWidget* widget_;
};

}  // namespace kopino::desktop::gtk

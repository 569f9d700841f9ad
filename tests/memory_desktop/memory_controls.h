// In-memory controls: each keeps its arguments, its container and its state. The user's side of
// them (typing, clicking, choosing) is in memory_user.h and memory_desktop.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/control_factory.h"

namespace kopino::desktop::memory {

class MemoryControlFactory;

// What every control of a dialog has: its window's factory, its container and its place.
class MemoryControl {
 public:
  MemoryControl(MemoryControlFactory& factory, Container& parent, const Bounds& bounds)
      : factory_(factory), parent_(parent), bounds_(bounds) {}
  virtual ~MemoryControl() = default;
  MemoryControl(const MemoryControl&) = delete;
  MemoryControl& operator=(const MemoryControl&) = delete;

  MemoryControlFactory& Factory() const { return factory_; }
  Container& Parent() const { return parent_; }
  const Bounds& GetBounds() const { return bounds_; }

  // The keyboard focus moves from this control to another one.
  virtual void FocusLost() {}

 private:
  MemoryControlFactory& factory_;
  Container& parent_;
  Bounds bounds_;
};

class MemoryButton final : public Button, public MemoryControl {
 public:
  MemoryButton(MemoryControlFactory& factory, Container& parent, const ButtonArgs& args)
      : MemoryControl(factory, parent, args.bounds), args_(args) {}
  std::string Caption() const { return args_.caption; }
  const ButtonArgs& Args() const { return args_; }

 private:
  ButtonArgs args_;
};

class MemoryCheckBox final : public CheckBox, public MemoryControl {
 public:
  MemoryCheckBox(MemoryControlFactory& factory, Container& parent, const CheckBoxArgs& args)
      : MemoryControl(factory, parent, args.bounds), args_(args) {}
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override { checked_ = checked; }
  const CheckBoxArgs& Args() const { return args_; }

 private:
  CheckBoxArgs args_;
  bool checked_ = false;
};

// Checking one unchecks the other radio buttons of the same container.
class MemoryRadioButton final : public RadioButton, public MemoryControl {
 public:
  MemoryRadioButton(MemoryControlFactory& factory, Container& parent, const RadioButtonArgs& args)
      : MemoryControl(factory, parent, args.bounds), args_(args) {}
  bool Checked() const override { return checked_; }
  void SetChecked(bool checked) override;
  const RadioButtonArgs& Args() const { return args_; }

 private:
  RadioButtonArgs args_;
  bool checked_ = false;
};

class MemoryComboBox final : public ComboBox, public MemoryControl {
 public:
  MemoryComboBox(MemoryControlFactory& factory, Container& parent, const ComboBoxArgs& args)
      : MemoryControl(factory, parent, args.bounds), args_(args) {}
  int Count() const { return static_cast<int>(items_.size()); }
  std::string Item(int index) const;  // throws std::out_of_range outside the list
  void Add(std::string_view text) override { items_.emplace_back(text); }
  void Clear() override;
  int ItemIndex() const override { return selected_; }
  void SetItemIndex(int index) override;

  const ComboBoxArgs& Args() const { return args_; }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  ComboBoxArgs args_;
  std::vector<std::string> items_;
  int selected_ = -1;
};

class MemoryLabel final : public Label, public MemoryControl {
 public:
  MemoryLabel(MemoryControlFactory& factory, Container& parent, const LabelArgs& args)
      : MemoryControl(factory, parent, args.bounds),
        args_(args),
        color_(args.text_color),
        underlined_(args.underline) {}
  std::string Caption() const { return caption_; }
  void SetCaption(std::string_view text) override { caption_ = text; }
  Color TextColor() const override { return color_; }
  void SetTextColor(Color color) override { color_ = color; }
  bool Underlined() const { return underlined_; }
  void SetUnderlined(bool underlined) override { underlined_ = underlined; }

  const LabelArgs& Args() const { return args_; }

 private:
  LabelArgs args_;
  std::string caption_;
  Color color_;
  bool underlined_;
};

// Follows the desktop's single-selection list box: inserting before the selected entry keeps
// that entry selected (its index grows), removing the selected entry leaves none selected,
// and selecting an index outside the list selects nothing. Reaching outside the list with
// Item, Insert or Remove throws std::out_of_range.
class MemoryListBox final : public ListBox, public MemoryControl {
 public:
  MemoryListBox(MemoryControlFactory& factory, Container& parent, const ListBoxArgs& args)
      : MemoryControl(factory, parent, args.bounds), args_(args) {}
  int Count() const { return static_cast<int>(items_.size()); }
  std::string Item(int index) const;
  void Insert(int index, std::string_view text) override;
  void Remove(int index) override;
  void Clear() override;
  int ItemIndex() const override { return selected_; }
  void SetItemIndex(int index) override;

  const ListBoxArgs& Args() const { return args_; }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  ListBoxArgs args_;
  std::vector<std::string> items_;
  int selected_ = -1;
};

class MemoryGroupFrame final : public GroupFrame, public MemoryControl {
 public:
  MemoryGroupFrame(MemoryControlFactory& factory, Container& parent, const GroupFrameArgs& args)
      : MemoryControl(factory, parent, args.bounds), args_(args) {}
  std::string Caption() const { return args_.caption; }
  const GroupFrameArgs& Args() const { return args_; }

 private:
  GroupFrameArgs args_;
};

class MemoryMemo final : public Memo, public MemoryControl {
 public:
  MemoryMemo(MemoryControlFactory& factory, Container& parent, const MemoArgs& args)
      : MemoryControl(factory, parent, args.bounds), args_(args) {}
  std::string Text() const { return text_; }
  void SetText(std::string_view text) override { text_ = text; }
  const MemoArgs& Args() const { return args_; }

 private:
  MemoArgs args_;
  std::string text_;
};

// Follows the rules of spin_value.h; the focus rule runs when the focus leaves it.
class MemorySpinEdit final : public SpinEdit, public MemoryControl {
 public:
  MemorySpinEdit(MemoryControlFactory& factory, Container& parent, const SpinEditArgs& args);
  int Value() override;
  void SetValue(int value) override;
  std::string Text() const override { return text_; }
  void FocusLost() override;

  const SpinEditArgs& Args() const { return args_; }
  // The user's edits: the text as typed (only digits get through the Win32 field, but the
  // text may be emptied or out of range), or one step of the arrows or Up/Down.
  void SetTypedText(std::string_view text) { text_ = text; }
  void Step(int delta);

 private:
  SpinEditArgs args_;
  std::string text_;
};

}  // namespace kopino::desktop::memory

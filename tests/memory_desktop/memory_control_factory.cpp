/*
 * Makes a window's controls, menus and tray icons, owns them, and tracks which control has the
 * keyboard focus. The controls go through one template that appends to controls_, so that list is
 * in order of creation, which ControlsIn and FocusedListBox rely on. Callbacks raised here are
 * handed to the desktop to run.
 */
#include "tests/memory_desktop/memory_control_factory.h"

#include <stdexcept>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {

MemoryControlFactory::MemoryControlFactory(MemoryDesktop& desktop, MemoryWindow& window)
    : desktop_(desktop), window_(window) {}

// Members are destroyed in reverse order of declaration: the tray icons, then the menus they were
// made with, then the controls.
MemoryControlFactory::~MemoryControlFactory() = default;

// The returned reference stays valid as controls_ grows, because the vector moves the owning
// pointers and not the controls.
template <typename Control, typename Args>
Control& MemoryControlFactory::Keep(Container& parent, const Args& args) {
  auto control = std::make_unique<Control>(*this, parent, args);
  Control& kept = *control;
  controls_.push_back(std::move(control));
  return kept;
}

MemoryButton& MemoryControlFactory::AddButton(Container& parent, const ButtonArgs& args) {
  return Keep<MemoryButton>(parent, args);
}

MemoryCheckBox& MemoryControlFactory::AddCheckBox(Container& parent, const CheckBoxArgs& args) {
  return Keep<MemoryCheckBox>(parent, args);
}

MemoryComboBox& MemoryControlFactory::AddComboBox(Container& parent, const ComboBoxArgs& args) {
  return Keep<MemoryComboBox>(parent, args);
}

MemoryLabel& MemoryControlFactory::AddLabel(Container& parent, const LabelArgs& args) {
  return Keep<MemoryLabel>(parent, args);
}

MemoryGroupFrame& MemoryControlFactory::AddGroupFrame(Container& parent,
                                                      const GroupFrameArgs& args) {
  return Keep<MemoryGroupFrame>(parent, args);
}

MemoryListBox& MemoryControlFactory::AddListBox(Container& parent, const ListBoxArgs& args) {
  return Keep<MemoryListBox>(parent, args);
}

MemoryMemo& MemoryControlFactory::AddMemo(Container& parent, const MemoArgs& args) {
  return Keep<MemoryMemo>(parent, args);
}

MemoryPageControl& MemoryControlFactory::AddPageControl(Container& parent,
                                                        const PageControlArgs& args) {
  return Keep<MemoryPageControl>(parent, args);
}

MemoryPanel& MemoryControlFactory::AddPanel(Container& parent, const PanelArgs& args) {
  return Keep<MemoryPanel>(parent, args);
}

MemoryRadioButton& MemoryControlFactory::AddRadioButton(Container& parent,
                                                        const RadioButtonArgs& args) {
  return Keep<MemoryRadioButton>(parent, args);
}

MemorySpinEdit& MemoryControlFactory::AddSpinEdit(Container& parent, const SpinEditArgs& args) {
  return Keep<MemorySpinEdit>(parent, args);
}

MemoryPopupMenu& MemoryControlFactory::AddPopupMenu(const PopupMenuArgs& args) {
  return *menus_.emplace_back(std::make_unique<MemoryPopupMenu>(*this, args));
}

MemoryTrayIcon& MemoryControlFactory::AddTrayIcon(const TrayIconArgs& args, PopupMenu& menu) {
  auto* memory_menu = dynamic_cast<MemoryPopupMenu*>(&menu);
  // A menu of another window belongs to that window's factory and could be destroyed while this
  // icon still exists.
  if (memory_menu == nullptr || &memory_menu->Factory() != this) {
    throw std::invalid_argument("the tray icon's menu must be one of its window's");
  }
  // Constructed before it is kept: a refused icon leaves nothing behind.
  auto icon = std::make_unique<MemoryTrayIcon>(desktop_.tray(), args, *memory_menu);
  return *tray_icons_.emplace_back(std::move(icon));
}

std::vector<MemoryControl*> MemoryControlFactory::ControlsIn(const Container& parent) const {
  std::vector<MemoryControl*> found;
  for (const auto& control : controls_) {
    // Containers are compared by address, so only direct children are found: a control on a page
    // of a page control is not among those of the page control's own parent.
    if (&control->Parent() == &parent) found.push_back(control.get());
  }
  return found;
}

void MemoryControlFactory::MoveFocusTo(MemoryControl* control) {
  if (control == focused_) return;
  MemoryControl* losing = focused_;
  // The new focus is set before the old control is told, so Focused() already gives the new one
  // inside FocusLost. A null control leaves none focused.
  focused_ = control;
  if (losing != nullptr) losing->FocusLost();
}

void MemoryControlFactory::Raise(const std::function<void()>& callback) {
  if (callback) desktop_.Deliver(callback);
}

MemoryListBox* MemoryControlFactory::FocusedListBox() const {
  if (focused_ != nullptr) return dynamic_cast<MemoryListBox*>(focused_);
  // With a label added first, a list box second and no focus yet, the result is null: only the
  // first control is looked at.
  return controls_.empty() ? nullptr : dynamic_cast<MemoryListBox*>(controls_.front().get());
}

}  // namespace kopino::desktop::memory

/*
 * Holds the state changes of the in-memory controls that take more than an assignment: radio
 * groups, list entries with their selection, and the text of a spin edit. Both kinds of list keep
 * selected_ at -1 or at an existing entry. Nothing here runs a control's callbacks; the code that
 * plays the user raises them.
 */
#include "tests/memory_desktop/memory_controls.h"

#include <stdexcept>

#include "desktop/spin_value.h"
#include "tests/memory_desktop/memory_control_factory.h"

namespace kopino::desktop::memory {

void MemoryRadioButton::SetChecked(bool checked) {
  checked_ = checked;
  // Unchecking touches no sibling, so a container may end up with no button checked.
  if (!checked) return;
  for (MemoryControl* sibling : Factory().ControlsIn(Parent())) {
    auto* radio = dynamic_cast<MemoryRadioButton*>(sibling);
    if (radio != nullptr && radio != this) radio->checked_ = false;
  }
}

std::string MemoryComboBox::Item(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
  return items_[static_cast<std::size_t>(index)];
}

void MemoryComboBox::Clear() {
  items_.clear();
  selected_ = -1;
}

void MemoryComboBox::SetItemIndex(int index) {
  // With 3 items, index 3 or -1 clears the selection; the list box below keeps its selection for
  // 3.
  selected_ = index >= 0 && index < Count() ? index : -1;
}

std::string MemoryListBox::Item(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
  return items_[static_cast<std::size_t>(index)];
}

void MemoryListBox::Insert(int index, std::string_view text) {
  if (index < 0 || index > Count()) throw std::out_of_range("list index out of bounds");
  items_.insert(items_.begin() + index, std::string(text));
  // With entry 2 selected, inserting at 2 moves the selection to 3, and inserting at 3 leaves it
  // at 2. No selection (-1) stays so, since index is at least 0 here.
  if (selected_ >= index) ++selected_;
}

void MemoryListBox::Remove(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
  items_.erase(items_.begin() + index);
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
}

void MemoryListBox::Clear() {
  items_.clear();
  selected_ = -1;
}

// As the Win32 list box does: an index beyond the end is refused and the selection stays.
void MemoryListBox::SetItemIndex(int index) {
  if (index >= Count()) return;
  selected_ = index >= 0 ? index : -1;
}

namespace {

SpinBounds BoundsOf(const SpinEditArgs& args) {
  return {args.min_value, args.max_value};
}

}  // namespace

MemorySpinEdit::MemorySpinEdit(MemoryControlFactory& factory, Container& parent,
                               const SpinEditArgs& args)
    : MemoryControl(factory, parent, args.bounds), args_(args) {
  // Goes through the clamp, so a starting value outside the bounds is brought inside them.
  SetValue(args.value);
}

int MemorySpinEdit::Value() {
  const int value = SpinValueOf(text_, BoundsOf(args_));
  // Reading can change the text: when no value is found in it, it is replaced by the value
  // returned.
  if (!SpinTextValue(text_)) text_ = FormatSpinValue(value);
  return value;
}

void MemorySpinEdit::SetValue(int value) {
  text_ = FormatSpinValue(BoundsOf(args_).Clamp(value));
}

void MemorySpinEdit::FocusLost() {
  text_ = SpinFocusLost(text_, BoundsOf(args_));
}

void MemorySpinEdit::Step(int delta) {
  text_ = SpinStep(text_, delta, BoundsOf(args_));
}

}  // namespace kopino::desktop::memory

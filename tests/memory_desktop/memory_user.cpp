/*
 * Plays the user's mouse and keyboard actions on controls, windows and the tray menu. An action
 * first casts the interface it is given to its in-memory type, and most actions on controls then
 * activate the window and move the focus before they change state or raise the handler. Moves a
 * real user could not make, such as clicking in a hidden window, throw DesktopMisuse. Menu moves
 * depend on order: a left click on the tray icon opens the menu, and only an open menu can be
 * chosen from or dismissed.
 */
#include "tests/memory_desktop/memory_user.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "tests/memory_desktop/memory_desktop.h"

namespace kopino::desktop::memory {
namespace {

template <typename Memory, typename Interface>
Memory& AsMemory(Interface& control) {
  // The pointer form yields null for a foreign control, so the test gets DesktopMisuse instead of
  // std::bad_cast, which is a std::exception and could end in a handler guard.
  auto* memory = dynamic_cast<Memory*>(&control);
  if (memory == nullptr) {
    throw DesktopMisuse{std::string("not a control of the in-memory desktop: ") +
                        typeid(Interface).name()};
  }
  return *memory;
}

// The user can reach a control only in a visible window, which the click activates.
void Reach(MemoryControl& control) {
  MemoryWindow& window = control.Factory().window();
  if (!window.Visible()) throw DesktopMisuse{"the user acts on a hidden window"};
  control.Factory().desktop().UserActivates(window);
}

// Reach, then the keyboard focus moves to the control.
void Focus(MemoryControl& control) {
  Reach(control);
  control.Factory().MoveFocusTo(&control);
}

void RaiseChange(MemoryComboBox& combo, ComboChange how) {
  combo.Factory().Raise([&combo, how] {
    if (combo.Args().on_change) combo.Args().on_change(how);
  });
}

MemoryPopupMenu& OpenMenu(PopupMenu& menu) {
  auto& memory = AsMemory<MemoryPopupMenu>(menu);
  if (!memory.OpenAt()) throw DesktopMisuse{"the menu is not open"};
  return memory;
}

void Choose(MemoryPopupMenu& menu, int id) {
  if (!menu.HasItem(id)) throw DesktopMisuse{"no such menu item"};
  // Closed before the command runs, so the handler finds the menu closed and may open it again. An
  // unknown id has thrown by now and leaves the menu open.
  menu.Close();
  menu.Factory().Raise([&menu, id] {
    if (menu.Args().on_command) menu.Args().on_command(id);
  });
}

}  // namespace

void UserChooses(ComboBox& combo, int index) {
  auto& memory = AsMemory<MemoryComboBox>(combo);
  Focus(memory);
  if (index < 0 || index >= memory.Count()) throw DesktopMisuse{"no such entry to choose"};
  memory.SetItemIndex(index);
  // Raised even when the entry was already selected, unlike a step that does not move.
  RaiseChange(memory, ComboChange::kChosen);
}

void UserSteps(ComboBox& combo, int delta, int times) {
  auto& memory = AsMemory<MemoryComboBox>(combo);
  Focus(memory);
  if (delta == 0) throw DesktopMisuse{"a step moves the selection"};
  if (memory.Count() == 0) return;
  for (int i = 0; i < times; ++i) {
    // Read afresh for each step, because the change handler may have moved the selection.
    const int from = memory.ItemIndex();
    // With three entries and entry 1 selected, three steps of +1 go to 2 and then stay there, so
    // one change is raised. With nothing selected, either direction lands on entry 0.
    const int to = from < 0 ? 0 : std::clamp(from + delta, 0, memory.Count() - 1);
    if (to == from) continue;
    memory.SetItemIndex(to);
    RaiseChange(memory, delta > 0 ? ComboChange::kStepDown : ComboChange::kStepUp);
  }
}

void UserTypes(SpinEdit& field, std::string_view text) {
  auto& memory = AsMemory<MemorySpinEdit>(field);
  Focus(memory);
  memory.SetTypedText(text);
}

void UserSpins(SpinEdit& field, int delta, int times) {
  auto& memory = AsMemory<MemorySpinEdit>(field);
  Focus(memory);
  for (int i = 0; i < times; ++i) memory.Step(delta);
}

void UserClicks(CheckBox& box) {
  auto& memory = AsMemory<MemoryCheckBox>(box);
  Focus(memory);
  memory.SetChecked(!memory.Checked());
}

void UserClicks(RadioButton& button) {
  auto& memory = AsMemory<MemoryRadioButton>(button);
  Focus(memory);
  // Set rather than toggled: a second click leaves the button checked.
  memory.SetChecked(true);
}

void UserClicks(Button& button) {
  auto& memory = AsMemory<MemoryButton>(button);
  Focus(memory);
  memory.Factory().Raise(memory.Args().on_click);
}

void UserClicks(Label& label) {
  auto& memory = AsMemory<MemoryLabel>(label);
  // A label is clicked without taking the keyboard focus, though its window is still activated.
  Reach(memory);
  memory.Factory().Raise(memory.Args().on_click);
}

void UserMovesMouseOver(Label& label) {
  auto& memory = AsMemory<MemoryLabel>(label);
  // Hovering needs a visible window but neither activates it nor moves the focus.
  if (!memory.Factory().window().Visible())
    throw DesktopMisuse{"the mouse is over a hidden window"};
  memory.Factory().Raise(memory.Args().on_mouse_move);
}

void UserMovesMouseOver(Panel& panel) {
  auto& memory = AsMemory<MemoryPanel>(panel);
  if (!memory.Factory().window().Visible())
    throw DesktopMisuse{"the mouse is over a hidden window"};
  memory.Factory().Raise(memory.Args().on_mouse_move);
}

void UserShowsPage(PageControl& pages, int index) {
  auto& memory = AsMemory<MemoryPageControl>(pages);
  Focus(memory);
  memory.SetActivePage(index);
}

void UserClosesFromTitleBar(Window& window) {
  auto& memory = AsMemory<MemoryWindow>(window);
  if (memory.Spec().dialog_frame) throw DesktopMisuse{"this window has no close button"};
  UserRequestsClose(window);
}

void UserRequestsClose(Window& window) {
  auto& memory = AsMemory<MemoryWindow>(window);
  if (!memory.Visible()) throw DesktopMisuse{"the user closes a hidden window"};
  memory.desktop().Deliver([&memory] { memory.Messages().WMClose(); });
  // Hidden whatever WMClose did, even if its error ended in the guard's box. The window is used
  // again here, so the handler must not destroy it.
  memory.Hide();
}

void UserClicksTrayIcon(TrayIcon& icon, MouseButton button, Point at) {
  auto& memory = AsMemory<MemoryTrayIcon>(icon);
  if (!memory.Shown()) throw DesktopMisuse{"the icon is not in the notification area"};
  // Other buttons do nothing, but the icon must be shown for them too.
  if (button != MouseButton::kLeft) return;
  memory.Menu().Open(at);
}

void UserChoosesMenuItem(PopupMenu& menu, int id) {
  Choose(OpenMenu(menu), id);
}

void UserPressesMenuKey(PopupMenu& menu, char letter) {
  MemoryPopupMenu& open = OpenMenu(menu);
  // A letter that no item marks leaves the menu open and runs nothing.
  if (const auto id = open.IdOfAccelerator(letter)) Choose(open, *id);
}

void UserDismissesMenu(PopupMenu& menu) {
  OpenMenu(menu).Close();
}

void UserChoosesFromTrayMenu(TrayIcon& icon, int id) {
  UserClicksTrayIcon(icon, MouseButton::kLeft);
  UserChoosesMenuItem(AsMemory<MemoryTrayIcon>(icon).Menu(), id);
}

}  // namespace kopino::desktop::memory

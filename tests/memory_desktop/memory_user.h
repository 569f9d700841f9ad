// The user at the in-memory desktop's dialog controls, tray icon and menu. Each action is
// what the real user does with the mouse or the keyboard: it activates the control's window,
// moves the keyboard focus as the desktop would, and raises the control's callbacks through
// the handler guard.
//
// Acting on a control of a hidden window, or on something the real desktop would not let the
// user reach (a closed menu, a title bar without a close button), throws DesktopMisuse: that
// is a fault of the test, not of the code under test.
#pragma once

#include <string_view>

#include "desktop/control_factory.h"
#include "desktop/window.h"

namespace kopino::desktop::memory {

// Picks entry `index` of the drop-down list with the mouse: selected, then its change callback
// as a choice.
void UserChooses(ComboBox& combo, int index);
// Presses Down (`delta` 1), Up (-1), Page Down (a page, say 8) or Page Up (-8) in the
// drop-down list, `times` times: each press moves the selection by `delta`, stopping at the
// list's ends, then raises the change callback as a step. A press at the end changes nothing
// and raises nothing. From no selection the first press selects the first entry.
void UserSteps(ComboBox& combo, int delta, int times = 1);
// Puts the focus in the field and replaces its whole text (an empty text empties it).
void UserTypes(SpinEdit& field, std::string_view text);
// Clicks the field's up (+1) or down (-1) arrow, or presses Up or Down in it, `times` times.
void UserSpins(SpinEdit& field, int delta, int times = 1);
void UserClicks(CheckBox& box);        // toggles the check
void UserClicks(RadioButton& button);  // checks it, unchecking the rest of its group
// Presses the button with the mouse (or with Space once it has the focus): the focus moves to
// the button first, then its click callback runs.
void UserClicks(Button& button);
void UserClicks(Label& label);
void UserMovesMouseOver(Label& label);
void UserMovesMouseOver(Panel& panel);  // over the bare panel, not one of its controls
void UserShowsPage(PageControl& pages, int index);

// Clicks the close button of the window's title bar: WindowMessages::WMClose runs, then the
// window hides, whether or not the handler failed.
void UserClosesFromTitleBar(Window& window);
// Alt+F4 in the window, or Close on its task-bar entry: the same close request, whatever the
// window's frame.
void UserRequestsClose(Window& window);

enum class MouseButton { kLeft, kRight };
// Presses and releases `button` over the tray icon with the mouse at `at`.
void UserClicksTrayIcon(TrayIcon& icon, MouseButton button, Point at = {});
// Chooses item `id` of the open menu with the mouse, or by the letter of its accelerator; the
// menu closes, then its command callback runs. A letter no item has leaves the menu open.
void UserChoosesMenuItem(PopupMenu& menu, int id);
void UserPressesMenuKey(PopupMenu& menu, char letter);
// Closes the open menu without choosing (Escape, or a click elsewhere).
void UserDismissesMenu(PopupMenu& menu);
// Left click on the icon, then the item: the usual way to give a tray command.
void UserChoosesFromTrayMenu(TrayIcon& icon, int id);

}  // namespace kopino::desktop::memory

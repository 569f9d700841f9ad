#include "desktop/win32/control_factory_win.h"

#include <algorithm>
#include <vector>

#include "desktop/errors.h"
#include "desktop/win32/controls/button_win.h"
#include "desktop/win32/controls/check_box_win.h"
#include "desktop/win32/controls/combo_box_win.h"
#include "desktop/win32/controls/group_frame_win.h"
#include "desktop/win32/controls/label_win.h"
#include "desktop/win32/controls/list_box_win.h"
#include "desktop/win32/controls/memo_win.h"
#include "desktop/win32/controls/page_control_win.h"
#include "desktop/win32/controls/radio_button_win.h"
#include "desktop/win32/controls/spin_edit_win.h"
#include "desktop/win32/popup_menu_win.h"
#include "desktop/win32/tray_icon_win.h"

namespace kopino::desktop::win32 {
namespace {

// kopino.exe's own icon (app/kopino.rc); test programs without it keep the class's.
constexpr wchar_t kWindowIcon[] = L"KOPINO";

HICON LoadWindowIcon(HINSTANCE instance, int size_metric) {
  const int size = GetSystemMetrics(size_metric);
  return static_cast<HICON>(LoadImageW(instance, kWindowIcon, IMAGE_ICON, size, size, 0));
}

HINSTANCE InstanceOf(HWND window) {
  return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
}

// Tab, Shift+Tab and the arrow keys between the controls: the keys meant for one of our dialog
// windows go through MoveFocusByTab and IsDialogMessageW before the event loop dispatches them. A
// message hook does this for whatever loop runs (ours, a message box's, a menu's).
struct DialogKeys {
  std::vector<HWND> windows;
  HHOOK hook = nullptr;
};
thread_local DialogKeys dialog_keys;

// The Tab stops of `parent`'s visible controls in the order they were made. A control parent
// is entered; one that is a tab stop itself (the page control's tabs) comes before its
// children (the page shown). The dialog manager alone never stops on a control parent.
void CollectTabStops(HWND parent, std::vector<HWND>& stops) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || !IsWindowEnabled(child)) continue;
    if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) stops.push_back(child);
    if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) CollectTabStops(child, stops);
  }
}

// Tab and Shift+Tab: the focus goes to the next (previous) stop, round the window; an edit
// reached this way has its text selected, as in a dialog. False when the key is not ours to
// take: Ctrl or Alt held, or a control that wants Tab itself.
bool MoveFocusByTab(HWND window, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  if ((GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000) return false;
  HWND focus = GetFocus();
  if (focus && (SendMessageW(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
                DLGC_WANTTAB)) {
    return false;
  }
  std::vector<HWND> stops;
  CollectTabStops(window, stops);
  if (stops.empty()) return false;
  const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  // The stop holding the focus: the focused control or the control it belongs to.
  auto at = stops.end();
  for (HWND part = focus; part && part != window && at == stops.end(); part = GetParent(part)) {
    at = std::find(stops.begin(), stops.end(), part);
  }
  std::size_t next = 0;
  if (at == stops.end()) {
    next = back ? stops.size() - 1 : 0;
  } else {
    const auto index = static_cast<std::size_t>(at - stops.begin());
    next = back ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size();
  }
  HWND target = stops[next];
  SetFocus(target);
  if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) {
    SendMessageW(target, EM_SETSEL, 0, -1);
  }
  return true;
}

LRESULT CALLBACK DialogKeysHook(int code, WPARAM removed, LPARAM message) {
  auto& msg = *reinterpret_cast<MSG*>(message);
  if (code == HC_ACTION && removed == PM_REMOVE && msg.message >= WM_KEYFIRST &&
      msg.message <= WM_KEYLAST) {
    for (HWND window : dialog_keys.windows) {
      if (msg.hwnd != window && !IsChild(window, msg.hwnd)) continue;
      // Handled: nothing is dispatched.
      if (MoveFocusByTab(window, msg) || IsDialogMessageW(window, &msg)) msg.message = WM_NULL;
      break;
    }
  }
  return CallNextHookEx(nullptr, code, removed, message);
}

void TakeDialogKeys(HWND window) {
  if (dialog_keys.windows.empty()) {
    dialog_keys.hook =
        SetWindowsHookExW(WH_GETMESSAGE, DialogKeysHook, nullptr, GetCurrentThreadId());
  }
  dialog_keys.windows.push_back(window);
}

void ReleaseDialogKeys(HWND window) {
  std::erase(dialog_keys.windows, window);
  if (dialog_keys.windows.empty() && dialog_keys.hook) {
    UnhookWindowsHookEx(dialog_keys.hook);
    dialog_keys.hook = nullptr;
  }
}

}  // namespace

Win32ControlFactory::Win32ControlFactory(HWND window, const WindowSpec& spec, UINT dpi,
                                         MessageBoxes& boxes, const Win32Application& application,
                                         ControlHost::KeyUpSink key_up)
    : window_(window),
      dialog_keys_(spec.dialog_keys),
      font_(spec.font, dpi),
      host_(InstanceOf(window), font_.handle(), dpi, boxes, std::move(key_up)),
      client_area_(window),
      application_(application) {
  if (dialog_keys_) TakeDialogKeys(window_);
  // A title bar with a system menu shows the application's icon.
  if (spec.dialog_frame) return;
  big_icon_.reset(LoadWindowIcon(host_.instance(), SM_CXICON));
  small_icon_.reset(LoadWindowIcon(host_.instance(), SM_CXSMICON));
  if (big_icon_) {
    SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_.get()));
  }
  if (small_icon_) {
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_.get()));
  }
}

Win32ControlFactory::~Win32ControlFactory() {
  if (dialog_keys_) ReleaseDialogKeys(window_);
  tray_icons_.clear();  // the icon goes before its menu
  menus_.clear();
  while (!owned_.empty()) owned_.pop_back();
}

template <typename Control, typename... Args>
Control& Win32ControlFactory::Keep(Args&&... args) {
  auto control = std::make_shared<Control>(std::forward<Args>(args)...);
  owned_.push_back(control);
  return *control;
}

const Win32Container& Win32ControlFactory::Of(Container& parent) const {
  return dynamic_cast<const Win32Container&>(parent);
}

Button& Win32ControlFactory::AddButton(Container& parent, const ButtonArgs& args) {
  return Keep<Win32Button>(host_, Of(parent), args);
}

CheckBox& Win32ControlFactory::AddCheckBox(Container& parent, const CheckBoxArgs& args) {
  return Keep<Win32CheckBox>(host_, Of(parent), args);
}

ComboBox& Win32ControlFactory::AddComboBox(Container& parent, const ComboBoxArgs& args) {
  return Keep<Win32ComboBox>(host_, Of(parent), args);
}

Label& Win32ControlFactory::AddLabel(Container& parent, const LabelArgs& args) {
  return Keep<Win32Label>(host_, Of(parent), args);
}

GroupFrame& Win32ControlFactory::AddGroupFrame(Container& parent, const GroupFrameArgs& args) {
  return Keep<Win32GroupFrame>(host_, Of(parent), args);
}

ListBox& Win32ControlFactory::AddListBox(Container& parent, const ListBoxArgs& args) {
  return Keep<Win32ListBox>(host_, Of(parent), args);
}

Memo& Win32ControlFactory::AddMemo(Container& parent, const MemoArgs& args) {
  return Keep<Win32Memo>(host_, Of(parent), args);
}

PageControl& Win32ControlFactory::AddPageControl(Container& parent, const PageControlArgs& args) {
  return Keep<Win32PageControl>(host_, Of(parent), args);
}

Panel& Win32ControlFactory::AddPanel(Container& parent, const PanelArgs& args) {
  // A panel without a bevel is a flat coloured area; the bevel is not drawn.
  auto& panel = Keep<Win32Container>(host_, Of(parent).hwnd(), host_.Scaled(args.bounds),
                                     &args.background, args.on_mouse_move);
  host_.Track(panel.hwnd(), args.bounds);
  return panel;
}

RadioButton& Win32ControlFactory::AddRadioButton(Container& parent, const RadioButtonArgs& args) {
  const Win32Container& container = Of(parent);
  std::vector<Win32RadioButton*> group;
  for (Win32RadioButton* other : radio_buttons_) {
    if (&other->parent() == &container) group.push_back(other);
  }
  auto& button = Keep<Win32RadioButton>(host_, container, args, group.empty());
  group.push_back(&button);
  for (Win32RadioButton* member : group) member->JoinGroup(group);
  radio_buttons_.push_back(&button);
  return button;
}

SpinEdit& Win32ControlFactory::AddSpinEdit(Container& parent, const SpinEditArgs& args) {
  return Keep<Win32SpinEdit>(host_, Of(parent), args);
}

PopupMenu& Win32ControlFactory::AddPopupMenu(const PopupMenuArgs& args) {
  menus_.push_back(std::make_unique<Win32PopupMenu>(
      args, [this](const std::function<void()>& handler) { host_.Guarded(handler); }));
  return *menus_.back();
}

TrayIcon& Win32ControlFactory::AddTrayIcon(const TrayIconArgs& args, PopupMenu& menu) {
  tray_icons_.push_back(std::make_unique<Win32TrayIcon>(
      host_.instance(), args, dynamic_cast<Win32PopupMenu&>(menu), application_));
  return *tray_icons_.back();
}

void Win32ControlFactory::Rescale(UINT dpi) {
  font_.Rescale(dpi);
  host_.Rescale(dpi, font_.handle());
}

bool Win32ControlFactory::Route(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
      return host_.Route(message, wparam, lparam, result);
    case WM_ACTIVATE:
      if (owned_.empty()) return false;
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window_, focus)) last_focus_ = focus;
      } else {
        // Back to the control that had the focus, or the first one of the Tab order.
        HWND target = last_focus_ && IsWindow(last_focus_) && IsWindowVisible(last_focus_)
                          ? last_focus_
                          : GetNextDlgTabItem(window_, nullptr, FALSE);
        if (target) SetFocus(target);
      }
      result = 0;
      return true;
    case WM_SETFOCUS:
      if (owned_.empty()) return false;
      if (HWND first = GetNextDlgTabItem(window_, nullptr, FALSE)) SetFocus(first);
      result = 0;
      return true;
  }
  return false;
}

}  // namespace kopino::desktop::win32

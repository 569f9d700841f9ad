// The Option dialog's controls, in the order of the layout (and of the tab order within each
// container), each named by what it shows.
#pragma once

#include "desktop/control_factory.h"

namespace kopino::shell {

class OptionDialog;

struct OptionControls {
  // Makes the controls on the dialog's window, with their handlers bound to `dialog`.
  OptionControls(desktop::ControlFactory& controls, OptionDialog& dialog);

  desktop::Button& close_button;
  desktop::PageControl& pages;
  desktop::Container& basic_page;
  desktop::Container& clipboard_page;
  desktop::Container& formula_page;
  desktop::Container& version_page;

  desktop::Label& hotkey_label;
  desktop::ComboBox& letter_list;  // the hotkey's letter, CTRL+A to CTRL+Z
  desktop::Label& history_count_label;
  desktop::SpinEdit& history_count;
  desktop::CheckBox& remember_position;  // the remember-position flag
  desktop::Label& basic_memo;

  desktop::ListBox& history_list;  // one line of each entry, a copy taken by Options
  desktop::Memo& entry_viewer;     // the whole entry double-clicked in the list

  desktop::GroupFrame& formula_mode_frame;
  desktop::RadioButton& formula_off;
  desktop::RadioButton& formula_on_copy;
  desktop::RadioButton& formula_on_paste;
  desktop::Label& formula_hotkey_label;
  desktop::ComboBox& digit_list;  // the formula hotkey's digit, or none
  desktop::Label& formula_memo;

  desktop::Panel& version_panel;
  desktop::Label& product_name;
  desktop::Label& maker;
  desktop::Label& version_title;
  desktop::Label& version_number;
  desktop::Label& home_page_label;
  desktop::Label& home_page_link;
  desktop::Label& mail_label;
  desktop::Label& mail_link;
  desktop::Label& freeware;
};

}  // namespace kopino::shell

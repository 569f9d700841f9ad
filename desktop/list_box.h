// A single-selection list of one-line texts. The user selects with the mouse or the list's own
// keys: Up and Down move by one without wrapping, before the key-up arrives; a typed character
// selects the next entry beginning with it (type-ahead) unless on_key_press takes it.
// Win32: a LISTBOX.
#pragma once

#include <functional>
#include <string_view>

#include "desktop/types.h"

namespace kopino::desktop {

struct ListBoxArgs {
  Bounds bounds{};
  int item_height = 0;                      // pixels at 96 dpi; 0: as high as the font needs
  std::function<void()> on_click{};         // the user selected an entry
  std::function<void()> on_double_click{};  // the user double-clicked an entry
  // A character typed in the list (a letter, a digit, the blank of Space, with Ctrl held or
  // not). True takes it: the type-ahead does not see it.
  std::function<bool(char32_t character)> on_key_press{};
};

class ListBox {
 public:
  virtual ~ListBox() = default;
  virtual void Insert(int index, std::string_view text) = 0;  // index = the count: at the end
  virtual void Remove(int index) = 0;
  virtual void Clear() = 0;
  // The selected index, -1 for none. Selecting by program raises no click.
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;
};

}  // namespace kopino::desktop

// A drop-down list without typing: the user picks one of its entries.
// Win32: a COMBOBOX with CBS_DROPDOWNLIST; CBN_SELCHANGE is the user's change.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "desktop/types.h"

namespace kopino::desktop {

struct ComboBoxArgs {
  Bounds bounds{};
  // The user changed the selection (mouse or keys). A selection made by the program, with
  // SetItemIndex, never raises it.
  std::function<void()> on_change{};
};

class ComboBox {
 public:
  virtual ~ComboBox() = default;

  virtual void Add(std::string_view text) = 0;
  virtual void Clear() = 0;

  // The selected index, -1 for none. An index outside the list selects nothing.
  virtual int ItemIndex() const = 0;
  virtual void SetItemIndex(int index) = 0;
};

}  // namespace kopino::desktop

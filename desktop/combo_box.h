// A drop-down list without typing: the user picks one of its entries.
// Win32: a COMBOBOX with CBS_DROPDOWNLIST; CBN_SELCHANGE is the user's change.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "desktop/types.h"

namespace kopino::desktop {

// How the user changed the selection: a step walks the list one entry (or a page) at a time,
// with the arrow keys, Page Up/Down, Home/End or the mouse wheel, on the closed box or in its
// dropped list; a choice picks an entry with the mouse, or closes the dropped list on it.
enum class ComboChange {
  kChosen,
  kStepDown,  // towards the end of the list
  kStepUp,    // towards its start
};

struct ComboBoxArgs {
  Bounds bounds{};
  // The user changed the selection. A selection made by the program, with SetItemIndex, never
  // raises it, also when made from inside this handler.
  std::function<void(ComboChange)> on_change{};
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

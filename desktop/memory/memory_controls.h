// In-memory list box and label: they keep their items, selection and caption.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/window.h"

namespace kopino::desktop::memory {

class MemoryWindow;

// Follows the desktop's single-selection list box: inserting before the selected entry keeps
// that entry selected (its index grows), removing the selected entry leaves none selected,
// and selecting an index outside the list selects nothing. Reaching outside the list with
// Item, Insert or Remove throws std::out_of_range.
class MemoryListBox final : public ListBox {
 public:
  MemoryListBox(MemoryWindow& owner, const Bounds& bounds, ListBoxEvents& events)
      : owner_(owner), bounds_(bounds), events_(events) {}

  int Count() const override { return static_cast<int>(items_.size()); }
  std::string Item(int index) const override;
  void Insert(int index, std::string_view text) override;
  void Remove(int index) override;
  void Clear() override;
  int ItemIndex() const override { return selected_; }
  void SetItemIndex(int index) override;

  const std::vector<std::string>& Items() const { return items_; }
  const Bounds& GetBounds() const { return bounds_; }
  MemoryWindow& Owner() const { return owner_; }
  ListBoxEvents& Events() const { return events_; }

 private:
  MemoryWindow& owner_;
  Bounds bounds_;
  ListBoxEvents& events_;
  std::vector<std::string> items_;
  int selected_ = -1;
};

class MemoryLabel final : public Label {
 public:
  explicit MemoryLabel(const LabelSpec& spec) : spec_(spec) {}

  std::string Caption() const override { return caption_; }
  void SetCaption(std::string_view text) override { caption_ = text; }

  const LabelSpec& Spec() const { return spec_; }

 private:
  LabelSpec spec_;
  std::string caption_;
};

}  // namespace kopino::desktop::memory

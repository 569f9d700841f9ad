// The in-memory factory of a window's dialog controls: it owns them, keeps the keyboard focus
// among them and runs their callbacks the way the event loop runs handlers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "desktop/control_factory.h"
#include "desktop/memory/memory_containers.h"
#include "desktop/memory/memory_controls.h"
#include "desktop/memory/memory_dialog_controls.h"
#include "desktop/memory/memory_menu.h"

namespace kopino::desktop::memory {

class MemoryDesktop;
class MemoryWindow;

class MemoryControlFactory final : public ControlFactory {
 public:
  MemoryControlFactory(MemoryDesktop& desktop, MemoryWindow& window);
  ~MemoryControlFactory() override;

  MemoryPage& ClientArea() override { return client_area_; }
  MemoryButton& AddButton(Container& parent, const ButtonArgs& args) override;
  MemoryCheckBox& AddCheckBox(Container& parent, const CheckBoxArgs& args) override;
  MemoryComboBox& AddComboBox(Container& parent, const ComboBoxArgs& args) override;
  MemoryDialogLabel& AddLabel(Container& parent, const DialogLabelArgs& args) override;
  MemoryGroupFrame& AddGroupFrame(Container& parent, const GroupFrameArgs& args) override;
  MemoryListBox& AddListBox(Container& parent, const DialogListBoxArgs& args) override;
  MemoryMemo& AddMemo(Container& parent, const MemoArgs& args) override;
  MemoryPageControl& AddPageControl(Container& parent, const PageControlArgs& args) override;
  MemoryPanel& AddPanel(Container& parent, const PanelArgs& args) override;
  MemoryRadioButton& AddRadioButton(Container& parent, const RadioButtonArgs& args) override;
  MemorySpinEdit& AddSpinEdit(Container& parent, const SpinEditArgs& args) override;
  MemoryPopupMenu& AddPopupMenu(const PopupMenuArgs& args) override;
  MemoryTrayIcon& AddTrayIcon(const TrayIconArgs& args, PopupMenu& menu) override;

  MemoryWindow& window() const { return window_; }
  MemoryDesktop& desktop() const { return desktop_; }

  // The controls of `parent`, in the order they were added (list boxes excepted: they are
  // the window's kind, see ListBoxes).
  std::vector<MemoryControl*> ControlsIn(const Container& parent) const;
  // The list boxes made here, with their containers.
  struct PlacedListBox {
    MemoryListBox* list;
    Container* parent;
    DialogListBoxArgs args;
  };
  const std::vector<PlacedListBox>& ListBoxes() const { return list_boxes_; }

  // The control with the keyboard focus (null: none of these). Moving the focus away tells
  // the control that had it.
  MemoryControl* Focused() const { return focused_; }
  void MoveFocusTo(MemoryControl* control);

  // Runs a control's callback as the event loop would (nothing when it is empty).
  void Raise(const std::function<void()>& callback);

 private:
  // Adapts a list box's callbacks to the window's list box events.
  struct ListBoxCallbacks final : ListBoxEvents {
    explicit ListBoxCallbacks(const DialogListBoxArgs& args) : args(args) {}
    void Click() override;
    void DoubleClick() override;
    DialogListBoxArgs args;
  };

  template <typename Control, typename Args>
  Control& Keep(Container& parent, const Args& args);

  MemoryDesktop& desktop_;
  MemoryWindow& window_;
  MemoryPage client_area_{""};
  std::vector<std::unique_ptr<MemoryControl>> controls_;
  std::vector<std::unique_ptr<ListBoxCallbacks>> list_box_callbacks_;
  std::vector<std::unique_ptr<MemoryListBox>> list_box_storage_;
  std::vector<PlacedListBox> list_boxes_;
  std::vector<std::unique_ptr<MemoryPopupMenu>> menus_;
  std::vector<std::unique_ptr<MemoryTrayIcon>> tray_icons_;
  MemoryControl* focused_ = nullptr;
};

}  // namespace kopino::desktop::memory

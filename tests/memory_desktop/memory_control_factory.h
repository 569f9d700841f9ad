// The in-memory factory of a window's controls: it owns them, keeps the keyboard focus among
// them and runs their callbacks the way the event loop runs handlers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "desktop/control_factory.h"
#include "tests/memory_desktop/memory_containers.h"
#include "tests/memory_desktop/memory_controls.h"
#include "tests/memory_desktop/memory_menu.h"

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
  MemoryLabel& AddLabel(Container& parent, const LabelArgs& args) override;
  MemoryGroupFrame& AddGroupFrame(Container& parent, const GroupFrameArgs& args) override;
  MemoryListBox& AddListBox(Container& parent, const ListBoxArgs& args) override;
  MemoryMemo& AddMemo(Container& parent, const MemoArgs& args) override;
  MemoryPageControl& AddPageControl(Container& parent, const PageControlArgs& args) override;
  MemoryPanel& AddPanel(Container& parent, const PanelArgs& args) override;
  MemoryRadioButton& AddRadioButton(Container& parent, const RadioButtonArgs& args) override;
  MemorySpinEdit& AddSpinEdit(Container& parent, const SpinEditArgs& args) override;
  MemoryPopupMenu& AddPopupMenu(const PopupMenuArgs& args) override;
  MemoryTrayIcon& AddTrayIcon(const TrayIconArgs& args, PopupMenu& menu) override;

  MemoryWindow& window() const { return window_; }
  MemoryDesktop& desktop() const { return desktop_; }

  // The controls of `parent`, in the order they were added.
  std::vector<MemoryControl*> ControlsIn(const Container& parent) const;
  // The controls of one kind, in the order they were added.
  template <typename Control>
  std::vector<Control*> All() const {
    std::vector<Control*> found;
    for (const auto& control : controls_) {
      if (auto* kind = dynamic_cast<Control*>(control.get())) found.push_back(kind);
    }
    return found;
  }

  // The control with the keyboard focus (null: none of these). Moving the focus away tells
  // the control that had it.
  MemoryControl* Focused() const { return focused_; }
  // The list box that takes the keys while the window is active: the focused control, or
  // before any has the focus the first control made; null when that is no list box.
  MemoryListBox* FocusedListBox() const;
  void MoveFocusTo(MemoryControl* control);

  // Runs a control's callback as the event loop would (nothing when it is empty).
  void Raise(const std::function<void()>& callback);

 private:
  template <typename Control, typename Args>
  Control& Keep(Container& parent, const Args& args);

  MemoryDesktop& desktop_;
  MemoryWindow& window_;
  MemoryPage client_area_{""};
  std::vector<std::unique_ptr<MemoryControl>> controls_;
  std::vector<std::unique_ptr<MemoryPopupMenu>> menus_;
  std::vector<std::unique_ptr<MemoryTrayIcon>> tray_icons_;
  MemoryControl* focused_ = nullptr;
};

}  // namespace kopino::desktop::memory

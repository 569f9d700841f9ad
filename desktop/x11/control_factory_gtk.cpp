/*
 * Each Add method builds a control from its arguments, stores it through Keep and puts its widget
 * on the parent's GtkFixed through Put. AreaOf turns the parent, whether client area, page or
 * panel, into the FixedArea that holds that GtkFixed and its radio group. Page controls and panels
 * add areas of their own to areas_, which later calls can then use as parents. Callbacks that may
 * throw are wrapped by MakeGuard, so their errors are handled through boxes_ for the owner window.
 * The references handed out stay valid as long as the factory lives.
 */
#include "desktop/x11/control_factory_gtk.h"

#include <stdexcept>

#include "desktop/handler_guard.h"
#include "desktop/x11/label_gtk.h"
#include "desktop/x11/list_box_gtk.h"
#include "desktop/x11/memo_gtk.h"
#include "desktop/x11/menu_tray_gtk.h"
#include "desktop/x11/widgets_gtk.h"

namespace kopino::desktop::x11 {
namespace {

// Refers to an area kept in areas_ instead of being one. The factory declares areas_ before
// controls_, so the controls are destroyed first and this reference does not dangle.
class GtkPanelControl final : public Panel {
 public:
  explicit GtkPanelControl(FixedArea& area) : area_(area) {}
  FixedArea& area() { return area_; }

 private:
  FixedArea& area_;
};

class GtkPageControl final : public PageControl {
 public:
  explicit GtkPageControl(std::vector<FixedArea*> pages) : pages_(std::move(pages)) {}
  // at() throws std::out_of_range for a bad index; a negative one converts to a huge unsigned
  // value and throws too.
  Container& Page(int index) override { return *pages_.at(index); }

 private:
  std::vector<FixedArea*> pages_;
};

// A panel is unwrapped to its inner area. Any other container has to be a FixedArea itself, or the
// reference cast throws std::bad_cast.
FixedArea& AreaOf(Container& container) {
  if (auto* panel = dynamic_cast<GtkPanelControl*>(&container)) return panel->area();
  return dynamic_cast<FixedArea&>(container);
}

}  // namespace

GtkControlFactory::GtkControlFactory(GtkWidget* client, const FontSpec& font, MessageBoxes& boxes,
                                     WindowHandle owner, std::function<void()> bring_to_front)
    : font_(font), boxes_(boxes), owner_(owner), bring_to_front_(std::move(bring_to_front)) {
  // The client's area has to go in first: ClientArea() returns the front of areas_, and later
  // areas are appended behind it.
  areas_.push_back(std::make_unique<FixedArea>(client));
}

GtkControlFactory::~GtkControlFactory() = default;

// The guard captures the message boxes by reference and the owner by value, but not the factory,
// so boxes_ must outlive every control that holds a guard.
Guard GtkControlFactory::MakeGuard() const {
  return [&boxes = boxes_, owner = owner_](const std::function<void()>& handler) {
    RunGuarded(boxes, handler, owner);
  };
}

// shared_ptr<void> remembers how to delete the concrete Control, which lets one vector own
// controls of unrelated types. Moving the pointer does not move the object, so the reference taken
// first stays good.
template <typename Control>
Control& GtkControlFactory::Keep(std::unique_ptr<Control> control) {
  Control& kept = *control;
  controls_.push_back(std::shared_ptr<Control>(std::move(control)));
  return kept;
}

// Callers pass false for `font` when the widget should not get the window's font here; the list
// box, for one, takes font_ in its constructor instead.
void GtkControlFactory::Put(Container& parent, GtkWidget* widget, const Bounds& bounds, bool font) {
  if (font) SetFont(widget, font_);
  Place(AreaOf(parent).fixed(), widget, bounds);
}

Button& GtkControlFactory::AddButton(Container& parent, const ButtonArgs& args) {
  auto& button = Keep(std::make_unique<GtkButtonControl>(args, MakeGuard()));
  Put(parent, button.widget(), args.bounds);
  // When several buttons carry the same flag, the last one added wins.
  if (args.default_button) default_button_ = &button;
  if (args.cancel_button) cancel_button_ = &button;
  return button;
}

CheckBox& GtkControlFactory::AddCheckBox(Container& parent, const CheckBoxArgs& args) {
  auto& box = Keep(std::make_unique<GtkCheckBoxControl>(args));
  Put(parent, box.widget(), args.bounds);
  return box;
}

ComboBox& GtkControlFactory::AddComboBox(Container& parent, const ComboBoxArgs& args) {
  auto& box = Keep(std::make_unique<GtkComboBoxControl>(args, MakeGuard()));
  Put(parent, box.widget(), args.bounds);
  return box;
}

Label& GtkControlFactory::AddLabel(Container& parent, const LabelArgs& args) {
  auto& label = Keep(std::make_unique<GtkLabelControl>(args, MakeGuard()));
  Put(parent, label.widget(), args.bounds, false);
  return label;
}

GroupFrame& GtkControlFactory::AddGroupFrame(Container& parent, const GroupFrameArgs& args) {
  auto& frame = Keep(std::make_unique<GtkGroupFrameControl>(args));
  Put(parent, frame.widget(), args.bounds);
  return frame;
}

ListBox& GtkControlFactory::AddListBox(Container& parent, const ListBoxArgs& args) {
  auto& list = Keep(std::make_unique<GtkListBoxControl>(args, font_, MakeGuard()));
  Put(parent, list.widget(), args.bounds, false);
  return list;
}

Memo& GtkControlFactory::AddMemo(Container& parent, const MemoArgs& args) {
  auto& memo = Keep(std::make_unique<GtkMemoControl>(args));
  Put(parent, memo.widget(), args.bounds);
  return memo;
}

PageControl& GtkControlFactory::AddPageControl(Container& parent, const PageControlArgs& args) {
  GtkWidget* notebook = gtk_notebook_new();
  // GTK's tabs do not wrap into rows: they scroll instead.
  gtk_notebook_set_scrollable(GTK_NOTEBOOK(notebook), args.tabs_may_wrap);
  std::vector<FixedArea*> pages;
  for (const std::string& caption : args.pages) {
    GtkWidget* fixed = gtk_fixed_new();
    gtk_widget_show(fixed);
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), fixed, gtk_label_new(caption.c_str()));
    areas_.push_back(std::make_unique<FixedArea>(fixed));
    // areas_ may reallocate as it grows, but it holds unique_ptrs, so the areas themselves stay
    // put. With only the client area present, three pages become areas_[1] to areas_[3] and are
    // reached as Page(0) to Page(2).
    pages.push_back(areas_.back().get());
  }
  Put(parent, notebook, args.bounds);
  gtk_widget_show_all(notebook);
  return Keep(std::make_unique<GtkPageControl>(std::move(pages)));
}

Panel& GtkControlFactory::AddPanel(Container& parent, const PanelArgs& args) {
  // A GtkFixed has no window of its own in GTK; the event box supplies one to carry the background
  // and receive pointer motion.
  GtkWidget* box = gtk_event_box_new();
  SetBackground(box, args.background);
  GtkWidget* fixed = gtk_fixed_new();
  if (args.bevel) {
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_OUT);
    gtk_container_add(GTK_CONTAINER(frame), fixed);
    gtk_container_add(GTK_CONTAINER(box), frame);
  } else {
    gtk_container_add(GTK_CONTAINER(box), fixed);
  }
  if (args.on_mouse_move) {
    gtk_widget_add_events(box, GDK_POINTER_MOTION_MASK);
    // The C callback cannot capture, so the handler lives on the heap and travels as its data
    // pointer. The signal connection owns it: the closure's notify deletes it when the connection
    // ends, for instance with the widget.
    auto* handler = new std::function<void()>(
        [guard = MakeGuard(), on_move = args.on_mouse_move] { guard(on_move); });
    g_signal_connect_data(
        box, "motion-notify-event",
        G_CALLBACK(+[](GtkWidget*, GdkEventMotion*, gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          // FALSE lets the motion event go on to further handlers.
          return FALSE;
        }),
        handler, [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags{});
  }
  Put(parent, box, args.bounds, false);
  gtk_widget_show_all(box);
  // The area is the inner GtkFixed, not the event box, so that children land inside the bevel.
  areas_.push_back(std::make_unique<FixedArea>(fixed));
  return Keep(std::make_unique<GtkPanelControl>(*areas_.back()));
}

RadioButton& GtkControlFactory::AddRadioButton(Container& parent, const RadioButtonArgs& args) {
  // The group comes from the parent's area: buttons on one panel exclude each other, while those
  // on another panel are independent.
  auto& radio = Keep(std::make_unique<GtkRadioButtonControl>(args, AreaOf(parent).radios()));
  Put(parent, radio.widget(), args.bounds);
  return radio;
}

SpinEdit& GtkControlFactory::AddSpinEdit(Container& parent, const SpinEditArgs& args) {
  auto& spin = Keep(std::make_unique<GtkSpinEditControl>(args));
  Put(parent, spin.widget(), args.bounds);
  return spin;
}

PopupMenu& GtkControlFactory::AddPopupMenu(const PopupMenuArgs& args) {
  return Keep(std::make_unique<GtkPopupMenuControl>(args, MakeGuard()));
}

// The menu must be one made by AddPopupMenu of this GTK factory, since the cast throws
// std::bad_cast for another kind.
TrayIcon& GtkControlFactory::AddTrayIcon(const TrayIconArgs& args, PopupMenu& menu) {
  return Keep(std::make_unique<GtkTrayIconControl>(args, dynamic_cast<GtkPopupMenuControl&>(menu),
                                                   bring_to_front_));
}

}  // namespace kopino::desktop::x11

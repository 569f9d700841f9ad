/*
 * Builds a window's controls as GTK widgets at fixed places, then grows them to the size GTK
 * needs. Adding a placed control makes the object, gives it to Keep, which holds it for the
 * factory's life, and calls Put, which scales the bounds, places the widget and records it in
 * placed_. FitControls later measures the recorded widgets, moves and resizes them, and returns
 * the client size this takes. It relies on the order of areas_: the client area first, and a
 * container before those inside it.
 */
#include "desktop/gtk/control_factory_gtk.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "desktop/gtk/label_gtk.h"
#include "desktop/gtk/list_box_gtk.h"
#include "desktop/gtk/memo_gtk.h"
#include "desktop/gtk/menu_tray_gtk.h"
#include "desktop/gtk/widgets_gtk.h"
#include "desktop/handler_guard.h"

namespace kopino::desktop::gtk {
namespace {

// A panel as its callers see it. The area its controls go into belongs to the factory's areas_,
// which holds pointers, so this reference stays valid while more areas are added.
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
  // An index outside the pages, negative ones included, throws std::out_of_range from at().
  Container& Page(int index) override { return *pages_.at(index); }

 private:
  std::vector<FixedArea*> pages_;
};

// Finds the area behind a container: a panel refers to one, while the client area and the pages
// are areas themselves. A container of another kind makes the reference cast throw std::bad_cast.
FixedArea& AreaOf(Container& container) {
  if (auto* panel = dynamic_cast<GtkPanelControl*>(&container)) return panel->area();
  return dynamic_cast<FixedArea&>(container);
}

// GTK's own size for a widget whose natural size says what its text and frame need.
std::function<Size()> NaturalOf(GtkWidget* widget) {
  // Measures when called, not here: Put sets the font only after this function has been made, and
  // a combo box gets its entries later still.
  return [widget] { return NaturalSize(widget); };
}

}  // namespace

GtkControlFactory::GtkControlFactory(GtkWidget* client, const FontSpec& font, double scale,
                                     MessageBoxes& boxes, WindowHandle owner, WindowSystem& system,
                                     std::function<void()> bring_to_front,
                                     std::function<void()> attach_client)
    : scale_(scale),
      font_(Scaled(font, scale)),
      boxes_(boxes),
      owner_(owner),
      system_(system),
      bring_to_front_(std::move(bring_to_front)),
      attach_client_(std::move(attach_client)) {
  areas_.push_back(std::make_unique<FixedArea>(client));
}

Container& GtkControlFactory::ClientArea() {
  // The hook runs on the first call only. It is emptied before it runs, so a call of ClientArea
  // from inside it does not run it again.
  if (attach_client_) std::exchange(attach_client_, {})();
  return *areas_.front();
}

GtkControlFactory::~GtkControlFactory() = default;

Guard GtkControlFactory::MakeGuard() const {
  // Captures the message boxes and the owner but not the factory; the boxes must outlive the
  // controls that hold the guard.
  return [&boxes = boxes_, owner = owner_](const std::function<void()>& handler) {
    RunGuarded(boxes, handler, owner);
  };
}

template <typename Control>
Control& GtkControlFactory::Keep(std::unique_ptr<Control> control) {
  Control& kept = *control;
  // Made as a shared_ptr of the control's own type, which remembers how to destroy it among
  // controls of other types. The object never moves, so the returned reference holds as long as
  // the factory does.
  controls_.push_back(std::shared_ptr<Control>(std::move(control)));
  return kept;
}

void GtkControlFactory::Put(Container& parent, GtkWidget* widget, const Bounds& bounds, bool font,
                            std::function<Size()> needs) {
  // False for widgets whose font is set elsewhere (labels, the list box) and for the panel, whose
  // controls get theirs when they are put.
  if (font) SetFont(widget, font_);
  FixedArea& area = AreaOf(parent);
  const Bounds place = Scaled(bounds, scale_);
  Place(area.fixed(), widget, place);
  // Must stay the last entry when Put returns: AddButton and AddLabel adjust it through
  // placed_.back(). Without a needs function, FitArea leaves the widget where it was placed.
  placed_.push_back({widget, &area, place, std::move(needs)});
}

Size GtkControlFactory::FitControls(Size client) {
  // Inner containers first: what a panel's or a page's controls take decides what the page
  // control needs. Each container was made before the ones inside it.
  for (auto area = areas_.rbegin(); area != areas_.rend(); ++area) {
    if (area->get() != areas_.front().get()) FitArea(**area, (*area)->room());
  }
  const Size taken = FitArea(*areas_.front(), client);
  return {std::max(client.width, taken.width), std::max(client.height, taken.height)};
}

Size GtkControlFactory::FitArea(const FixedArea& area, Size room) {
  // An empty room means the container has no size of its own, so the far edges of its controls
  // give one: controls at left 10, width 80 and at left 60, width 50 end at 90 and 110, so the
  // room is 110 wide.
  if (room == Size{}) {
    for (const Placed& control : placed_) {
      if (control.area != &area) continue;
      room.width = std::max(room.width, control.bounds.left + control.bounds.width);
      room.height = std::max(room.height, control.bounds.top + control.bounds.height);
    }
  }
  Size taken = room;
  for (const Placed& control : placed_) {
    if (control.area != &area || !control.needs) continue;
    // Starts from the recorded bounds, not from the last result, so fitting again does not add up
    // earlier growth.
    Bounds place = control.bounds;
    const Size needs = control.needs();
    // A place normally only grows: planned 60 wide, it becomes 75 for a need of 75 and stays 60
    // for a need of 40. An exact one takes the need either way, here 40.
    place.width = control.exact ? needs.width : std::max(place.width, needs.width);
    place.height = control.exact ? needs.height : std::max(place.height, needs.height);
    // Where the place has grown past the container's edge, it moves back inside.
    place.left = std::max(0, std::min(place.left, room.width - place.width));
    place.top = std::max(0, std::min(place.top, room.height - place.height));
    gtk_widget_set_size_request(control.widget, place.width, place.height);
    gtk_fixed_move(GTK_FIXED(area.fixed()), control.widget, place.left, place.top);
    // Passes the room only when a control is larger than the room itself: a need of 220 in a room
    // of 200 puts it at left 0 and makes the taken width 220.
    taken.width = std::max(taken.width, place.left + place.width);
    taken.height = std::max(taken.height, place.top + place.height);
  }
  return taken;
}

Button& GtkControlFactory::AddButton(Container& parent, const ButtonArgs& args) {
  auto& button = Keep(std::make_unique<GtkButtonControl>(args, MakeGuard()));
  Put(parent, button.widget(), args.bounds, true, NaturalOf(button.widget()));
  // A GTK button draws its rounded frame to the edge of its place, where Windows' sits inside
  // it: kept a little inside, it neither touches the window's edge nor a neighbour's frame.
  Bounds& place = placed_.back().bounds;
  // Put has already placed the widget at its full bounds; the inset changes the record only and
  // takes effect in FitArea. At scale 1, a button of 80 by 24 at (10, 10) becomes 76 by 20 at (12,
  // 12), unless GTK needs more.
  const int inset = Scaled(2, scale_);
  place = {place.left + inset, place.top + inset, place.width - 2 * inset,
           place.height - 2 * inset};
  // If several buttons carry the same flag, the one added last counts.
  if (args.default_button) default_button_ = &button;
  if (args.cancel_button) cancel_button_ = &button;
  return button;
}

CheckBox& GtkControlFactory::AddCheckBox(Container& parent, const CheckBoxArgs& args) {
  auto& box = Keep(std::make_unique<GtkCheckBoxControl>(args));
  Put(parent, box.widget(), args.bounds, true, NaturalOf(box.widget()));
  return box;
}

ComboBox& GtkControlFactory::AddComboBox(Container& parent, const ComboBoxArgs& args) {
  auto& box = Keep(std::make_unique<GtkComboBoxControl>(args, MakeGuard()));
  Put(parent, box.widget(), args.bounds, true, NaturalOf(box.widget()));
  return box;
}

Label& GtkControlFactory::AddLabel(Container& parent, const LabelArgs& args) {
  LabelArgs scaled = args;
  // Only the font is scaled here. The bounds go to Put as they came, since Put scales them and
  // they would otherwise be scaled twice.
  scaled.font = Scaled(args.font, scale_);
  if (!args.on_click) {
    // Other labels cut their text off where they end.
    auto& label = Keep(std::make_unique<GtkLabelControl>(scaled, MakeGuard()));
    Put(parent, label.widget(), args.bounds, false);
    return label;
  }
  // A link (blue, red under the mouse) could hardly be read on the version page's teal: it
  // shows its whole address on a white chip just large enough for it.
  auto& label = Keep(std::make_unique<GtkLabelControl>(scaled, MakeGuard()));
  GtkWidget* chip = gtk_event_box_new();
  SetBackground(chip, {255, 255, 255});
  const int margin = Scaled(2, scale_);
  gtk_container_set_border_width(GTK_CONTAINER(chip), margin);
  gtk_container_add(GTK_CONTAINER(chip), label.widget());
  gtk_widget_show(label.widget());
  Put(parent, chip, args.bounds, false, [&label, margin] {
    // The margin lies on both sides: a text of 120 by 15 with a margin of 2 needs a chip of 124 by
    // 19.
    const Size text = label.TextSize();
    return Size{text.width + 2 * margin, text.height + 2 * margin};
  });
  // Lets the chip shrink below its planned bounds as well as grow, so that no white is left beside
  // a short text.
  placed_.back().exact = true;
  return label;
}

GroupFrame& GtkControlFactory::AddGroupFrame(Container& parent, const GroupFrameArgs& args) {
  auto& frame = Keep(std::make_unique<GtkGroupFrameControl>(args));
  Put(parent, frame.widget(), args.bounds, true, NaturalOf(frame.widget()));
  return frame;
}

ListBox& GtkControlFactory::AddListBox(Container& parent, const ListBoxArgs& args) {
  ListBoxArgs scaled = args;
  // The list draws its rows at this height, so it grows with the scale as the bounds do in Put.
  scaled.item_height = Scaled(args.item_height, scale_);
  auto& list = Keep(std::make_unique<GtkListBoxControl>(scaled, font_, MakeGuard()));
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
    // Given no size, so that FitArea works out the page's room from its controls. The raw pointer
    // kept in pages stays good while areas_ grows.
    areas_.push_back(std::make_unique<FixedArea>(fixed));
    pages.push_back(areas_.back().get());
  }
  Put(parent, notebook, args.bounds, true, NaturalOf(notebook));
  gtk_widget_show_all(notebook);
  return Keep(std::make_unique<GtkPageControl>(std::move(pages)));
}

Panel& GtkControlFactory::AddPanel(Container& parent, const PanelArgs& args) {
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
    // An event box does not receive motion events unless they are asked for.
    gtk_widget_add_events(box, GDK_POINTER_MOTION_MASK);
    // Lives on the heap because the signal outlasts this call; the closure's destroy function
    // deletes it when the signal is disconnected, at the latest with the widget.
    auto* handler = new std::function<void()>(
        [guard = MakeGuard(), on_move = args.on_mouse_move] { guard(on_move); });
    g_signal_connect_data(
        box, "motion-notify-event",
        G_CALLBACK(+[](GtkWidget*, GdkEventMotion*, gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          // Lets the event travel on to the widgets around the panel.
          return FALSE;
        }),
        handler, [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags{});
  }
  Put(parent, box, args.bounds, false);
  gtk_widget_show_all(box);
  const Bounds place = Scaled(args.bounds, scale_);
  // Unlike a page, a panel has its planned size as its room, so controls that grow are moved back
  // inside that size.
  areas_.push_back(std::make_unique<FixedArea>(fixed, Size{place.width, place.height}));
  return Keep(std::make_unique<GtkPanelControl>(*areas_.back()));
}

RadioButton& GtkControlFactory::AddRadioButton(Container& parent, const RadioButtonArgs& args) {
  // The group comes from the area, so the radio buttons of one container share it and those of
  // another panel or page do not.
  auto& radio = Keep(std::make_unique<GtkRadioButtonControl>(args, AreaOf(parent).radios()));
  Put(parent, radio.widget(), args.bounds, true, NaturalOf(radio.widget()));
  return radio;
}

SpinEdit& GtkControlFactory::AddSpinEdit(Container& parent, const SpinEditArgs& args) {
  auto& spin = Keep(std::make_unique<GtkSpinEditControl>(args));
  Put(parent, spin.widget(), args.bounds, true, NaturalOf(spin.widget()));
  return spin;
}

PopupMenu& GtkControlFactory::AddPopupMenu(const PopupMenuArgs& args) {
  // A menu sits in no container: it is kept but never put, and fitting does not see it.
  return Keep(std::make_unique<GtkPopupMenuControl>(args, MakeGuard()));
}

TrayIcon& GtkControlFactory::AddTrayIcon(const TrayIconArgs& args, PopupMenu& menu) {
  // The menu must come from a GTK factory; another kind makes the cast throw std::bad_cast before
  // an icon is made.
  return Keep(system_.NewTrayIcon(args, dynamic_cast<GtkPopupMenuControl&>(menu), bring_to_front_));
}

}  // namespace kopino::desktop::gtk

/*
 * Wraps stock GTK widgets as the dialog's controls. A signal handler gets the control's own
 * address as its data, so a control must stay where it was made for as long as its widget can
 * emit. The button and the combo box pass their callbacks to the guard; the other controls here
 * report nothing and are read when asked. A combo box tells the program's changes from the user's
 * by a flag, a spin edit sends its text through the shared spin functions, and the radio buttons
 * of a container share a RadioGroup, which has to exist before them.
 */
#include "desktop/gtk/controls_gtk.h"

#include <algorithm>

#include "desktop/gtk/widgets_gtk.h"

namespace kopino::desktop::gtk {

GtkButtonControl::GtkButtonControl(const ButtonArgs& args, Guard guard)
    : on_click_(args.on_click),
      guard_(std::move(guard)),
      widget_(gtk_button_new_with_mnemonic(MnemonicCaption(args.caption).c_str())) {
  g_signal_connect(widget_, "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                     static_cast<GtkButtonControl*>(self)->Click();
                   }),
                   this);
}

// The widget's "clicked" signal ends here, and a direct call does the same work without emitting
// that signal. With no callback set, the button still takes the focus.
void GtkButtonControl::Click() {
  // The button takes the focus first: a field checking itself on losing it has done so.
  gtk_widget_grab_focus(widget_);
  if (on_click_) guard_(on_click_);
}

GtkCheckBoxControl::GtkCheckBoxControl(const CheckBoxArgs& args)
    : widget_(gtk_check_button_new_with_mnemonic(MnemonicCaption(args.caption).c_str())) {}

bool GtkCheckBoxControl::Checked() const {
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget_));
}

void GtkCheckBoxControl::SetChecked(bool checked) {
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget_), checked);
}

GtkComboBoxControl::GtkComboBoxControl(const ComboBoxArgs& args, Guard guard)
    : on_change_(args.on_change), guard_(std::move(guard)), widget_(gtk_combo_box_text_new()) {
  g_signal_connect(widget_, "changed", G_CALLBACK(+[](GtkComboBox*, gpointer data) {
                     auto& self = *static_cast<GtkComboBoxControl*>(data);
                     // Only the user's changes are reported.
                     if (self.programmatic_ || !self.on_change_) return;
                     // Read before the guard runs, while GTK's current event is still the one that
                     // caused the change; the callback then gets the answer by value.
                     const ComboChange how = self.HowChanged();
                     self.guard_([&self, how] { self.on_change_(how); });
                   }),
                   this);
}

// GTK moves the active entry of the closed box itself for the navigation keys (its
// "move-active" bindings) and the wheel; in the dropped list the keys only move the highlight,
// and Enter or a click there is a choice. The event being handled tells which: a key that
// reached the box's own window, or a scroll over the box, is a step.
ComboChange GtkComboBoxControl::HowChanged() const {
  GdkEvent* event = gtk_get_current_event();
  // No event is being handled, so there is no key or wheel to judge by, and the change counts as a
  // choice.
  if (event == nullptr) return ComboChange::kChosen;
  GtkWidget* target = gtk_get_event_widget(event);
  ComboChange how = ComboChange::kChosen;
  if (event->type == GDK_KEY_PRESS && target == gtk_widget_get_toplevel(widget_)) {
    switch (event->key.keyval) {
      case GDK_KEY_Up:
      case GDK_KEY_KP_Up:
      case GDK_KEY_Page_Up:
      case GDK_KEY_KP_Page_Up:
      case GDK_KEY_Home:
      case GDK_KEY_KP_Home:
        how = ComboChange::kStepUp;
        break;
      // Down, Page Down and End land here, as does any other key that changes the entry of the
      // closed box.
      default:
        how = ComboChange::kStepDown;
        break;
    }
  } else if (event->type == GDK_SCROLL && target != nullptr &&
             (target == widget_ || gtk_widget_is_ancestor(target, widget_))) {
    double dx = 0;
    double dy = 0;
    // A wheel with steps gives a direction; smooth scrolling gives deltas instead, and the call
    // answers true just for those. A dy of -0.5 is thus a step up and 0.5 a step down.
    const bool up = event->scroll.direction == GDK_SCROLL_UP ||
                    event->scroll.direction == GDK_SCROLL_LEFT ||
                    (gdk_event_get_scroll_deltas(event, &dx, &dy) && dy < 0);
    how = up ? ComboChange::kStepUp : ComboChange::kStepDown;
  }
  // gtk_get_current_event hands over an event the caller must free, so a new return added above
  // has to free it too.
  gdk_event_free(event);
  return how;
}

void GtkComboBoxControl::Add(std::string_view text) {
  // The copy gives GTK a null-terminated string, which a string_view need not be, and
  // items_.size() is the limit SetItemIndex checks against. Appending leaves the active entry
  // alone, so the flag is not needed.
  items_.emplace_back(text);
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(widget_), items_.back().c_str());
}

void GtkComboBoxControl::Clear() {
  // Removing the active entry emits "changed" during the call; the flag makes the handler drop it.
  programmatic_ = true;
  items_.clear();
  gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(widget_));
  programmatic_ = false;
}

int GtkComboBoxControl::ItemIndex() const {
  return gtk_combo_box_get_active(GTK_COMBO_BOX(widget_));
}

void GtkComboBoxControl::SetItemIndex(int index) {
  programmatic_ = true;
  // GTK's -1 means no active entry, and an index out of range becomes that: with three items, 2 is
  // kept while 3 and -5 both clear the choice.
  gtk_combo_box_set_active(GTK_COMBO_BOX(widget_),
                           index >= 0 && index < static_cast<int>(items_.size()) ? index : -1);
  programmatic_ = false;
}

GtkGroupFrameControl::GtkGroupFrameControl(const GroupFrameArgs& args)
    : widget_(gtk_frame_new(args.caption.c_str())) {}

GtkSpinEditControl::GtkSpinEditControl(const SpinEditArgs& args)
    : bounds_{args.min_value, args.max_value},
      box_(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0)),
      entry_(gtk_entry_new()) {
  // An entry asks for a good deal of width by default. Asking for one character lets it shrink to
  // a narrow place, and the expanding pack below gives it whatever the arrows leave.
  gtk_entry_set_width_chars(GTK_ENTRY(entry_), 1);
  gtk_entry_set_input_purpose(GTK_ENTRY(entry_), GTK_INPUT_PURPOSE_DIGITS);
  gtk_box_pack_start(GTK_BOX(box_), entry_, TRUE, TRUE, 0);
  // Packing from the end puts the first one outermost, so the down arrow (-1) stands at the right
  // edge and the up arrow just left of it.
  for (const int delta : {-1, 1}) {
    GtkWidget* arrow = gtk_button_new_from_icon_name(
        delta > 0 ? "pan-up-symbolic" : "pan-down-symbolic", GTK_ICON_SIZE_MENU);
    // A click on an arrow must not take the focus from the entry, or the focus-out handler below
    // would rewrite a half-typed text before the step.
    gtk_widget_set_can_focus(arrow, FALSE);
    // The step travels with the arrow's widget, as the handler captures nothing and its one data
    // pointer is the control.
    g_object_set_data(G_OBJECT(arrow), "delta", GINT_TO_POINTER(delta));
    g_signal_connect(arrow, "clicked", G_CALLBACK(+[](GtkButton* button, gpointer self) {
                       static_cast<GtkSpinEditControl*>(self)->Step(
                           GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "delta")));
                     }),
                     this);
    gtk_box_pack_end(GTK_BOX(box_), arrow, FALSE, FALSE, 0);
  }
  g_signal_connect(
      entry_, "key-press-event",
      G_CALLBACK(+[](GtkWidget*, GdkEventKey* event, gpointer self) -> gboolean {
        if (event->keyval != GDK_KEY_Up && event->keyval != GDK_KEY_Down) return FALSE;
        static_cast<GtkSpinEditControl*>(self)->Step(event->keyval == GDK_KEY_Up ? 1 : -1);
        // TRUE ends the handling here; otherwise GTK would go on to use the arrow key itself.
        return TRUE;
      }),
      this);
  g_signal_connect(entry_, "focus-out-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer data) -> gboolean {
                     auto& self = *static_cast<GtkSpinEditControl*>(data);
                     // Leaving the field settles what was typed. The FALSE after it lets the entry
                     // do its own focus-out work.
                     self.SetText(SpinFocusLost(self.Text(), self.bounds_));
                     return FALSE;
                   }),
                   this);
  gtk_widget_show_all(box_);
  // Comes last, as it needs both the entry and the bounds; a starting value outside the bounds is
  // clamped like any other.
  SetValue(args.value);
}

std::string GtkSpinEditControl::Text() const {
  return gtk_entry_get_text(GTK_ENTRY(entry_));
}

void GtkSpinEditControl::SetText(const std::string& text) {
  // An unchanged text is not set again, so the cursor and the selection stay where the user has
  // them.
  if (text != Text()) gtk_entry_set_text(GTK_ENTRY(entry_), text.c_str());
}

int GtkSpinEditControl::Value() {
  const int value = SpinValueOf(Text(), bounds_);
  // Reading may write: when the text holds no value, the entry is made to show the number
  // returned, so that screen and answer agree. A text that has a value stays as typed.
  if (!SpinTextValue(Text())) SetText(FormatSpinValue(value));
  return value;
}

void GtkSpinEditControl::SetValue(int value) {
  SetText(FormatSpinValue(bounds_.Clamp(value)));
}

// Serves the arrow buttons and the Up and Down keys alike, and starts from the text as it stands,
// even when it is half typed.
void GtkSpinEditControl::Step(int delta) {
  SetText(SpinStep(Text(), delta, bounds_));
}

RadioGroup::RadioGroup() : none_(gtk_radio_button_new(nullptr)) {
  // The hidden button is never put in a container that would own it, so its floating reference is
  // taken over here. As the first of its group it starts active, and buttons that join later start
  // unchecked.
  g_object_ref_sink(none_);
}

RadioGroup::~RadioGroup() {
  // Destroying takes the button out of its group while our reference still keeps it alive; that
  // reference goes last.
  gtk_widget_destroy(none_);
  g_object_unref(none_);
}

GSList* RadioGroup::group() const {
  // Asked for anew each time, because GTK's list gets a new head whenever a button joins and a
  // stored pointer would go stale.
  return gtk_radio_button_get_group(GTK_RADIO_BUTTON(none_));
}

GtkRadioButtonControl::GtkRadioButtonControl(const RadioButtonArgs& args, RadioGroup& group)
    : group_(group),
      widget_(gtk_radio_button_new_with_mnemonic(group.group(),
                                                 MnemonicCaption(args.caption).c_str())) {}

bool GtkRadioButtonControl::Checked() const {
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widget_));
}

void GtkRadioButtonControl::SetChecked(bool checked) {
  // Just a checked button may hand the choice to the hidden one. With A checked, SetChecked(false)
  // on B does nothing; without the test it would clear A.
  if (checked) {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(widget_), TRUE);
  } else if (Checked()) {
    // Unchecking leaves the group with none.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(group_.none()), TRUE);
  }
}

}  // namespace kopino::desktop::gtk

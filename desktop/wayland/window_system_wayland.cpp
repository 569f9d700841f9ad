#include "desktop/wayland/window_system_wayland.h"

#include <gtk-layer-shell/gtk-layer-shell.h>

#include <array>
#include <utility>

#include "desktop/wayland/tray_wayland.h"

namespace kopino::desktop::wayland {
namespace {

// Set on a window brought to the front while it is shown: only then it takes the keyboard for
// itself. Shown otherwise (the form's first showing at start), it takes the keyboard as a
// window does, and a click elsewhere takes it away again.
constexpr char kInFront[] = "kopino-in-front";

constexpr std::uint16_t kSpace = 0x20, kUp = 0x26, kDown = 0x28;

// The forms' virtual key of a key value of the list VirtualKeyOf names; 0 for another.
std::uint16_t VirtualKeyOfValue(guint value) {
  if (value >= GDK_KEY_a && value <= GDK_KEY_z)
    return static_cast<std::uint16_t>('A' + value - GDK_KEY_a);
  if (value >= GDK_KEY_A && value <= GDK_KEY_Z)
    return static_cast<std::uint16_t>('A' + value - GDK_KEY_A);
  if (value >= GDK_KEY_0 && value <= GDK_KEY_9)
    return static_cast<std::uint16_t>('0' + value - GDK_KEY_0);
  if (value >= GDK_KEY_KP_0 && value <= GDK_KEY_KP_9)
    return static_cast<std::uint16_t>(0x60 + value - GDK_KEY_KP_0);
  if (value >= GDK_KEY_F1 && value <= GDK_KEY_F12)
    return static_cast<std::uint16_t>(0x70 + value - GDK_KEY_F1);
  switch (value) {
    case GDK_KEY_KP_Multiply:
      return 0x6A;
    case GDK_KEY_KP_Add:
      return 0x6B;
    case GDK_KEY_KP_Separator:
      return 0x6C;
    case GDK_KEY_KP_Subtract:
      return 0x6D;
    case GDK_KEY_KP_Decimal:
      return 0x6E;
    case GDK_KEY_KP_Divide:
      return 0x6F;
    case GDK_KEY_space:
      return kSpace;
    case GDK_KEY_Up:
      return kUp;
    case GDK_KEY_Down:
      return kDown;
  }
  return 0;
}

// The letters and digits by their place on a US keyboard (evdev codes), for a key no layout in
// force gives a Latin letter or a digit (Russian, Greek, ...), as on X11.
std::uint16_t UsPlaceOf(guint16 hardware_keycode) {
  static constexpr std::array<std::pair<int, const char*>, 4> kRows{
      {{2, "1234567890"}, {16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}}};
  const int code = hardware_keycode - 8;  // GDK's key codes are evdev's plus 8
  for (const auto& [first, keys] : kRows) {
    const std::string_view row(keys);
    if (code >= first && code < first + static_cast<int>(row.size())) return row[code - first];
  }
  return 0;
}

}  // namespace

// The layer surface's keyboard while shown, and the news of its arrival.
class WaylandWindowSystem::LayerHold final : public gtk::KeyboardHold {
 public:
  LayerHold(WaylandWindowSystem& system, GtkWindow* window, WindowHandle handle,
            std::function<void()> on_ctrl_up)
      : system_(system), window_(window), handle_(handle), on_ctrl_up_(std::move(on_ctrl_up)) {
    focus_in_ = g_signal_connect(window_, "focus-in-event", G_CALLBACK(&LayerHold::FocusIn), this);
  }
  ~LayerHold() override {
    g_signal_handler_disconnect(window_, focus_in_);
    Hold(false);
  }

  void Hold(bool hold) override {
    if (!hold) g_object_set_data(G_OBJECT(window_), kInFront, nullptr);
    if (gtk_layer_is_layer_window(window_)) {
      gtk_layer_set_keyboard_mode(window_, !hold ? GTK_LAYER_SHELL_KEYBOARD_MODE_NONE
                                           : g_object_get_data(G_OBJECT(window_), kInFront)
                                               ? GTK_LAYER_SHELL_KEYBOARD_MODE_EXCLUSIVE
                                               : GTK_LAYER_SHELL_KEYBOARD_MODE_ON_DEMAND);
    }
    if (hold) {
      system_.holder_ = handle_;
      system_.holder_window_ = window_;
      system_.holder_has_keyboard_ = gtk_window_is_active(window_);
    } else if (system_.holder_ == handle_) {
      system_.holder_ = kNoWindow;
      system_.holder_has_keyboard_ = false;
    }
  }

 private:
  static gboolean FocusIn(GtkWidget*, GdkEvent*, gpointer data) {
    auto& self = *static_cast<LayerHold*>(data);
    if (self.system_.holder_ != self.handle_ || self.system_.holder_has_keyboard_) return FALSE;
    self.system_.holder_has_keyboard_ = true;
    // The compositor tells the modifiers with the keyboard's arrival: a Ctrl released before
    // sends no key-up to us.
    if (!self.system_.CtrlDown() && self.on_ctrl_up_) self.on_ctrl_up_();
    return FALSE;
  }

  WaylandWindowSystem& system_;
  GtkWindow* window_;
  WindowHandle handle_;
  std::function<void()> on_ctrl_up_;
  gulong focus_in_ = 0;
};

void WaylandWindowSystem::Prepare(GtkWindow* window, bool holds_keyboard) {
  if (!holds_keyboard || !gtk_layer_is_supported()) return;
  gtk_layer_init_for_window(window);
  gtk_layer_set_namespace(window, "kopino");
  gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_OVERLAY);
  // Anchored to no edge it is centred; placed, it is anchored to the top left corner.
  gtk_layer_set_exclusive_zone(window, -1);  // over panels too, where it was placed
  gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
}

WindowHandle WaylandWindowSystem::HandleOf(GtkWindow*) {
  return next_handle_++;
}

std::uint16_t WaylandWindowSystem::VirtualKeyOf(const GdkEventKey& event) {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
  GdkKeymapKey* keys = nullptr;
  guint* values = nullptr;
  gint count = 0;
  std::uint16_t found = 0;
  // The first layout that gives the key one of the names, at its plain level first.
  if (gdk_keymap_get_entries_for_keycode(keymap, event.hardware_keycode, &keys, &values, &count)) {
    for (int group = 0; group < 4 && !found; ++group) {
      for (gint i = 0; i < count && !found; ++i) {
        if (keys[i].group == group) found = VirtualKeyOfValue(values[i]);
      }
    }
    g_free(keys);
    g_free(values);
  }
  return found != 0 ? found : UsPlaceOf(event.hardware_keycode);
}

void WaylandWindowSystem::Present(GtkWindow* window) {
  if (gtk_layer_is_layer_window(window)) {
    g_object_set_data(G_OBJECT(window), kInFront, GINT_TO_POINTER(1));
    if (gtk_widget_get_mapped(GTK_WIDGET(window))) {
      gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_EXCLUSIVE);
    }
  }
  gtk_window_present(window);
}

void WaylandWindowSystem::Paste(WindowHandle, bool) {
  // Once the compositor has unmapped the popup, it has given the keyboard back: the typed keys
  // go to the window that had it.
  gdk_display_sync(gdk_display_get_default());
  TypeCtrlV();
}

void WaylandWindowSystem::TypeCtrlV() {
  // Made at the first paste: the seat has a keyboard by then, whose keymap it takes.
  if (!typing_ && connection_.offers_virtual_keyboard()) {
    typing_ = std::make_unique<VirtualKeyboard>(connection_);
  }
  if (typing_) typing_->TypeCtrlV();
}

std::unique_ptr<gtk::KeyboardHold> WaylandWindowSystem::NewKeyboardHold(
    GtkWindow* window, WindowHandle handle, std::function<void()>,
    std::function<void()> on_ctrl_up) {
  // A click elsewhere leaves an exclusive keyboard where it is, and no client hears of it.
  return std::make_unique<LayerHold>(*this, window, handle, std::move(on_ctrl_up));
}

Point WaylandWindowSystem::PositionOf(GtkWindow* window) {
  if (gtk_layer_is_layer_window(window)) {
    if (gtk_layer_get_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT)) {
      return {gtk_layer_get_margin(window, GTK_LAYER_SHELL_EDGE_LEFT),
              gtk_layer_get_margin(window, GTK_LAYER_SHELL_EDGE_TOP)};
    }
    // Centred on the first output.
    GdkMonitor* monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
    GdkRectangle area{};
    if (monitor) gdk_monitor_get_geometry(monitor, &area);
    int width = 0, height = 0;
    gtk_window_get_size(window, &width, &height);
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2};
  }
  int left = 0, top = 0;
  gtk_window_get_position(window, &left, &top);
  return {left, top};
}

void WaylandWindowSystem::Move(GtkWindow* window, Point position) {
  if (gtk_layer_is_layer_window(window)) {
    gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
    gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
    gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, position.x);
    gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, position.y);
    return;
  }
  gtk_window_move(window, position.x, position.y);  // the compositor places a window itself
}

std::optional<bool> WaylandWindowSystem::FocusInOurWindow() {
  GList* windows = gtk_window_list_toplevels();
  bool ours = false;
  for (GList* item = windows; item && !ours; item = item->next) {
    ours = gtk_widget_get_visible(GTK_WIDGET(item->data)) &&
           gtk_window_is_active(GTK_WINDOW(item->data));
  }
  g_list_free(windows);
  return ours;
}

WindowHandle WaylandWindowSystem::holder() const {
  const bool in_front =
      holder_window_ && g_object_get_data(G_OBJECT(holder_window_), kInFront) != nullptr;
  return holder_ != kNoWindow && in_front ? holder_ : kNoWindow;
}

bool WaylandWindowSystem::CtrlDown() const {
  if (holder_ == kNoWindow || !holder_has_keyboard_) return true;
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
  return (gdk_keymap_get_modifier_state(keymap) & GDK_CONTROL_MASK) != 0;
}

std::unique_ptr<TrayIcon> WaylandWindowSystem::NewTrayIcon(const TrayIconArgs& args,
                                                           gtk::GtkPopupMenuControl& menu,
                                                           std::function<void()>) {
  return std::make_unique<StatusNotifierTray>(args, menu);
}

}  // namespace kopino::desktop::wayland

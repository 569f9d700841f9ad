#include "desktop/gtk/window_gtk.h"

#include <algorithm>
#include <string>

#include "desktop/errors.h"
#include "desktop/gtk/application_gtk.h"
#include "desktop/gtk/widgets_gtk.h"
#include "desktop/handler_guard.h"
#include "desktop/work_area.h"

namespace kopino::desktop::gtk {
namespace {

// The forms' virtual-key code of a key the key map does not name; 0xFF for keys the forms do
// not name either.
std::uint16_t VirtualKeyOfSymbol(guint keyval) {
  switch (keyval) {
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      return vk::kControl;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      return 0x10;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
      return 0x12;
    case GDK_KEY_Return:
      return 0x0D;
    case GDK_KEY_Escape:
      return 0x1B;
  }
  return 0xFF;
}

}  // namespace

GtkDesktopWindow::GtkDesktopWindow(const WindowSpec& spec, WindowMessages& messages,
                                   WindowRegistry& registry, MessageBoxes& boxes,
                                   GtkDesktopApplication& application, WindowSystem& system)
    : window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      fixed_(g_object_ref_sink(gtk_fixed_new())),
      messages_(messages),
      registry_(registry),
      boxes_(boxes),
      application_(application),
      system_(system),
      centre_on_first_show_(spec.centre_on_first_show),
      dialog_keys_(spec.dialog_keys),
      closable_(!spec.dialog_frame),
      holds_keyboard_(spec.topmost && !spec.dialog_keys),
      scale_(LayoutScale()),
      client_size_(spec.client) {
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, spec.caption.c_str());
  SetFont(fixed_, Scaled(spec.font, scale_));
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_keep_above(window, spec.topmost);
  system_.Prepare(window, holds_keyboard_);
  g_signal_connect(window_, "delete-event", G_CALLBACK(&GtkDesktopWindow::OnDelete), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(&GtkDesktopWindow::OnKey), this);
  g_signal_connect(window_, "key-release-event", G_CALLBACK(&GtkDesktopWindow::OnKey), this);
  g_signal_connect(window_, "map-event", G_CALLBACK(&GtkDesktopWindow::OnMapped), this);
  g_signal_connect_swapped(window_, "notify::is-active",
                           G_CALLBACK(+[](GtkDesktopApplication* app) { app->ActivityChanged(); }),
                           &application_);
  // The display system's window exists from now on: it gives the handle. Realised without its
  // client area, the window measures nothing yet (no fonts are loaded for it).
  gtk_widget_realize(window_);
  handle_ = system_.HandleOf(window);
  g_object_set_data(G_OBJECT(window_), kHandleKey, reinterpret_cast<gpointer>(handle_));
  if (spec.dialog_frame) AskForDialogFrame();
  registry_.Add(handle_, messages_);
  controls_ = std::make_unique<GtkControlFactory>(
      fixed_, spec.font, scale_, boxes_, handle_, system_,
      [this] {
        if (!Visible()) return;
        MapIfDeferred();
        gtk_window_present(GTK_WINDOW(window_));
      },
      [this] { AttachClient(); });
}

void GtkDesktopWindow::AttachClient() {
  if (client_) return;
  // The client area clips what lies beyond it (the popup's pane while it is narrow), as on the
  // other desktops: controls sit in a GtkFixed inside it, which no scroll bar ever shows.
  client_ = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(client_), GTK_POLICY_EXTERNAL,
                                 GTK_POLICY_EXTERNAL);
  // The client area only clips: the keyboard goes to the controls (the popup's list).
  gtk_widget_set_can_focus(client_, FALSE);
  gtk_container_add(GTK_CONTAINER(client_), fixed_);
  g_object_unref(fixed_);  // the client area holds it now
  gtk_widget_set_size_request(client_, Scaled(client_size_.width, scale_),
                              Scaled(client_size_.height, scale_));
  gtk_container_add(GTK_CONTAINER(window_), client_);
  gtk_widget_show_all(client_);
  UseCompactControls(client_, scale_);
}

GtkDesktopWindow::~GtkDesktopWindow() {
  if (deferred_map_) g_source_remove(deferred_map_);
  keyboard_hold_.reset();  // gives the keyboard back while the window is still there
  registry_.Remove(handle_);
  controls_.reset();
  if (!client_) {
    gtk_widget_destroy(fixed_);
    g_object_unref(fixed_);
  }
  gtk_widget_destroy(window_);
}

gboolean GtkDesktopWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto& self = *static_cast<GtkDesktopWindow*>(data);
  // A close button the window manager draws anyway (openbox does on every window with a
  // caption) dismisses the window, as a click on another program's window would.
  if (!self.closable_) {
    self.application_.Deactivated();
    return TRUE;
  }
  RunGuarded(
      self.boxes_, [&] { self.messages_.WMClose(); }, self.handle_);
  self.Hide();
  return TRUE;  // hidden, never destroyed by the close
}

gboolean GtkDesktopWindow::OnKey(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto& self = *static_cast<GtkDesktopWindow*>(data);
  if (event->type == GDK_KEY_PRESS) {
    if (!self.dialog_keys_) return FALSE;
    GtkButtonControl* button = event->keyval == GDK_KEY_Escape   ? self.controls_->cancel_button()
                               : event->keyval == GDK_KEY_Return ? self.controls_->default_button()
                                                                 : nullptr;
    if (!button) return FALSE;
    button->Click();
    return TRUE;
  }
  const bool is_ctrl = event->keyval == GDK_KEY_Control_L || event->keyval == GDK_KEY_Control_R;
  const bool ctrl =
      is_ctrl ? self.system_.OtherCtrlDown(event->keyval) : (event->state & GDK_CONTROL_MASK) != 0;
  const std::uint16_t key = self.VirtualKeyOf(*event);
  RunGuarded(
      self.boxes_, [&] { self.messages_.KeyUp(key, ctrl); }, self.handle_);
  return FALSE;
}

std::uint16_t GtkDesktopWindow::VirtualKeyOf(const GdkEventKey& event) const {
  const std::uint16_t key = system_.VirtualKeyOf(event);
  return key != 0 ? key : VirtualKeyOfSymbol(event.keyval);
}

void GtkDesktopWindow::AskForDialogFrame() {
  // A caption bar and a border, nothing else: no window menu, no minimise, maximise or close
  // button (the Motif hints most window managers follow), and the bar's room for the caption.
  // As a torn-off toolbar the window has neither minimise nor maximise under openbox too, which
  // reads the hints for the frame as a whole only; it keeps its close button there.
  gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_TOOLBAR);
  GdkWindow* window = gtk_widget_get_window(window_);
  gdk_window_set_decorations(window,
                             static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE));
  gdk_window_set_functions(window, GDK_FUNC_MOVE);
}

gboolean GtkDesktopWindow::OnMapped(GtkWidget*, GdkEvent*, gpointer data) {
  auto& self = *static_cast<GtkDesktopWindow*>(data);
  if (self.holds_keyboard_) self.HoldKeyboard(true);
  return FALSE;
}

void GtkDesktopWindow::HoldKeyboard(bool hold) {
  if (!hold && !keyboard_hold_) return;
  // A click elsewhere dismisses it, as a click on another program's window does on Windows.
  if (!keyboard_hold_) {
    keyboard_hold_ = system_.NewKeyboardHold(
        GTK_WINDOW(window_), handle_, [this] { application_.Deactivated(); },
        [this] {
          RunGuarded(
              boxes_, [&] { messages_.KeyUp(vk::kControl, false); }, handle_);
        });
  }
  keyboard_hold_->Hold(hold);
}

void GtkDesktopWindow::Show() {
  if (!shown_before_ && centre_on_first_show_) {
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  }
  shown_before_ = true;
  // Start-up shows the Select window and hides it again before the event loop runs: mapped at
  // once, it would have its size worked out, the fonts loaded and the window manager told, all
  // before the tray icon can be embedded. A showing then waits for the loop, and a hiding
  // before it comes undoes it.
  if (gtk_main_level() == 0) {
    if (!deferred_map_)
      deferred_map_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, &MapDeferred, this, nullptr);
    return;
  }
  Map();
}

gboolean GtkDesktopWindow::MapDeferred(gpointer data) {
  auto& self = *static_cast<GtkDesktopWindow*>(data);
  self.deferred_map_ = 0;
  self.Map();
  return G_SOURCE_REMOVE;
}

void GtkDesktopWindow::MapIfDeferred() {
  if (!deferred_map_) return;
  g_source_remove(deferred_map_);
  deferred_map_ = 0;
  Map();
}

void GtkDesktopWindow::Map() {
  AttachClient();
  // The client area grows where the controls need more room than the layout gives them.
  const Size fitted = controls_->FitControls(Scaled(client_size_, scale_));
  gtk_widget_set_size_request(client_, fitted.width, fitted.height);
  gtk_widget_show(window_);
}

void GtkDesktopWindow::Hide() {
  if (deferred_map_) {
    g_source_remove(deferred_map_);
    deferred_map_ = 0;
  }
  HoldKeyboard(false);
  gtk_widget_hide(window_);
}

bool GtkDesktopWindow::Visible() const {
  return deferred_map_ != 0 || gtk_widget_get_visible(window_);
}

void GtkDesktopWindow::HandOffPaste() {
  const bool in_front = gtk_window_is_active(GTK_WINDOW(window_));
  Hide();
  system_.Paste(previous_active_, in_front);
}

void GtkDesktopWindow::BringToFront() {
  MapIfDeferred();
  const WindowHandle active = system_.ActiveWindow();
  if (active != handle_) previous_active_ = active;
  system_.Present(GTK_WINDOW(window_));
}

void GtkDesktopWindow::KeepInsideWorkArea() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(window_));
  if (!monitor) return;
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  const Point kept = KeptInside(Position(), OuterSize(), {area.x, area.y, area.width, area.height});
  system_.Move(GTK_WINDOW(window_), kept);
}

Point GtkDesktopWindow::Position() const {
  return system_.PositionOf(GTK_WINDOW(window_));
}

void GtkDesktopWindow::SetLeft(int left) {
  system_.Move(GTK_WINDOW(window_), {left, Position().y});
}

void GtkDesktopWindow::SetTop(int top) {
  system_.Move(GTK_WINDOW(window_), {Position().x, top});
}

Size GtkDesktopWindow::ClientSize() const {
  return client_size_;
}

void GtkDesktopWindow::SetClientWidth(int width) {
  client_size_.width = width;
  if (!client_) return;  // the client area takes the size when it is put in place
  int height = 0;
  gtk_widget_get_size_request(client_, nullptr, &height);
  gtk_widget_set_size_request(client_, Scaled(width, scale_), height);
  gtk_window_resize(GTK_WINDOW(window_), 1, 1);  // shrinks to the client when it narrows
}

Size GtkDesktopWindow::OuterSize() const {
  GdkWindow* window = gtk_widget_get_window(window_);
  if (!window || !gtk_widget_get_visible(window_)) return Scaled(client_size_, scale_);
  GdkRectangle frame{};
  gdk_window_get_frame_extents(window, &frame);
  // A size just asked for (the preview's pane opening) reaches the window only at the next
  // layout, after the compositor's answer on Wayland: count the growth now.
  GtkRequisition wanted{};
  gtk_widget_get_preferred_size(window_, nullptr, &wanted);
  return {frame.width + std::max(0, wanted.width - gtk_widget_get_allocated_width(window_)),
          frame.height + std::max(0, wanted.height - gtk_widget_get_allocated_height(window_))};
}

}  // namespace kopino::desktop::gtk

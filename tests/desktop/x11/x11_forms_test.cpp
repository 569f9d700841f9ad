// Kopino's windows on GTK: every control of the Option dialog lies inside its page and its
// window and gets at least the size GTK wants for it (the links their whole text); the popup and
// the dialog grow with the screen's resolution (Xft.dpi) but not with GDK_SCALE, which GDK
// applies by itself; a link clicked without xdg-open shows the error box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/kopino_app.h"
#include "desktop/gtk/label_gtk.h"
#include "desktop/gtk/widgets_gtk.h"
#include "desktop/x11/x11_desktop_gtk.h"
#include "select/select_layout.h"
#include "shell/option_layout.h"
#include "tests/settings/temp_folder.h"
// After GoogleTest and the desktop's headers: Xlib's macros (None, KeyPress) clash with names.
#include "tests/desktop/x11/x11_test_support.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace kopino::desktop::x11 {
namespace {

using gtk::GtkButtonControl;
using gtk::GtkLabelControl;
using gtk::NaturalSize;
using kopino::testing::TempFolder;
using testing::BackgroundProgram;
using testing::RunUntil;

// The X resources of the session (the root window's RESOURCE_MANAGER, as xrdb leaves them)
// set to `resources` until this ends; GDK reads them when it connects.
class XResources {
 public:
  explicit XResources(const std::string& resources) : display_(XOpenDisplay(nullptr)) {
    const ::Window root = DefaultRootWindow(display_.get());
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_.get(), root, XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING,
                           &type, &format, &items, &left, &data) == Success &&
        data) {
      saved_ = std::string(reinterpret_cast<char*>(data), items);
      XFree(data);
    }
    Set(resources);
  }
  ~XResources() {
    if (saved_) {
      Set(*saved_);
    } else {
      XDeleteProperty(display_.get(), DefaultRootWindow(display_.get()), XA_RESOURCE_MANAGER);
      XSync(display_.get(), False);
    }
  }
  XResources(const XResources&) = delete;
  XResources& operator=(const XResources&) = delete;

 private:
  void Set(const std::string& text) {
    XChangeProperty(display_.get(), DefaultRootWindow(display_.get()), XA_RESOURCE_MANAGER,
                    XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    XSync(display_.get(), False);
  }

  DisplayPtr display_;
  std::optional<std::string> saved_;
};

struct Screen {
  const char* name;
  int xft_dpi;
  int gdk_scale;
  int layout_scale;  // layout pixels to GTK's pixels
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.name;
}

std::string PrintScreen(const ::testing::TestParamInfo<Screen>& info) {
  return info.param.name;
}

// Kopino started on an X11 desktop made for the screen `screen` describes, with trayer as the
// tray host. GTK reads the resolution and the scale once per process: each case runs alone
// (ctest runs each in a process of its own).
class KopinoOnScreen {
 public:
  explicit KopinoOnScreen(const Screen& screen)
      : resources_("Xft.dpi:\t" + std::to_string(screen.xft_dpi) + "\n") {
    setenv("GDK_SCALE", std::to_string(screen.gdk_scale).c_str(), 1);
    desktop_ = MakeX11Desktop();
    kopino_ = std::make_unique<app::Kopino>(
        *desktop_, app::SettingsFilePath{(folder_.path() / "KOPINO.INI").string()});
  }
  ~KopinoOnScreen() {
    kopino_.reset();
    unsetenv("GDK_SCALE");
  }

  app::Kopino& kopino() { return *kopino_; }

 private:
  XResources resources_;
  TempFolder folder_;
  BackgroundProgram tray_host_{{"trayer", "--edge", "bottom", "--SetDockType", "true"}};
  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<app::Kopino> kopino_;
};

// Our window titled `title`, shown.
GtkWidget* ShownWindow(const char* title) {
  GtkWidget* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    GtkWidget* window = GTK_WIDGET(item->data);
    const char* name = gtk_window_get_title(GTK_WINDOW(window));
    if (name && std::string(name) == title && gtk_widget_get_mapped(window)) found = window;
  }
  g_list_free(windows);
  return found;
}

GtkAllocation AllocationOf(GtkWidget* widget) {
  GtkAllocation allocation{};
  gtk_widget_get_allocation(widget, &allocation);
  return allocation;
}

// The window's client area: its one child.
GtkWidget* ClientArea(GtkWidget* window) {
  return gtk_bin_get_child(GTK_BIN(window));
}

// Waits until the window `title` shows with a client area allocated `wanted` (or any size).
GtkWidget* AwaitWindow(const char* title) {
  GtkWidget* window = nullptr;
  RunUntil(
      [&] {
        window = ShownWindow(title);
        return window && AllocationOf(ClientArea(window)).width > 1;
      },
      std::string("the window ") + title + " shown");
  return window;
}

// The X window's own size, in the screen's pixels.
Size XWindowSize(GtkWidget* window) {
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()),
               GDK_WINDOW_XID(gtk_widget_get_window(window)), &root, &x, &y, &width, &height,
               &border, &depth);
  return {static_cast<int>(width), static_cast<int>(height)};
}

// --- The popup and the dialog grow with Xft.dpi, and GDK_SCALE scales them once.

class WindowsOnScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(WindowsOnScreen, GrowWithTheResolution) {
  if (gdk_display_get_default()) GTEST_SKIP() << "GTK started already: run this case alone";
  const Screen& screen = GetParam();
  KopinoOnScreen on(screen);
  ASSERT_TRUE(on.kopino().Start());
  const int scale = screen.layout_scale;

  on.kopino().popup()->window().Show();
  GtkWidget* popup = AwaitWindow("Select");
  ASSERT_NE(popup, nullptr);
  const GtkAllocation client = AllocationOf(ClientArea(popup));
  EXPECT_EQ((Size{client.width, client.height}),
            (Size{select::kNarrowClientWidth * scale, select::kHistoryListBounds.height * scale}))
      << "the popup's client area in GTK's pixels";
  EXPECT_EQ(XWindowSize(popup),
            (Size{client.width * screen.gdk_scale, client.height * screen.gdk_scale}))
      << "the popup's X window in the screen's pixels";
  on.kopino().popup()->CloseSelect();

  on.kopino().dialog()->Open();
  GtkWidget* dialog = AwaitWindow("Option");
  ASSERT_NE(dialog, nullptr);
  const GtkAllocation area = AllocationOf(ClientArea(dialog));
  EXPECT_GE(area.width, shell::kOptionClientSize.width * scale);
  EXPECT_GE(area.height, shell::kOptionClientSize.height * scale);
  // The controls are no larger than their text needs, so the dialog grows with the text only.
  EXPECT_LE(area.width, shell::kOptionClientSize.width * scale * 11 / 10);
  EXPECT_LE(area.height, shell::kOptionClientSize.height * scale * 11 / 10);
  const GtkAllocation close = AllocationOf(
      dynamic_cast<GtkButtonControl&>(on.kopino().dialog()->controls()->close_button).widget());
  // The Close button keeps its place, scaled, but for a margin of 2 layout pixels all round.
  const desktop::Bounds b = shell::kCloseButtonBounds;
  EXPECT_EQ((desktop::Bounds{close.x, close.y, close.width, close.height}),
            (desktop::Bounds{(b.left + 2) * scale, (b.top + 2) * scale, (b.width - 4) * scale,
                             (b.height - 4) * scale}));
  EXPECT_EQ(XWindowSize(dialog),
            (Size{area.width * screen.gdk_scale, area.height * screen.gdk_scale}));
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowsOnScreen,
                         ::testing::Values(Screen{"Dpi96", 96, 1, 1}, Screen{"Dpi192", 192, 1, 2},
                                           Screen{"Dpi96GdkScale2", 96, 2, 1}),
                         PrintScreen);

// --- Every control of the dialog fits inside its page and the window, at GTK's sizes.

// The controls: the children of our GtkFixed containers, on the page shown.
void CollectControls(GtkWidget* widget, std::vector<GtkWidget*>& controls) {
  if (!GTK_IS_CONTAINER(widget) || !gtk_widget_get_mapped(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* item = children; item; item = item->next) {
    GtkWidget* child = GTK_WIDGET(item->data);
    if (!gtk_widget_get_mapped(child)) continue;
    if (GTK_IS_FIXED(widget)) controls.push_back(child);
    CollectControls(child, controls);
  }
  g_list_free(children);
}

std::string Describe(GtkWidget* widget) {
  std::string text = G_OBJECT_TYPE_NAME(widget);
  if (GTK_IS_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget))) {
    text += std::string(" \"") + gtk_button_get_label(GTK_BUTTON(widget)) + "\"";
  }
  const GtkAllocation a = AllocationOf(widget);
  return text + " at " + std::to_string(a.x) + "," + std::to_string(a.y) + " " +
         std::to_string(a.width) + "x" + std::to_string(a.height);
}

// Whether `widget` lies wholly inside each of its containers up to the window's client area.
void ExpectInside(GtkWidget* widget, GtkWidget* client) {
  const GtkAllocation own = AllocationOf(widget);
  for (GtkWidget* outer = gtk_widget_get_parent(widget); outer;
       outer = gtk_widget_get_parent(outer)) {
    int left = 0, top = 0, right = 0, bottom = 0;
    gtk_widget_translate_coordinates(widget, outer, 0, 0, &left, &top);
    gtk_widget_translate_coordinates(widget, outer, own.width, own.height, &right, &bottom);
    const GtkAllocation room = AllocationOf(outer);
    EXPECT_TRUE(left >= 0 && top >= 0 && right <= room.width && bottom <= room.height)
        << Describe(widget) << " spills out of " << Describe(outer);
    if (outer == client) break;
  }
}

// Kopino with its Option dialog shown, at 96 and at 192 dpi.
class ShownDialog : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    if (gdk_display_get_default()) GTEST_SKIP() << "GTK started already: run this case alone";
    on_.emplace(GetParam());
    ASSERT_TRUE(on_->kopino().Start());
    dialog().Open();
    dialog_ = AwaitWindow("Option");
    ASSERT_NE(dialog_, nullptr);
  }

  shell::OptionDialog& dialog() { return *on_->kopino().dialog(); }
  GtkLabelControl& Link(Label& label) { return dynamic_cast<GtkLabelControl&>(label); }
  GtkNotebook* Pages() {
    return GTK_NOTEBOOK(gtk_widget_get_ancestor(Link(dialog().controls()->home_page_link).widget(),
                                                GTK_TYPE_NOTEBOOK));
  }

  std::optional<KopinoOnScreen> on_;
  GtkWidget* dialog_ = nullptr;
};

TEST_P(ShownDialog, EveryControlFitsItsPageAndTheWindow) {
  GtkWidget* client = ClientArea(dialog_);
  GtkNotebook* notebook = Pages();
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    gtk_notebook_set_current_page(notebook, page);
    GtkWidget* shown = gtk_notebook_get_nth_page(notebook, page);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(shown); }, "the page shown"));
    while (gtk_events_pending()) gtk_main_iteration();
    std::vector<GtkWidget*> controls;
    CollectControls(client, controls);
    for (GtkWidget* control : controls) {
      ExpectInside(control, client);
      // Lists, memos, panels and labels have the layout's size whatever their content is.
      if (GTK_IS_SCROLLED_WINDOW(control) || GTK_IS_EVENT_BOX(control) ||
          GTK_IS_DRAWING_AREA(control)) {
        continue;
      }
      const Size wants = NaturalSize(control);
      const GtkAllocation has = AllocationOf(control);
      EXPECT_TRUE(has.width >= wants.width && has.height >= wants.height)
          << Describe(control) << " is smaller than GTK's " << wants.width << "x" << wants.height;
    }
  }
  for (Label* link : {&dialog().controls()->home_page_link, &dialog().controls()->mail_link}) {
    GtkLabelControl& label = Link(*link);
    const Size text = label.TextSize();
    const GtkAllocation has = AllocationOf(label.widget());
    EXPECT_TRUE(has.width >= text.width && has.height >= text.height)
        << "a link of " << Describe(label.widget()) << " cuts its text of " << text.width << "x"
        << text.height;
  }
}

// --- A link clicked where xdg-open is missing shows the error box.

// The version page shown, with the pointer clicking at the middle of `widget`.
void ClickAt(GtkWidget* widget) {
  GdkWindow* window = gtk_widget_get_window(widget);
  int x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  const GtkAllocation at = AllocationOf(widget);
  if (!gtk_widget_get_has_window(widget)) {
    x += at.x;
    y += at.y;
  }
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XTestFakeMotionEvent(display, -1, x + at.width / 2, y + at.height / 2, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
}

// The error box's text once it shows; answers it with OK.
struct ErrorBoxWatch {
  std::string text;
  bool answered = false;

  static gboolean Look(gpointer data) {
    auto& watch = *static_cast<ErrorBoxWatch*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
      if (!GTK_IS_MESSAGE_DIALOG(item->data) || !gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
        continue;
      }
      gchar* text = nullptr;
      g_object_get(item->data, "text", &text, nullptr);
      watch.text = text ? text : "";
      g_free(text);
      gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_OK);
      watch.answered = true;
    }
    g_list_free(windows);
    return watch.answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
  }
};

TEST_P(ShownDialog, LinkClickedWithoutXdgOpenShowsTheErrorBox) {
  GtkLabelControl& link = Link(dialog().controls()->home_page_link);
  gtk_notebook_set_current_page(Pages(), 3);
  ASSERT_TRUE(RunUntil(
      [&] {
        return gtk_widget_get_mapped(link.widget()) && gtk_window_is_active(GTK_WINDOW(dialog_));
      },
      "the version page shown in front"));

  TempFolder empty;
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", empty.path().c_str(), 1);
  ErrorBoxWatch watch;
  const guint look = g_timeout_add(50, &ErrorBoxWatch::Look, &watch);
  ClickAt(link.widget());
  const bool answered = RunUntil([&] { return watch.answered; }, "the error box");
  setenv("PATH", path.c_str(), 1);
  if (!answered) g_source_remove(look);
  ASSERT_TRUE(answered);
  EXPECT_EQ(watch.text.rfind(std::string(shell::kHomePageAddress) + " を開けません: ", 0), 0u)
      << watch.text;
}

INSTANTIATE_TEST_SUITE_P(Screens, ShownDialog,
                         ::testing::Values(Screen{"Dpi96", 96, 1, 1}, Screen{"Dpi192", 192, 1, 2}),
                         PrintScreen);

}  // namespace
}  // namespace kopino::desktop::x11

/*
 * Turns layout pixels into screen pixels and styles GTK widgets through CSS built at run time. The
 * factor from LayoutScale goes through the Scaled overloads first, because Place and SetFont use
 * the numbers they get as they are. Styles for one widget pass through AddCss and rules for the
 * whole screen through AddScreenCss, both at application priority.
 */
#include "desktop/gtk/widgets_gtk.h"

#include <cmath>
#include <cstdio>

namespace kopino::desktop::gtk {
namespace {

void AddCss(GtkWidget* widget, const std::string& css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  // Providers add up: an earlier call's rules stay attached, and at equal priority the later ones
  // win.
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

}  // namespace

void AddScreenCss(const char* css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

double LayoutScale() {
  const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
  // GDK reports -1 when no resolution is set, which gives a scale of 1. At 144 dpi the scale is
  // 1.5.
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

int Scaled(int pixels, double scale) {
  // Halves round away from zero: 5 pixels at 1.5 make 7.5 and so 8.
  return static_cast<int>(std::lround(pixels * scale));
}

Size Scaled(const Size& size, double scale) {
  return {Scaled(size.width, scale), Scaled(size.height, scale)};
}

Bounds Scaled(const Bounds& bounds, double scale) {
  return {Scaled(bounds.left, scale), Scaled(bounds.top, scale), Scaled(bounds.width, scale),
          Scaled(bounds.height, scale)};
}

FontSpec Scaled(FontSpec font, double scale) {
  font.height = Scaled(font.height, scale);
  return font;
}

void UseCompactControls(GtkWidget* container, double scale) {
  // The layouts are made for Windows' controls at 96 dpi; GTK themes pad theirs more, so that
  // a combo box, a spin field or the tabs would spill over the controls below them. The rules
  // go to the screen once, at the first window's scale: every window has the same.
  static const bool added = [scale] {
    char css[640];
    auto px = [scale](int pixels) { return Scaled(pixels, scale); };
    // The arguments below fill the %d places in order: button, entry, tab (vertical, then
    // horizontal), then the indicator's height, width, right and left margin. At 1.5 the 11
    // becomes 17.
    std::snprintf(css, sizeof css, R"css(
      .kopino-controls button { min-height: 0; min-width: 0; padding: 0 %dpx; }
      .kopino-controls entry { min-height: 0; padding: 0 %dpx; }
      .kopino-controls notebook > header > tabs > tab { min-height: 0; padding: %dpx %dpx; }
      .kopino-controls notebook > header > tabs { margin: 0; }
      .kopino-controls checkbutton, .kopino-controls radiobutton { min-height: 0; padding: 0; }
      .kopino-controls check, .kopino-controls radio {
        min-height: %dpx; min-width: %dpx; margin: 0 %dpx 0 %dpx; }
    )css",
                  px(4), px(3), px(2), px(6), px(11), px(11), px(4), px(1));
    AddScreenCss(css);
    return true;
  }();
  (void)added;
  gtk_style_context_add_class(gtk_widget_get_style_context(container), "kopino-controls");
}

void Place(GtkWidget* fixed, GtkWidget* widget, const Bounds& bounds) {
  // The request is only a minimum: a widget that needs more room still outgrows its bounds.
  gtk_widget_set_size_request(widget, bounds.width, bounds.height);
  gtk_fixed_put(GTK_FIXED(fixed), widget, bounds.left, bounds.top);
  gtk_widget_show(widget);
}

Size NaturalSize(GtkWidget* widget) {
  int width = -1, height = -1;
  gtk_widget_get_size_request(widget, &width, &height);
  // A request would raise the measured size, so it is lifted for the measuring and put back
  // afterwards; -1 means none.
  gtk_widget_set_size_request(widget, -1, -1);
  GtkRequisition natural{};
  gtk_widget_get_preferred_size(widget, nullptr, &natural);
  gtk_widget_set_size_request(widget, width, height);
  return {natural.width, natural.height};
}

void SetFont(GtkWidget* widget, const FontSpec& font) {
  std::string css = "* { font-size: " + std::to_string(font.height) + "px;";
  // Without a face no family is written, so the inherited one stays.
  if (!font.face.empty()) css += " font-family: \"" + font.face + "\", sans-serif;";
  if (font.bold) css += " font-weight: bold;";
  AddCss(widget, css + " }");
}

void SetBackground(GtkWidget* widget, Color color) {
  char css[96];
  // A theme's background image would be painted over the colour, hence the none.
  std::snprintf(css, sizeof css, "* { background-color: #%02x%02x%02x; background-image: none; }",
                color.red, color.green, color.blue);
  AddCss(widget, css);
}

// Literal underscores are doubled so that GTK does not take them for marks: "&Save_as && go"
// becomes "_Save__as & go". A single "&" at the very end has no letter to mark and is kept.
std::string MnemonicCaption(std::string_view caption) {
  std::string gtk;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '_') {
      gtk += "__";
    } else if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      gtk += caption[i] == '&' ? "&" : "_" + std::string(1, caption[i]);
    } else {
      gtk += caption[i];
    }
  }
  return gtk;
}

}  // namespace kopino::desktop::gtk

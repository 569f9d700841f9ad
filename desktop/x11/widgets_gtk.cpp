/*
 * Places GTK 3 widgets and styles them through CSS providers, either for one widget or for the
 * whole screen, and rewrites "&" captions as GTK mnemonics.
 */
#include "desktop/x11/widgets_gtk.h"

#include <cstdio>

namespace kopino::desktop::x11 {
namespace {

// Each call adds another provider and leaves earlier ones in place; at equal priority the later
// one's rules win.
void AddCss(GtkWidget* widget, const std::string& css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context keeps its own reference, so ours can go.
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

void UseCompactControls(GtkWidget* container) {
  // The layouts are made for Windows' controls at 96 dpi; GTK themes pad theirs more, so that
  // a combo box, a spin field or the tabs would spill over the controls below them.
  static const bool added = [] {
    // Runs on the first call only, as the rules cover the whole screen; it needs GTK to be
    // initialised by then.
    AddScreenCss(R"css(
      .kopino-controls button { min-height: 0; min-width: 0; padding: 0 4px; }
      .kopino-controls entry { min-height: 0; padding: 0 3px; }
      .kopino-controls notebook > header > tabs > tab { min-height: 0; padding: 2px 6px; }
      .kopino-controls notebook > header > tabs { margin: 0; }
      .kopino-controls checkbutton, .kopino-controls radiobutton { min-height: 0; padding: 0; }
      .kopino-controls check, .kopino-controls radio {
        min-height: 11px; min-width: 11px; margin: 0 4px 0 1px; }
    )css");
    return true;
  }();
  (void)added;
  // The rules select descendants of this class, so controls put into the container later are
  // covered too.
  gtk_style_context_add_class(gtk_widget_get_style_context(container), "kopino-controls");
}

void Place(GtkWidget* fixed, GtkWidget* widget, const Bounds& bounds) {
  // A size request is a minimum: a control whose theme padding needs more room still grows past
  // its bounds.
  gtk_widget_set_size_request(widget, bounds.width, bounds.height);
  gtk_fixed_put(GTK_FIXED(fixed), widget, bounds.left, bounds.top);
  gtk_widget_show(widget);
}

void SetFont(GtkWidget* widget, const FontSpec& font) {
  // A height of 12 in bold with no face gives "* { font-size: 12px; font-weight: bold; }", leaving
  // the family to the theme.
  std::string css = "* { font-size: " + std::to_string(font.height) + "px;";
  if (!font.face.empty()) css += " font-family: \"" + font.face + "\", sans-serif;";
  if (font.bold) css += " font-weight: bold;";
  AddCss(widget, css + " }");
}

void SetBackground(GtkWidget* widget, Color color) {
  // The image is cleared because a theme's gradient would be painted over the colour.
  char css[96];
  std::snprintf(css, sizeof css, "* { background-color: #%02x%02x%02x; background-image: none; }",
                color.red, color.green, color.blue);
  AddCss(widget, css);
}

// "Save &as" becomes "Save _as", "A && B" becomes "A & B", and a literal "_" is doubled so that
// GTK does not take it for a mark. A lone "&" at the end is kept. Working by bytes is fine for
// UTF-8: the "_" goes before a letter's first byte and the rest follow unchanged.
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

}  // namespace kopino::desktop::x11

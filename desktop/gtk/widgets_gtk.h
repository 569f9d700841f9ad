// Small helpers the GTK controls share: places, fonts, colours and "&" captions.
#pragma once

#include <string>
#include <string_view>

#include "desktop/types.h"

#include <gtk/gtk.h>

namespace kopino::desktop::gtk {

// Style rules for every widget of ours, ahead of the theme's; selectors name our own classes.
void AddScreenCss(const char* css);

// How many screen pixels the layouts' pixels at 96 dpi are: the screen's resolution over 96.
// The resolution is the one GTK sizes its text with (Xft.dpi, 96 without it), so that our
// controls grow with their text as GTK's own do. GDK_SCALE acts below this, on every pixel of
// the window, and leaves the resolution alone: the two never multiply.
double LayoutScale();
int Scaled(int pixels, double scale);
Size Scaled(const Size& size, double scale);
Bounds Scaled(const Bounds& bounds, double scale);
FontSpec Scaled(FontSpec font, double scale);

// Lets the controls inside `container` take the sizes the layouts give them; `scale` as above.
void UseCompactControls(GtkWidget* container, double scale);

// Puts `widget` at `bounds` (screen pixels) in a GtkFixed.
void Place(GtkWidget* fixed, GtkWidget* widget, const Bounds& bounds);

// The size `widget` would take by itself: its natural size without a size request.
Size NaturalSize(GtkWidget* widget);

// The font of `widget` and its children: `font`, or the desktop's UI font when it names none.
void SetFont(GtkWidget* widget, const FontSpec& font);
void SetBackground(GtkWidget* widget, Color color);

// A caption whose "&" marks the accelerator letter ("&&" one ampersand) in GTK's form ("_").
std::string MnemonicCaption(std::string_view caption);

}  // namespace kopino::desktop::gtk

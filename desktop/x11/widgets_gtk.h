// Small helpers the GTK controls share: places, fonts, colours and "&" captions.
#pragma once

#include <string>
#include <string_view>

#include "desktop/types.h"

#include <gtk/gtk.h>

namespace kopino::desktop::x11 {

// Style rules for every widget of ours, ahead of the theme's; selectors name our own classes.
void AddScreenCss(const char* css);

// Lets the controls inside `container` take the sizes the layouts give them.
void UseCompactControls(GtkWidget* container);

// Puts `widget` at `bounds` (pixels at 96 dpi) in a GtkFixed.
void Place(GtkWidget* fixed, GtkWidget* widget, const Bounds& bounds);

// The font of `widget` and its children: `font`, or the desktop's UI font when it names none.
void SetFont(GtkWidget* widget, const FontSpec& font);
void SetBackground(GtkWidget* widget, Color color);

// A caption whose "&" marks the accelerator letter ("&&" one ampersand) in GTK's form ("_").
std::string MnemonicCaption(std::string_view caption);

}  // namespace kopino::desktop::x11

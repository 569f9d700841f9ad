/*
 * Decides whether a window is a terminal's by looking up both parts of its WM_CLASS in a fixed
 * table of lower-case names. IsTerminal puts each part to Listed, and one hit is enough. Nothing
 * is kept between calls and the server is not asked, so the caller brings both strings.
 */
#include "desktop/x11/terminal_classes.h"

#include <algorithm>
#include <cctype>

namespace kopino::desktop::x11 {
namespace {

// Lower case. VTE's terminals, Konsole and the others that draw their own.
constexpr std::string_view kTerminals[] = {"xterm",
                                           "uxterm",
                                           "gnome-terminal",
                                           "gnome-terminal-server",
                                           "xfce4-terminal",
                                           "tilix",
                                           "terminator",
                                           "mate-terminal",
                                           "lxterminal",
                                           "sakura",
                                           "guake",
                                           "tilda",
                                           "roxterm",
                                           "terminology",
                                           "kgx",
                                           "org.gnome.console",
                                           "ptyxis",
                                           "konsole",
                                           "yakuake",
                                           "qterminal",
                                           "alacritty",
                                           "kitty",
                                           "urxvt",
                                           "rxvt",
                                           "rxvt-unicode",
                                           "urxvt-256color",
                                           "st",
                                           "st-256color",
                                           "wezterm",
                                           "org.wezfurlong.wezterm",
                                           "foot",
                                           "eterm",
                                           "aterm",
                                           "cool-retro-term",
                                           "deepin-terminal",
                                           "termite",
                                           "contour",
                                           "com.mitchellh.ghostty",
                                           "lxterm"};

// The whole name has to match: std::equal, given both ends of both ranges, fails when the lengths
// differ, so "st" is found but "steam" is not. An empty name finds nothing, as the table has no
// empty entry.
bool Listed(std::string_view name) {
  return std::any_of(std::begin(kTerminals), std::end(kTerminals), [&](std::string_view known) {
    return std::equal(name.begin(), name.end(), known.begin(), known.end(), [](char a, char b) {
      // Only the caller's side is lowered, so "XTerm" finds "xterm", but a table entry with a
      // capital would never match. The cast matters for bytes above 127: where char is signed they
      // are negative, and tolower is undefined for those.
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
  });
}

}  // namespace

// A terminal started under another instance name is still known by its class: "notes" with "XTerm"
// gives true.
bool IsTerminal(std::string_view instance, std::string_view name) {
  return Listed(instance) || Listed(name);
}

}  // namespace kopino::desktop::x11

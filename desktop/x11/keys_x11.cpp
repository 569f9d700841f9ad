/*
 * Translates between virtual-key codes and the X keycodes of the current keymap, and finds the
 * modifiers that act as locks. The keys-changed signal only marks the tables stale; KeycodeOf,
 * VirtualKeyOf and LockMasks each call RefreshIfChanged, which reloads the XKB description and
 * rebuilds everything when needed. Letters and digits go to the key that types them, or failing
 * that to their place on a US keyboard.
 */
#include "desktop/x11/keys_x11.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "desktop/types.h"

namespace kopino::desktop::x11 {
namespace {

// Each letter's place on a US keyboard, by XKB's key names: rows AB (bottom) to AD.
constexpr std::array<const char*, 26> kUsLetterKeys = {
    "AC01", "AB05", "AB03", "AC03", "AD03", "AC04", "AC05", "AC06", "AD08",
    "AC07", "AC08", "AC09", "AB07", "AB06", "AD09", "AD10", "AD01", "AD04",
    "AC02", "AD05", "AD07", "AB04", "AD02", "AB02", "AD06", "AB01"};
// The digits 0-9: AE10 and AE01-AE09.
constexpr std::array<const char*, 10> kUsDigitKeys = {"AE10", "AE01", "AE02", "AE03", "AE04",
                                                      "AE05", "AE06", "AE07", "AE08", "AE09"};

// The keypad's codes 0x60-0x6F in order: 0-9, multiply, add, separator, subtract, decimal, divide.
constexpr std::array<KeySym, 16> kKeypad = {
    XK_KP_0,         XK_KP_1,        XK_KP_2,       XK_KP_3,     XK_KP_4,        XK_KP_5,
    XK_KP_6,         XK_KP_7,        XK_KP_8,       XK_KP_9,     XK_KP_Multiply, XK_KP_Add,
    XK_KP_Separator, XK_KP_Subtract, XK_KP_Decimal, XK_KP_Divide};

// A modifier with any of these symbols on one of its keys counts as a lock in LockMasksOf.
constexpr KeySym kLocks[] = {XK_Caps_Lock,       XK_Shift_Lock,      XK_Num_Lock,
                             XK_Scroll_Lock,     XK_Kana_Lock,       XK_ISO_Lock,
                             XK_ISO_Level3_Lock, XK_ISO_Level5_Lock, XK_ISO_Group_Lock};

struct XkbOwner {
  // With True for the last argument the whole description is freed, and the component mask 0 is
  // ignored.
  void operator()(XkbDescPtr xkb) const { XkbFreeKeyboard(xkb, 0, True); }
};
using XkbPtr = std::unique_ptr<XkbDescRec, XkbOwner>;

// The key that types `lower` or `upper` on its first two levels, in the first group that has
// one: 0 when none has.
KeyCode KeyTyping(const XkbDescRec& xkb, KeySym lower, KeySym upper) {
  // Groups form the outer loop so that the first layout takes precedence: a match there beats a
  // lower keycode that types the symbol only in the second.
  for (int group = 0; group < XkbNumKbdGroups; ++group) {
    for (int code = xkb.min_key_code; code <= xkb.max_key_code; ++code) {
      // Keys may define fewer groups than the maximum, and fewer than two levels within a group.
      if (group >= XkbKeyNumGroups(&xkb, code)) continue;
      const int levels = std::min(2, static_cast<int>(XkbKeyGroupWidth(&xkb, code, group)));
      for (int level = 0; level < levels; ++level) {
        const KeySym sym = XkbKeySymEntry(&xkb, code, level, group);
        if (sym == lower || sym == upper) return static_cast<KeyCode>(code);
      }
    }
  }
  return 0;
}

KeyCode KeyNamed(const XkbDescRec& xkb, std::string_view name) {
  // The names are loaded separately from the map and can be absent.
  if (!xkb.names || !xkb.names->keys) return 0;
  for (int code = xkb.min_key_code; code <= xkb.max_key_code; ++code) {
    // XKB names are fixed four-byte fields: one such as AC01 fills all four and has no terminating
    // zero, so the length must be capped.
    if (std::string_view(xkb.names->keys[code].name,
                         strnlen(xkb.names->keys[code].name, XkbKeyNameLength)) == name) {
      return static_cast<KeyCode>(code);
    }
  }
  return 0;
}

// Any symbol of the key, in any group and level.
bool KeyHasSymbol(const XkbDescRec& xkb, KeyCode code, KeySym wanted) {
  for (int group = 0; group < XkbKeyNumGroups(&xkb, code); ++group) {
    for (int level = 0; level < XkbKeyGroupWidth(&xkb, code, group); ++level) {
      if (XkbKeySymEntry(&xkb, code, level, group) == wanted) return true;
    }
  }
  return false;
}

// The lowest keycode wins when several keys carry the symbol.
KeyCode KeyWithSymbol(const XkbDescRec& xkb, KeySym wanted) {
  for (int code = xkb.min_key_code; code <= xkb.max_key_code; ++code) {
    if (KeyHasSymbol(xkb, static_cast<KeyCode>(code), wanted)) return static_cast<KeyCode>(code);
  }
  return 0;
}

std::vector<unsigned> LockMasksOf(Display* display, const XkbDescRec& xkb) {
  std::vector<unsigned> masks{LockMask};
  XModifierKeymap* map = XGetModifierMapping(display);
  for (int modifier = 0; modifier < 8; ++modifier) {
    const unsigned mask = 1u << modifier;
    // LockMask is in the list from the start, and Control must not be taken for a lock because the
    // hotkeys depend on it.
    if (mask == LockMask || mask == ControlMask) continue;
    bool lock = false;
    for (int k = 0; k < map->max_keypermod && !lock; ++k) {
      // The table is flat, with max_keypermod slots for each modifier: with 4 slots, modifier 4
      // (mask 16) occupies entries 16 to 19. Unused slots hold 0.
      const KeyCode code = map->modifiermap[modifier * map->max_keypermod + k];
      if (code == 0) continue;
      for (const KeySym sym : kLocks) lock = lock || KeyHasSymbol(xkb, code, sym);
    }
    if (lock) masks.push_back(mask);
  }
  XFreeModifiermap(map);
  return masks;
}

}  // namespace

// Letters give the lowercase symbol: 'C' is two past 'A', so it becomes XK_c. Other codes give
// NoSymbol.
KeySym KeySymOf(std::uint16_t virtual_key) {
  if (virtual_key >= 'A' && virtual_key <= 'Z') return XK_a + (virtual_key - 'A');
  if (virtual_key >= '0' && virtual_key <= '9') return XK_0 + (virtual_key - '0');
  return NoSymbol;
}

KeyMap::KeyMap() : display_(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())) {
  keys_changed_ = g_signal_connect_swapped(
      gdk_keymap_get_for_display(gdk_display_get_default()), "keys-changed",
      G_CALLBACK(+[](KeyMap* self) { self->stale_ = true; }), this);
}

KeyMap::~KeyMap() {
  g_signal_handler_disconnect(gdk_keymap_get_for_display(gdk_display_get_default()), keys_changed_);
}

void KeyMap::RefreshIfChanged() {
  if (!stale_) return;
  stale_ = false;
  keycodes_.clear();
  virtual_keys_.clear();
  const XkbPtr xkb(XkbGetMap(display_, XkbKeySymsMask | XkbKeyTypesMask, XkbUseCoreKbd));
  // Without a map both tables stay empty and lookups give 0 until the next keymap change;
  // lock_masks_ keeps its earlier value.
  if (!xkb) return;
  // XkbGetMap was asked for symbols and types only, and KeyNamed needs the key names.
  XkbGetNames(display_, XkbKeyNamesMask, xkb.get());
  const auto add = [&](std::uint16_t virtual_key, KeyCode code) {
    if (code == 0) return;
    keycodes_[virtual_key] = code;
    // emplace keeps an existing entry, so when two virtual keys share a physical key, the one
    // added first is what VirtualKeyOf reports. The order of the calls below therefore matters.
    virtual_keys_.emplace(code, virtual_key);
  };
  for (int i = 0; i < 26; ++i) {
    // On a French layout 'A' is found on the key that types it, AD01; on a purely Cyrillic one
    // nothing types it, so AC01 is used.
    const KeyCode typing = KeyTyping(*xkb, XK_a + i, XK_A + i);
    add(static_cast<std::uint16_t>('A' + i), typing ? typing : KeyNamed(*xkb, kUsLetterKeys[i]));
  }
  for (int i = 0; i < 10; ++i) {
    // A digit has no second case, so it is passed twice. Layouts that type digits with Shift still
    // match, as KeyTyping looks at two levels.
    const KeyCode typing = KeyTyping(*xkb, XK_0 + i, XK_0 + i);
    add(static_cast<std::uint16_t>('0' + i), typing ? typing : KeyNamed(*xkb, kUsDigitKeys[i]));
  }
  add(vk::kSpace, KeyWithSymbol(*xkb, XK_space));
  add(vk::kUp, KeyWithSymbol(*xkb, XK_Up));
  add(vk::kDown, KeyWithSymbol(*xkb, XK_Down));
  for (int i = 0; i < 12; ++i) {
    // Runs from 0x70 for F1 to 0x7B for F12.
    add(static_cast<std::uint16_t>(0x70 + i), KeyWithSymbol(*xkb, XK_F1 + i));
  }
  // The separator last: some maps put it on the decimal point's key as well.
  constexpr std::size_t kSeparator = 0xC;
  for (std::size_t i = 0; i < kKeypad.size(); ++i) {
    if (i != kSeparator) add(static_cast<std::uint16_t>(0x60 + i), KeyWithSymbol(*xkb, kKeypad[i]));
  }
  add(0x60 + kSeparator, KeyWithSymbol(*xkb, kKeypad[kSeparator]));
  lock_masks_ = LockMasksOf(display_, *xkb);
}

KeyCode KeyMap::KeycodeOf(std::uint16_t virtual_key) {
  RefreshIfChanged();
  const auto it = keycodes_.find(virtual_key);
  // 0 means that no key was found; X keycodes start at 8, so it cannot be mistaken for a real one.
  return it == keycodes_.end() ? 0 : it->second;
}

std::uint16_t KeyMap::VirtualKeyOf(KeyCode keycode) {
  RefreshIfChanged();
  const auto it = virtual_keys_.find(keycode);
  return it == virtual_keys_.end() ? 0 : it->second;
}

// The reference is to the live member, which a later refresh replaces. A caller that must undo
// grabs with the masks they were made with needs its own copy, as X11Hotkeys keeps.
const std::vector<unsigned>& KeyMap::LockMasks() {
  RefreshIfChanged();
  return lock_masks_;
}

}  // namespace kopino::desktop::x11

/*
 * Maps triggers, from the socket or from the portal, to the hotkeys registered in one table. Both
 * sources end in Fire, which either taps the popup's letter or sends WMHotKey to the registering
 * window. Each registration change passes through ChordsMayHaveChanged, which keeps letter_ and
 * digit_ in step with the table and tells the portal when they differ.
 */
#include "desktop/linux/wayland_hotkeys.h"

#include <string>

#include "desktop/errors.h"
#include "desktop/handler_guard.h"

namespace kopino::desktop::linux_desktop {
namespace {

bool IsLetter(std::uint16_t key) {
  return key >= 'A' && key <= 'Z';
}
bool IsDigit(std::uint16_t key) {
  return key >= '0' && key <= '9';
}

std::string SocketPath(const char* runtime_dir) {
  const std::optional<std::string> path = TriggerSocketPath(runtime_dir);
  // Thrown while triggers_ is being constructed, so no socket has been made and no portal asked
  // yet.
  if (!path) throw Error("XDG_RUNTIME_DIR is not set: the key bindings could not reach Kopino");
  return *path;
}

}  // namespace

WaylandHotkeys::WaylandHotkeys(const char* runtime_dir, GDBusConnection* bus,
                               const gtk::WindowRegistry& windows, MessageBoxes& boxes,
                               std::function<WindowHandle()> popup)
    : windows_(windows),
      boxes_(boxes),
      popup_(std::move(popup)),
      triggers_(SocketPath(runtime_dir), [this](Trigger trigger) { Fire(trigger); }) {
  if (bus) {
    portal_ = std::make_unique<PortalShortcuts>(bus, [this](Trigger trigger) { Fire(trigger); });
  }
}

bool WaylandHotkeys::Register(WindowHandle window, int id, std::uint16_t key) {
  table_.Remove(window, id);
  table_.Add({window, id, key});
  // Called once, after both table steps: a key registered again unchanged does not look as if it
  // had gone in between.
  ChordsMayHaveChanged();
  return true;
}

void WaylandHotkeys::Unregister(WindowHandle window, int id) {
  table_.Remove(window, id);
  ChordsMayHaveChanged();
}

void WaylandHotkeys::ChordsMayHaveChanged() {
  const auto letter = table_.Find(&IsLetter);
  const auto digit = table_.Find(&IsDigit);
  const std::optional<char> now_letter = letter ? std::optional<char>(letter->key) : std::nullopt;
  const std::optional<char> now_digit = digit ? std::optional<char>(digit->key) : std::nullopt;
  // Going from D and 1 to E and 1 binds again; registering D once more does not.
  if (now_letter == letter_ && now_digit == digit_) return;
  // Kept up to date without a portal as well, since Fire reads letter_ for the popup.
  letter_ = now_letter;
  digit_ = now_digit;
  if (portal_) portal_->Bind(letter_, digit_);
}

void WaylandHotkeys::Fire(Trigger trigger) {
  const WindowHandle popup = popup_();
  if (trigger == Trigger::kSelect && popup != kNoWindow && letter_) {
    if (WindowMessages* messages = windows_.Find(popup)) {
      RunGuarded(
          boxes_, [&] { messages->KeyUp(static_cast<std::uint16_t>(*letter_), true); }, popup);
    }
    // Returns even when the popup's window is not found, so a Select meant for the popup never
    // fires the hotkey too.
    return;
  }
  const auto hotkey = table_.Find(trigger == Trigger::kSelect ? &IsLetter : &IsDigit);
  if (!hotkey) return;
  if (WindowMessages* messages = windows_.Find(hotkey->window)) {
    RunGuarded(
        boxes_, [&] { messages->WMHotKey(hotkey->id); }, hotkey->window);
  }
}

}  // namespace kopino::desktop::linux_desktop

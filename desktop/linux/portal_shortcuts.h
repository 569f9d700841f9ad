// Kopino's two chords registered with the session's GlobalShortcuts portal (KDE Plasma,
// Hyprland), with the letter and the digit from the settings as the preferred triggers: the
// user confirms or changes them in the desktop's own settings, and each activation arrives as a
// trigger. A change of the chords registers them anew, in a new session.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/linux/trigger_linux.h"

namespace kopino::desktop::linux_desktop {

inline constexpr const char* kSelectShortcut = "select";
inline constexpr const char* kFormulaShortcut = "formula";

// The portal's name for Ctrl plus `key` (a letter or a digit): "CTRL+d", "CTRL+1".
std::string PreferredTrigger(char key);

class PortalShortcuts {
 public:
  // `bus` is the session bus (the test's private one); it is kept.
  PortalShortcuts(GDBusConnection* bus, std::function<void(Trigger)> on_trigger);
  ~PortalShortcuts();
  PortalShortcuts(const PortalShortcuts&) = delete;
  PortalShortcuts& operator=(const PortalShortcuts&) = delete;

  // Registers Ctrl+`letter` for Select and Ctrl+`digit` for the formula (none: left out),
  // replacing what was registered before; with neither, only ends what was registered (Stop).
  // Nothing more happens where no portal answers.
  void Bind(std::optional<char> letter, std::optional<char> digit);

  // The session the chords are registered in, empty until the portal has made it.
  const std::string& session() const { return session_; }

 private:
  struct Pending;
  void CloseSession();
  void OnSessionMade(unsigned round, GVariant* results);
  // Subscribes to the Response of the request `token` names and hands its results on.
  void AwaitResponse(const std::string& token, std::function<void(GVariant*)> on_results);
  static void OnActivated(GDBusConnection*, const char*, const char*, const char*, const char*,
                          GVariant* parameters, gpointer self);

  GDBusConnection* bus_;
  std::function<void(Trigger)> on_trigger_;
  std::string sender_;  // our unique name as request paths spell it
  unsigned round_ = 0;  // the latest Bind; answers to an earlier one are dropped
  std::optional<char> letter_;
  std::optional<char> digit_;
  std::string session_;
  guint activated_ = 0;
  std::vector<std::unique_ptr<Pending>> pending_;
};

}  // namespace kopino::desktop::linux_desktop

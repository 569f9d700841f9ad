#pragma once
// Where the settings file lives: beside the executable, named after it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kopino {

// The executable's path with its extension replaced by ".INI", or ".INI" appended when its name
// has none. Only a full stop after the last "\" or "/" starts an extension, so a dotted folder
// name is left alone: "C:\Tools\Kopino.EXE" gives "C:\Tools\Kopino.INI".
std::string SettingsPathFor(std::string_view executablePath);

// The environment the Linux program's settings path depends on.
struct ConfigPlaces {
  std::optional<std::string> xdg_config_home;  // XDG_CONFIG_HOME, when set
  std::string home;                            // the user's home folder
};

// Where the Linux program keeps its settings: a KOPINO.INI beside the executable when
// `file_exists` finds one there (portable use), else $XDG_CONFIG_HOME/kopino/KOPINO.INI. An
// XDG_CONFIG_HOME that is unset, empty or not an absolute path stands for ~/.config.
std::string XdgSettingsPath(std::string_view executablePath, const ConfigPlaces& places,
                            const std::function<bool(const std::string&)>& file_exists);

}  // namespace kopino

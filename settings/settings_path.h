#pragma once
// Where the settings file lives: beside the executable, named after it.

#include <string>
#include <string_view>

namespace kopino {

// The executable's path with its extension replaced by ".INI", or ".INI" appended when its name
// has none. Only a full stop after the last "\" or "/" starts an extension, so a dotted folder
// name is left alone: "C:\Tools\Kopino.EXE" gives "C:\Tools\Kopino.INI".
std::string SettingsPathFor(std::string_view executablePath);

}  // namespace kopino

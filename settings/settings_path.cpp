#include "settings/settings_path.h"

namespace kopino {

std::string SettingsPathFor(std::string_view executablePath) {
  const std::size_t separator = executablePath.find_last_of("\\/");
  const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
  const std::size_t dot = executablePath.rfind('.');
  std::string path(executablePath);
  if (dot != std::string_view::npos && dot >= nameStart) path.resize(dot);
  return path + ".INI";
}

}  // namespace kopino

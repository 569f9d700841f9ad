/*
 * Builds settings paths by string work alone; the one question about the disk, whether a file
 * exists, goes through the caller's callback.
 */
#include "settings/settings_path.h"

namespace kopino {

std::string SettingsPathFor(std::string_view executablePath) {
  const std::size_t separator = executablePath.find_last_of("\\/");
  const std::size_t nameStart = separator == std::string_view::npos ? 0 : separator + 1;
  // This finds the last full stop of the whole path, so it may lie in a folder name: in
  // "C:\a.b\tool" dot is 4 and nameStart 7, and ".INI" is appended.
  const std::size_t dot = executablePath.rfind('.');
  std::string path(executablePath);
  if (dot != std::string_view::npos && dot >= nameStart) path.resize(dot);
  return path + ".INI";
}

std::string XdgSettingsPath(std::string_view executablePath, const ConfigPlaces& places,
                            const std::function<bool(const std::string&)>& file_exists) {
  constexpr std::string_view kFileName = "KOPINO.INI";
  const std::size_t slash = executablePath.rfind('/');
  if (slash != std::string_view::npos) {
    const std::string beside = std::string(executablePath.substr(0, slash + 1)) + kFileName.data();
    if (file_exists(beside)) return beside;
  }
  // Binding the temporary from value_or to a const reference keeps it alive to the end of the
  // function.
  const std::string& configured = places.xdg_config_home.value_or("");
  const std::string config = configured.starts_with('/') ? configured : places.home + "/.config";
  return config + "/kopino/" + kFileName.data();
}

}  // namespace kopino

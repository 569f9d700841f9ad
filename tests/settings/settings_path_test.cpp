/*
 * Checks where the settings file is looked for, using plain path strings so that no folder has to
 * exist. One test derives the path from the executable's own path by changing the extension. The
 * other picks between a file beside the executable and the user's configuration folder, with a
 * lambda answering which files exist.
 */
#include "settings/settings_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace kopino {
namespace {

// Only a dot after the last separator, slash or backslash, starts an extension. Thus
// "kopino.v2.exe" loses just ".exe", and ".kopino" is all extension and leaves ".INI".
TEST(SettingsPathForTest, ReplacesOrAddsTheExtension) {
  struct Case {
    std::string executable;
    std::string settings;
  };
  const Case cases[] = {
      {"C:\\Tools\\KOPINO.EXE", "C:\\Tools\\KOPINO.INI"},
      {"C:\\Tools\\kopino.exe", "C:\\Tools\\kopino.INI"},
      {"C:\\Tools\\kopino.v2.exe", "C:\\Tools\\kopino.v2.INI"},
      {"C:\\Tools.d\\kopino", "C:\\Tools.d\\kopino.INI"},  // a dot in a folder is no extension
      {"/opt/tools.d/kopino", "/opt/tools.d/kopino.INI"},
      {"C:/Mixed.d\\kopino", "C:/Mixed.d\\kopino.INI"},
      {"C:\\Mixed.d/kopino", "C:\\Mixed.d/kopino.INI"},
      {"C:\\Tools\\kopino.", "C:\\Tools\\kopino.INI"},
      {"C:\\Tools\\.kopino", "C:\\Tools\\.INI"},
      {"kopino.exe", "kopino.INI"},
      {"kopino", "kopino.INI"},
      {"C:\\ツール\\コピノ.exe", "C:\\ツール\\コピノ.INI"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SettingsPathFor(c.executable), c.settings) << c.executable;
  }
}

TEST(XdgSettingsPathTest, BesideTheExecutableWinsThenTheConfigFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg_config_home;
    std::vector<std::string> existing;
    std::string settings;
  };
  const std::string exe = "/opt/kopino/bin/kopino";
  // XDG_CONFIG_HOME counts only when it is an absolute path; unset, empty or relative values fall
  // back to .config in the home folder.
  const Case cases[] = {
      {"xdg_set", "/home/u/conf", {}, "/home/u/conf/kopino/KOPINO.INI"},
      {"xdg_unset", std::nullopt, {}, "/home/u/.config/kopino/KOPINO.INI"},
      {"xdg_empty", "", {}, "/home/u/.config/kopino/KOPINO.INI"},
      {"xdg_relative_is_ignored", "conf", {}, "/home/u/.config/kopino/KOPINO.INI"},
      {"portable_copy",
       "/home/u/conf",
       {"/opt/kopino/bin/KOPINO.INI"},
       "/opt/kopino/bin/KOPINO.INI"},
      // Only that name: the executable's own name with .INI is not looked for.
      {"other_name_beside",
       std::nullopt,
       {"/opt/kopino/bin/kopino.INI"},
       "/home/u/.config/kopino/KOPINO.INI"},
  };
  for (const Case& c : cases) {
    // The comparison is exact, letter case included, which is what keeps kopino.INI from passing
    // for KOPINO.INI.
    const auto exists = [&](const std::string& path) {
      return std::find(c.existing.begin(), c.existing.end(), path) != c.existing.end();
    };
    EXPECT_EQ(XdgSettingsPath(exe, {c.xdg_config_home, "/home/u"}, exists), c.settings) << c.name;
  }
}

}  // namespace
}  // namespace kopino

#include "settings/settings_path.h"

#include <gtest/gtest.h>

#include <string>

namespace kopino {
namespace {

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

}  // namespace
}  // namespace kopino

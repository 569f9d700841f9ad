// The Windows side of file names: UTF-8 inside, UTF-16 at the API.
#include <gtest/gtest.h>

#include <string>

#include "settings/executable_path_win.h"
#include "settings/settings_path.h"
#include "settings/wide_text_win.h"

namespace kopino {
namespace {

TEST(WideTextTest, ConvertsBothWays) {
  struct Case {
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"", L""},
      {"C:\\Kopino\\KOPINO.INI", L"C:\\Kopino\\KOPINO.INI"},
      {"C:\\ツール\\コピノ.INI", L"C:\\\u30C4\u30FC\u30EB\\\u30B3\u30D4\u30CE.INI"},
      {"\xF0\x9F\x93\x8B", L"\xD83D\xDCCB"},  // outside the basic plane: a surrogate pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(WideToUtf8(c.wide), c.utf8) << c.utf8;
  }
  EXPECT_EQ(Utf8ToWide("a\xFF"
                       "b"),
            L"a\uFFFDb");
}

TEST(ExecutablePathTest, NamesThisTestProgram) {
  const std::string path = ExecutablePathUtf8();
  ASSERT_GT(path.size(), 4u);
  EXPECT_NE(path.find("settings_test"), std::string::npos) << path;
  EXPECT_EQ(SettingsPathFor(path), path.substr(0, path.size() - 4) + ".INI");
}

}  // namespace
}  // namespace kopino

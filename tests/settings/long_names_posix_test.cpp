// The settings file where POSIX draws its lines: a name of nearly 255 bytes, a path of nearly
// 4096. The new file that replaces it must fit wherever the file itself fits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/ini_file.h"
#include "settings/settings_conversions.h"
#include "settings/settings_load_save.h"
#include "temp_folder.h"

namespace kopino {
namespace {

using testing::TempFolder;
using testing::Utf8;
using testing::WriteBytes;

// Names and paths as long as the file system allows for the file itself: a name of 250 bytes,
// and a path of nearly the longest length in a deep folder of Japanese names.
TEST(LongNamesTest, NamesAndPathsAtTheLengthLimitSaveAsTheyRead) {
  TempFolder folder;
  const std::filesystem::path longName = folder.path() / (std::string(246, 'k') + ".INI");
  std::filesystem::path deep = folder.path();
  const std::string japanese = "\xE3\x82\xB3\xE3\x83\x94\xE3\x83\x8E";  // コピノ
  while (Utf8(deep).size() < 4096 - 16 - 40) {
    deep /= testing::PathFromUtf8(japanese + "-" + japanese);
  }
  std::filesystem::create_directories(deep);
  const std::filesystem::path deepFile = deep / "KOPINO.INI";
  ASSERT_LT(Utf8(deepFile).size(), 4096u);
  for (const std::filesystem::path& path : {longName, deepFile}) {
    SCOPED_TRACE(Utf8(path).size());
    WriteBytes(path, "[OPTION]\r\nKEY=74\r\n");
    IniFile file(Utf8(path));
    EXPECT_EQ(LoadOptions(file.Load()).letterCode, 'J');
    SaveOptions(file, {LetterCodeToStore('D' - 'A'), 10, 0, 3, false});
    EXPECT_EQ(LoadOptions(file.Load()).letterCode, 'D');
    for (const std::string& name : TempFolder::Names(path.parent_path())) {
      EXPECT_EQ(name.find("tmp"), std::string::npos) << "left behind: " << name;
    }
  }
}

}  // namespace
}  // namespace kopino

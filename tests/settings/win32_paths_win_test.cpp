// The Windows side of file names (UTF-8 inside, UTF-16 at the API) and of the settings file's
// store: paths near the classic 260-character limit, Japanese folder names, and a file that
// another program holds for a moment.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "desktop/win32/wide_text_win.h"
#include "settings/executable_path_win.h"
#include "settings/file_store.h"
#include "settings/ini_file.h"
#include "settings/settings_conversions.h"
#include "settings/settings_load_save.h"
#include "settings/settings_path.h"
#include "temp_folder.h"

namespace kopino {
namespace {

using desktop::win32::Utf8FromWide;
using desktop::win32::WideFromUtf8;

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
      // A file name may hold a surrogate without its partner: it must come back to that name.
      {"C:\\a\xED\xA0\xBD.INI",
       std::wstring{L'C', L':', L'\\', L'a', wchar_t(0xD83D), L'.', L'I', L'N', L'I'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8) << c.utf8;
  }
  EXPECT_EQ(WideFromUtf8("a\xFF"
                         "b"),
            L"a\uFFFDb");
}

TEST(ExecutablePathTest, NamesThisTestProgram) {
  const std::string path = ExecutablePathUtf8();
  ASSERT_GT(path.size(), 4u);
  EXPECT_NE(path.find("settings_test"), std::string::npos) << path;
  EXPECT_EQ(SettingsPathFor(path), path.substr(0, path.size() - 4) + ".INI");
}

// A deep folder whose settings file's path is just under 260 characters, one level of it named
// in Japanese: reads worked there, but every save failed, because the new file's path was longer.
TEST(Win32SettingsStoreTest, PathsNearTheClassicLimitSaveAsTheyRead) {
  testing::TempFolder folder;
  std::string path = testing::Utf8(folder.path());
  path += "\\" + std::string("\xE3\x82\xB3\xE3\x83\x94\xE3\x83\x8E");  // コピノ
  CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr);
  while (WideFromUtf8(path).size() < 259 - 11 - 12) {
    path += "\\" +
            std::string(std::min<std::size_t>(40, 259 - 11 - 1 - WideFromUtf8(path).size()), 'd');
    ASSERT_TRUE(CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr)) << path;
  }
  path += "\\KOPINO.INI";
  ASSERT_LT(WideFromUtf8(path).size(), 260u);
  ASSERT_GT(WideFromUtf8(path).size(), 259u - 12);
  testing::WriteBytes(testing::PathFromUtf8(path), "[OPTION]\r\nKEY=74\r\n");

  IniFile file(path);
  EXPECT_EQ(LoadOptions(file.Load()).letterCode, 'J');
  SaveOptions(file, {LetterCodeToStore('D' - 'A'), 10, 0, 3, false});
  EXPECT_EQ(LoadOptions(file.Load()).letterCode, 'D');
}

// Another program has the file open, sharing reading and writing but not its replacement (as
// many editors and scanners do), while Kopino saves: the save waits for it instead of failing.
// The holder lets go once the new file stands beside the old one.
TEST(Win32SettingsStoreTest, AReplaceWaitsForABriefHolder) {
  testing::TempFolder folder;
  const std::filesystem::path path = folder.path() / "KOPINO.INI";
  testing::WriteBytes(path, "[OPTION]\r\nKEY=74\r\n");
  HANDLE holder =
      CreateFileW(path.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  std::atomic<bool> saved{false};
  std::thread letGo([&] {
    const std::wstring pattern = (folder.path() / "*tmp*").wstring();
    while (!saved) {
      WIN32_FIND_DATAW found;
      HANDLE search = FindFirstFileW(pattern.c_str(), &found);
      if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        break;
      }
      Sleep(1);
    }
    CloseHandle(holder);
  });

  IniFile file(testing::Utf8(path));
  EXPECT_NO_THROW(SaveOptions(file, {LetterCodeToStore('D' - 'A'), 10, 0, 3, false}));
  saved = true;
  letGo.join();
  EXPECT_EQ(LoadOptions(file.Load()).letterCode, 'D');
  EXPECT_EQ(testing::TempFolder::Names(folder.path()).size(), 1u) << "no new file left behind";
}

// Held while Kopino starts: the reading waits a moment, then gives up without taking the
// defaults for the file's values; a write is refused and leaves the file whole.
TEST(Win32SettingsStoreTest, AFileHeldWithoutSharingIsNeverWrittenOver) {
  testing::TempFolder folder;
  const std::filesystem::path path = folder.path() / "KOPINO.INI";
  testing::WriteBytes(path, "[OPTION]\r\nKEY=74\r\n");
  HANDLE holder = CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  IniFile file(testing::Utf8(path));
  EXPECT_TRUE(LoadOptions(file.Load()).unread);
  EXPECT_THROW(SaveOptions(file, {LetterCodeToStore('D' - 'A'), 10, 0, 3, false}),
               SettingsWriteError);
  CloseHandle(holder);
  EXPECT_EQ(testing::ReadBytes(path), "[OPTION]\r\nKEY=74\r\n");
}

}  // namespace
}  // namespace kopino

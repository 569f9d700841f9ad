// The Linux program's settings folder is made at the first save, and only then.
#include "settings/folder_making_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/settings/temp_folder.h"

namespace kopino {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::Utf8;
using testing::WriteBytes;

TEST(FolderMakingStoreTest, MakesTheMissingFoldersAtTheFirstWriteOnly) {
  TempFolder home;
  // The wrapper adds the making of folders; the reading and writing go to the native store.
  FolderMakingStore store(NativeFileStore());
  const auto folder = home.path() / ".config" / "kopino";
  const std::string path = Utf8(folder / "KOPINO.INI");

  // Reading comes first, while both .config and kopino are missing, to show that a load leaves the
  // home folder untouched. The write then has two levels to make.
  EXPECT_EQ(store.ReadWholeFile(path).status, FileContents::Status::kMissing);
  EXPECT_FALSE(std::filesystem::exists(home.path() / ".config")) << "a read makes nothing";

  ASSERT_TRUE(store.ReplaceWholeFile(path, "[OPTION]\r\nKEY=70\r\n"));
  EXPECT_EQ(ReadBytes(folder / "KOPINO.INI"), "[OPTION]\r\nKEY=70\r\n");
  // owner_all is mode 0700: nobody but the owner may enter the new folder.
  EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
}

// No folder can be made where a file has the name, and the write reports this by returning false.
// The file in the way must keep its content.
TEST(FolderMakingStoreTest, AFileInTheFoldersPlaceFailsTheWrite) {
  TempFolder home;
  WriteBytes(home.path() / "kopino", "not a folder");
  FolderMakingStore store(NativeFileStore());
  EXPECT_FALSE(store.ReplaceWholeFile(Utf8(home.path() / "kopino" / "KOPINO.INI"), "x"));
  EXPECT_EQ(ReadBytes(home.path() / "kopino"), "not a folder");
}

}  // namespace
}  // namespace kopino

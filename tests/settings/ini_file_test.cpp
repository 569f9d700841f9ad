// IniFile over real files: what reaches the disk, and writes that cannot be carried out.
#include "settings/ini_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "settings/settings_conversions.h"
#include "settings/settings_load_save.h"
#include "temp_folder.h"

namespace kopino {
namespace {

using ::testing::ElementsAre;
using testing::ReadBytes;
using testing::TempFolder;
using testing::Utf8;
using testing::WriteBytes;

// Members are initialised in the order of their declaration: path_ needs folder_ and file_ needs
// path_, so they must not be reordered. Each test gets a fresh folder in which KOPINO.INI does not
// exist yet.
class IniFileTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  std::filesystem::path path_ = folder_.path() / "KOPINO.INI";
  IniFile file_{Utf8(path_)};
};

TEST_F(IniFileTest, MissingFileGivesDefaults) {
  EXPECT_EQ(file_.ReadInteger("OPTION", "KEY", 68), 68);
  EXPECT_TRUE(file_.ReadBool("WINDOW", "DEFAULT", true));
  EXPECT_FALSE(file_.ReadBool("WINDOW", "DEFAULT", false));
  EXPECT_FALSE(std::filesystem::exists(path_));
}

// KEY is written twice, and the second value replaces the first in place: KEY=90 stays ahead of
// SPKEY. Sections stand in the order of their first write, and a new key goes to the end of its
// section even when another section follows.
TEST_F(IniFileTest, WrittenValuesReadBack) {
  struct Write {
    const char* section;
    const char* key;
    std::int32_t value;
  };
  const Write writes[] = {{"OPTION", "KEY", 74},         {"OPTION", "SPKEY", -1},
                          {"WINDOW", "LEFT", INT32_MIN}, {"WINDOW", "TOP", INT32_MAX},
                          {"SCREEN", "WIDTH", 0},        {"OPTION", "KEY", 90}};
  for (const Write& w : writes) file_.WriteInteger(w.section, w.key, w.value);
  file_.WriteBool("WINDOW", "DEFAULT", true);
  file_.WriteBool("WINDOW", "OTHER", false);

  // The defaults passed here differ from the stored values, so a read that missed its key would
  // show. WIDTH, stored as 0, is read with the default 5 for that reason.
  EXPECT_EQ(file_.ReadInteger("OPTION", "KEY", 0), 90);
  EXPECT_EQ(file_.ReadInteger("OPTION", "SPKEY", 0), -1);
  EXPECT_EQ(file_.ReadInteger("WINDOW", "LEFT", 0), INT32_MIN);
  EXPECT_EQ(file_.ReadInteger("WINDOW", "TOP", 0), INT32_MAX);
  EXPECT_EQ(file_.ReadInteger("SCREEN", "WIDTH", 5), 0);
  EXPECT_TRUE(file_.ReadBool("WINDOW", "DEFAULT", false));
  EXPECT_FALSE(file_.ReadBool("WINDOW", "OTHER", true));
  EXPECT_EQ(ReadBytes(path_),
            "[OPTION]\r\nKEY=90\r\nSPKEY=-1\r\n[WINDOW]\r\nLEFT=-2147483648\r\nTOP=2147483647\r\n"
            "DEFAULT=1\r\nOTHER=0\r\n[SCREEN]\r\nWIDTH=0\r\n");
}

// Any integer other than 0 is true, negative ones included. D and E hold no integer, so they give
// the caller's default; D is read with both defaults to show that "yes" itself is not understood.
TEST_F(IniFileTest, BooleansReadAsIntegerNotZero) {
  WriteBytes(path_, "[WINDOW]\r\nA=2\r\nB=-1\r\nC=0\r\nD=yes\r\nE=\r\n");
  EXPECT_TRUE(file_.ReadBool("WINDOW", "A", false));
  EXPECT_TRUE(file_.ReadBool("WINDOW", "B", false));
  EXPECT_FALSE(file_.ReadBool("WINDOW", "C", true));
  EXPECT_TRUE(file_.ReadBool("WINDOW", "D", true));
  EXPECT_FALSE(file_.ReadBool("WINDOW", "D", false));
  EXPECT_TRUE(file_.ReadBool("WINDOW", "E", true));
}

TEST_F(IniFileTest, EveryCallSeesTheFileAsItIsNow) {
  file_.WriteInteger("OPTION", "KEY", 74);
  // This goes past file_, so an IniFile that kept the text of its own last write would still
  // answer 74. The write that follows must also start from the file on disk, or it would bring
  // KEY=74 back.
  WriteBytes(path_, "[OPTION]\r\nKEY=75\r\n");  // another program edits the file
  EXPECT_EQ(file_.ReadInteger("OPTION", "KEY", 0), 75);
  file_.WriteInteger("OPTION", "CALC", 1);
  EXPECT_EQ(ReadBytes(path_), "[OPTION]\r\nKEY=75\r\nCALC=1\r\n");
}

// Sections and keys match without regard to case, and only the value is replaced: "key = 74"
// becomes "key = 68" with its spaces. The new TOP line uses the file's plain line feed instead of
// CR LF, and the byte order mark and the blank line stay.
TEST_F(IniFileTest, WritesKeepCommentsAndTheFilesOwnSpelling) {
  WriteBytes(path_, "\xEF\xBB\xBF; Kopino\n[option]\nkey = 74\n\n[Window]\nLeft=1\n");
  file_.WriteInteger("OPTION", "KEY", 68);
  file_.WriteInteger("WINDOW", "LEFT", 2);
  file_.WriteInteger("WINDOW", "TOP", 3);
  EXPECT_EQ(ReadBytes(path_),
            "\xEF\xBB\xBF; Kopino\n[option]\nkey = 68\n\n[Window]\nLeft=2\nTOP=3\n");
}

// The file of a first Close with the default options and a Quit with the Select window at
// 200, 150 on a 1024×768 screen.
TEST_F(IniFileTest, CloseThenQuitWritesTheKnownFile) {
  // The letter is stored as its character code: 'D' - 'A' is 3, and the file gets 68. The last
  // field, false, is written as DEFAULT in [WINDOW], which is why that key comes before LEFT and
  // TOP when SavePosition runs second.
  SaveOptions(file_, {LetterCodeToStore('D' - 'A'), 10, 0, 3, false});
  SavePosition(file_, {200, 150}, {1024, 768});
  const std::string text = ReadBytes(path_);
  EXPECT_EQ(text,
            "[OPTION]\r\nKEY=68\r\nDCOUNT=10\r\nCALC=0\r\nSPKEY=3\r\n"
            "[WINDOW]\r\nDEFAULT=0\r\nLEFT=200\r\nTOP=150\r\n"
            "[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768\r\n");

  const LoadedOptions options = LoadOptions(file_.Load());
  EXPECT_EQ(options.letterCode, 'D');
  EXPECT_EQ(options.historyMax, 10);
  EXPECT_EQ(options.calcMode, 0);
  EXPECT_EQ(options.calcKey, 3);
  // DEFAULT=0 means that the place is not to be used, so no position comes back although LEFT and
  // TOP are in the file.
  const RememberedPlace place = RememberedPosition(file_.Load(), {1024, 768});
  EXPECT_FALSE(place.remember);
  EXPECT_FALSE(place.position.has_value());
}

// With the two saves swapped, [WINDOW] and [SCREEN] exist before [OPTION], and DEFAULT is added
// below TOP. DEFAULT=1 now lets the stored 200, 150 come back, read with the same screen size it
// was saved with.
TEST_F(IniFileTest, QuitBeforeAnyCloseWritesWindowAndScreenFirst) {
  SavePosition(file_, {200, 150}, {1024, 768});
  SaveOptions(file_, {LetterCodeToStore('D' - 'A'), 10, 0, 3, true});
  EXPECT_EQ(ReadBytes(path_),
            "[WINDOW]\r\nLEFT=200\r\nTOP=150\r\nDEFAULT=1\r\n"
            "[SCREEN]\r\nWIDTH=1024\r\nHEIGHT=768\r\n"
            "[OPTION]\r\nKEY=68\r\nDCOUNT=10\r\nCALC=0\r\nSPKEY=3\r\n");
  const RememberedPlace place = RememberedPosition(file_.Load(), {1024, 768});
  EXPECT_TRUE(place.remember);
  ASSERT_TRUE(place.position.has_value());
  EXPECT_EQ(place.position->left, 200);
  EXPECT_EQ(place.position->top, 150);
}

TEST_F(IniFileTest, FolderWithJapaneseName) {
  const auto japanese = folder_.path() / testing::PathFromUtf8("クリップ ボード");
  std::filesystem::create_directory(japanese);
  // The path travels as UTF-8 in a std::string, and the listing below shows that the file got
  // exactly this name, not a wrongly converted one.
  IniFile file(Utf8(japanese / testing::PathFromUtf8("コピノ.INI")));
  file.WriteInteger("OPTION", "KEY", 74);
  EXPECT_EQ(file.ReadInteger("OPTION", "KEY", 0), 74);
  EXPECT_THAT(TempFolder::Names(japanese), ElementsAre("コピノ.INI"));
}

// Writes that can be carried out although no new file can stand beside the old one: the file
// is written where it is.
TEST_F(IniFileTest, FolderThatRefusesNewFilesStillTakesWritesToTheFile) {
  // The file has to exist before the folder loses its write permission, since afterwards no entry
  // can be added to the folder or renamed in it. Overwriting the file's own bytes needs only the
  // permission of the file.
  file_.WriteInteger("OPTION", "KEY", 74);
  std::filesystem::permissions(folder_.path(),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  SaveOptions(file_, {LetterCodeToStore('D' - 'A'), 10, 0, 3, false});
  // Write permission is given back to the folder because its entries cannot be deleted without it.
  std::filesystem::permissions(folder_.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ReadBytes(path_),
            "[OPTION]\r\nKEY=68\r\nDCOUNT=10\r\nCALC=0\r\nSPKEY=3\r\n[WINDOW]\r\nDEFAULT=0\r\n");
  EXPECT_THAT(TempFolder::Names(folder_.path()), ElementsAre("KOPINO.INI"));
}

// Writes that cannot be carried out: the error names the file, the file keeps what it had, and
// no temporary file is left beside it.
class IniFileWriteErrorTest : public IniFileTest {
 protected:
  // FAIL records the failure and returns, which it can do only in a function returning void. The
  // IniFile is a parameter because some tests use a path other than the fixture's. An exception of
  // another type is not caught here and fails the test.
  void ExpectWriteFails(IniFile& file) {
    try {
      file.WriteInteger("OPTION", "CALC", 1);
      FAIL() << "the write went through";
    } catch (const SettingsWriteError& error) {
      EXPECT_EQ(std::string(error.what()), file.FileName() + " に書き込めません");
      EXPECT_EQ(error.path(), file.FileName());
    }
  }
};

// Only the file is read-only; the folder still takes new files. On POSIX a rename could replace
// the file regardless of its mode, so the refusal has to come from a check of the file itself.
TEST_F(IniFileWriteErrorTest, ReadOnlyFile) {
  file_.WriteInteger("OPTION", "KEY", 74);
  std::filesystem::permissions(path_,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  ExpectWriteFails(file_);
  EXPECT_EQ(ReadBytes(path_), "[OPTION]\r\nKEY=74\r\n");
  EXPECT_EQ(file_.ReadInteger("OPTION", "KEY", 0), 74);
  EXPECT_THAT(TempFolder::Names(folder_.path()), ElementsAre("KOPINO.INI"));
}

// Reading a folder as settings raises no error and gives the default; only the write reports the
// trouble. The folder must not be replaced by a file.
TEST_F(IniFileWriteErrorTest, FolderInTheFilesPlace) {
  std::filesystem::create_directory(path_);
  EXPECT_EQ(file_.ReadInteger("OPTION", "KEY", 68), 68);
  ExpectWriteFails(file_);
  EXPECT_TRUE(std::filesystem::is_directory(path_));
  EXPECT_THAT(TempFolder::Names(folder_.path()), ElementsAre("KOPINO.INI"));
}

// "plain" is a file, so nothing can exist below it: the read behaves as for a missing file, and
// the write fails.
TEST_F(IniFileWriteErrorTest, FolderThatIsARegularFile) {
  WriteBytes(folder_.path() / "plain", "not a folder");
  IniFile file(Utf8(folder_.path() / "plain" / "KOPINO.INI"));
  EXPECT_EQ(file.ReadInteger("OPTION", "KEY", 68), 68);
  ExpectWriteFails(file);
  EXPECT_THAT(TempFolder::Names(folder_.path()), ElementsAre("plain"));
}

// IniFile on its own does not make folders; the empty listing shows that "gone" was not created on
// the way to the error.
TEST_F(IniFileWriteErrorTest, MissingFolder) {
  IniFile file(Utf8(folder_.path() / "gone" / "KOPINO.INI"));
  ExpectWriteFails(file);
  EXPECT_THAT(TempFolder::Names(folder_.path()), ::testing::IsEmpty());
}

}  // namespace
}  // namespace kopino

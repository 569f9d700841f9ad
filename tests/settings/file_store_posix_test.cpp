// What lies at the settings path on a Linux desktop: a plain file, a link into a dotfiles
// folder (maybe through another link, maybe pointing nowhere yet), or something that is no file
// at all. A link is written through and stays a link; a FIFO, a device or a folder is refused
// without blocking, and is left as it was.
#include <sys/stat.h>
#include <sys/types.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "settings/file_store.h"
#include "temp_folder.h"

namespace kopino {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::Utf8;
using testing::WriteBytes;

constexpr std::string_view kOld = "[OPTION]\r\nKEY=68\r\n";
constexpr std::string_view kNew = "[OPTION]\r\nKEY=74\r\n";

// The folder holds "config/KOPINO.INI" (the settings path) and "dotfiles/" (where links lead).
struct PathCase {
  const char* name;
  std::function<void(const fs::path& root)> make;  // puts something at config/KOPINO.INI
  FileContents::Status read;
  bool written;
  const char* holds_new;  // relative to the folder: the file that must hold the new bytes
  // The links that must still be links afterwards, each with the target it named before.
  std::vector<std::pair<const char*, const char*>> links;
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << c.name;
}

void MakeFile(const fs::path& path) {
  WriteBytes(path, kOld);
}

const PathCase kCases[] = {
    {"PlainFile", [](const fs::path& root) { MakeFile(root / "config/KOPINO.INI"); },
     FileContents::Status::kRead, true, "config/KOPINO.INI", {}},
    {"RelativeLink",
     [](const fs::path& root) {
       MakeFile(root / "dotfiles/kopino.ini");
       fs::create_symlink("../dotfiles/kopino.ini", root / "config/KOPINO.INI");
     },
     FileContents::Status::kRead, true, "dotfiles/kopino.ini",
     {{"config/KOPINO.INI", "../dotfiles/kopino.ini"}}},
    {"ChainOfLinks",
     [](const fs::path& root) {
       MakeFile(root / "dotfiles/real.ini");
       fs::create_symlink("real.ini", root / "dotfiles/kopino.ini");
       fs::create_symlink(root / "dotfiles/kopino.ini", root / "config/KOPINO.INI");
     },
     FileContents::Status::kRead, true, "dotfiles/real.ini",
     {{"config/KOPINO.INI", nullptr}, {"dotfiles/kopino.ini", "real.ini"}}},
    {"DanglingLinkMakesItsTarget",
     [](const fs::path& root) {
       fs::create_symlink("../dotfiles/kopino.ini", root / "config/KOPINO.INI");
     },
     FileContents::Status::kMissing, true, "dotfiles/kopino.ini",
     {{"config/KOPINO.INI", "../dotfiles/kopino.ini"}}},
    {"LoopOfLinks",
     [](const fs::path& root) {
       fs::create_symlink("b.ini", root / "config/KOPINO.INI");
       fs::create_symlink("KOPINO.INI", root / "config/b.ini");
     },
     FileContents::Status::kUnreadable, false, nullptr, {{"config/KOPINO.INI", "b.ini"}}},
    {"Fifo",
     [](const fs::path& root) {
       ASSERT_EQ(::mkfifo(Utf8(root / "config/KOPINO.INI").c_str(), 0600), 0);
     },
     FileContents::Status::kUnreadable, false, nullptr, {}},
    {"LinkToAFifo",
     [](const fs::path& root) {
       ASSERT_EQ(::mkfifo(Utf8(root / "dotfiles/fifo").c_str(), 0600), 0);
       fs::create_symlink("../dotfiles/fifo", root / "config/KOPINO.INI");
     },
     FileContents::Status::kUnreadable, false, nullptr, {{"config/KOPINO.INI", "../dotfiles/fifo"}}},
    {"LinkToADevice",
     [](const fs::path& root) { fs::create_symlink("/dev/null", root / "config/KOPINO.INI"); },
     FileContents::Status::kUnreadable, false, nullptr, {{"config/KOPINO.INI", "/dev/null"}}},
    {"Folder", [](const fs::path& root) { fs::create_directory(root / "config/KOPINO.INI"); },
     FileContents::Status::kUnreadable, false, nullptr, {}},
};

class FileStorePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FileStorePathTest, ReadsAndWritesWhatIsThereOrRefusesIt) {
  const PathCase& c = GetParam();
  TempFolder folder;
  const fs::path root = folder.path();
  fs::create_directories(root / "config");
  fs::create_directories(root / "dotfiles");
  c.make(root);
  const fs::file_type type_before = fs::symlink_status(root / "config/KOPINO.INI").type();
  const std::string path = Utf8(root / "config/KOPINO.INI");
  FileStore& store = NativeFileStore();

  const FileContents read = store.ReadWholeFile(path);
  EXPECT_EQ(read.status, c.read);
  if (c.read == FileContents::Status::kRead) {
    EXPECT_EQ(read.bytes, kOld);
  }

  EXPECT_EQ(store.ReplaceWholeFile(path, kNew), c.written);
  if (c.holds_new) {
    EXPECT_EQ(ReadBytes(root / c.holds_new), kNew);
    EXPECT_EQ(fs::symlink_status(root / c.holds_new).type(), fs::file_type::regular);
    EXPECT_EQ(store.ReadWholeFile(path).bytes, kNew) << "what was written reads back";
  }
  EXPECT_EQ(fs::symlink_status(root / "config/KOPINO.INI").type(), type_before)
      << "what lies at the path keeps its kind";
  for (const auto& [link, target] : c.links) {
    ASSERT_TRUE(fs::is_symlink(root / link)) << link << " is still a link";
    if (target) {
      EXPECT_EQ(fs::read_symlink(root / link).string(), target) << link;
    }
  }
  // No temporary file is left beside the path or beside the file written.
  for (const char* sub : {"config", "dotfiles"}) {
    for (const std::string& name : TempFolder::Names(root / sub)) {
      EXPECT_THAT(name, ::testing::Not(::testing::HasSubstr("~kopino"))) << sub;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FileStorePathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A link's target keeps its permissions; the new file takes them.
TEST(FileStorePathTest, TheTargetOfALinkKeepsItsPermissions) {
  TempFolder folder;
  const fs::path target = folder.path() / "kopino.ini";
  MakeFile(target);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(target, folder.path() / "KOPINO.INI");
  ASSERT_TRUE(NativeFileStore().ReplaceWholeFile(Utf8(folder.path() / "KOPINO.INI"), kNew));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace kopino

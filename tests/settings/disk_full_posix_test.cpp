// A disk that fills up while the new file is written. A file-size limit makes the write fail
// the way a full disk does, without needing a full disk.
#include <signal.h>
#include <sys/resource.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "settings/ini_file.h"
#include "temp_folder.h"

namespace kopino {
namespace {

// Limits the size of files this process writes, for as long as it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedHandler_ = signal(SIGXFSZ, SIG_IGN);  // get EFBIG instead of being killed
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t savedHandler_;
};

TEST(DiskFullTest, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
  testing::TempFolder folder;
  const auto path = folder.path() / "KOPINO.INI";
  IniFile file(testing::Utf8(path));
  file.WriteInteger("OPTION", "KEY", 74);
  const std::string before = testing::ReadBytes(path);

  std::string message;
  {
    FileSizeLimit limit(before.size() + 4);
    try {
      file.WriteInteger("OPTION", "DCOUNT", 100);
    } catch (const SettingsWriteError& error) {
      message = error.what();
    }
  }
  EXPECT_EQ(message, testing::Utf8(path) + " に書き込めません");
  EXPECT_EQ(testing::ReadBytes(path), before);
  EXPECT_THAT(testing::TempFolder::Names(folder.path()), ::testing::ElementsAre("KOPINO.INI"));
}

}  // namespace
}  // namespace kopino

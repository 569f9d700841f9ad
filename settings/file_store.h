#pragma once
// The two file-system operations the settings file needs, behind an interface so that the
// profile logic stays portable and tests can stand in for the disk.

#include <string>
#include <string_view>

namespace kopino {

struct FileContents {
  enum class Status {
    kRead,        // bytes holds the whole file
    kMissing,     // no file (or no folder) at the path
    kUnreadable,  // something is there but cannot be read: a folder, a FIFO, a locked file
  };
  Status status = Status::kMissing;
  std::string bytes;
};

class FileStore {
 public:
  virtual ~FileStore() = default;

  // Reads the whole file at path (UTF-8). Opens and releases the file within the call.
  virtual FileContents ReadWholeFile(const std::string& path) = 0;

  // Makes the file at path hold exactly bytes, replacing any old file in one step: a new file is
  // written beside it under a temporary name, flushed, and renamed over the old one, so that the
  // path always names either the old or the new file, whole. A read-only file or a folder at the
  // path is not replaced. Where links are (a file kept in a dotfiles folder), the file they lead
  // to is replaced, in its own folder, and the links stay. Returns false when the replace cannot
  // be done; no temporary file is left behind then.
  virtual bool ReplaceWholeFile(const std::string& path, std::string_view bytes) = 0;
};

// The store of the platform the program is built for.
FileStore& NativeFileStore();

}  // namespace kopino

// The settings file on POSIX systems, where the native build and its tests run.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "settings/file_store.h"

namespace kopino {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }
  int get() const { return fd_; }
  bool Close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here does not undo the replace, so it is ignored.
void SyncFolder(const std::string& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// The file a path names once its links are followed (a settings file kept in a dotfiles folder
// is a link there), so that a write replaces the file and leaves the link alone. A link whose
// target is missing names that target: the write makes it. Nothing for a loop of links.
std::optional<std::string> FileBehindLinks(const std::string& path) {
  std::string file = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
    std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = ::readlink(file.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
    const std::string next(target.data(), static_cast<std::size_t>(length));
    file = next.front() == '/' ? next : FolderOf(file) + "/" + next;
  }
  return std::nullopt;
}

class PosixFileStore final : public FileStore {
 public:
  FileContents ReadWholeFile(const std::string& path) override {
    FileContents contents;
    // A FIFO or a device at the path is no settings file: opening one could block start-up
    // (a FIFO until a writer comes) or act on the device, so it is looked at first.
    struct stat first {};
    if (::stat(path.c_str(), &first) == 0 && !S_ISREG(first.st_mode)) {
      contents.status = FileContents::Status::kUnreadable;
      return contents;
    }
    // Non-blocking too, in case the file was swapped for a FIFO since.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
      contents.status = (errno == ENOENT || errno == ENOTDIR) ? FileContents::Status::kMissing
                                                              : FileContents::Status::kUnreadable;
      return contents;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
      contents.status = FileContents::Status::kUnreadable;
      return contents;
    }
    // Appending through a small buffer beats zero-filling a string of the file's size first.
    contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
      const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        contents.status = FileContents::Status::kUnreadable;
        contents.bytes.clear();
        return contents;
      }
      contents.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    contents.status = FileContents::Status::kRead;
    return contents;
  }

  bool ReplaceWholeFile(const std::string& link_or_file, std::string_view bytes) override {
    const std::optional<std::string> file = FileBehindLinks(link_or_file);
    if (!file) return false;
    const std::string& path = *file;
    // Root may write anything, but a file its owner cannot write is left alone here too, so that
    // a read-only settings file refuses writes as it does on Windows.
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0)) return false;

    switch (ReplaceThroughNewFile(path, bytes, exists ? &old : nullptr)) {
      case Replace::kDone:
        return true;
      case Replace::kNoNewFile:
        // A folder that refuses new files may still let the file itself be written.
        return WriteInPlace(path, bytes);
      case Replace::kFailed:
        break;
    }
    return false;
  }

 private:
  enum class Replace { kDone, kNoNewFile, kFailed };

  // The new file beside the old one, renamed over it. Its name is short and fixed in length, so
  // that it fits wherever the file's own name fits.
  Replace ReplaceThroughNewFile(const std::string& path, std::string_view bytes,
                                const struct stat* old) {
    const std::string folder = FolderOf(path);
    // As with the file itself, a folder its owner cannot write refuses new files, root or not.
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) == 0 && (folderInfo.st_mode & S_IWUSR) == 0) {
      return Replace::kNoNewFile;
    }
    std::string temporary;
    int rawFd = -1;
    for (int attempt = 0; attempt < 100 && rawFd < 0; ++attempt) {
      temporary = folder + "/~kopino-" + std::to_string(::getpid()) + "-" +
                  std::to_string(counter_.fetch_add(1)) + ".tmp";
      rawFd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (rawFd < 0 && errno != EEXIST) return Replace::kNoNewFile;
    }
    if (rawFd < 0) return Replace::kNoNewFile;

    FileDescriptor fd(rawFd);
    bool ok = WriteAll(fd.get(), bytes);
    if (ok && old != nullptr) ok = ::fchmod(fd.get(), old->st_mode & 07777) == 0;
    ok = ok && ::fsync(fd.get()) == 0;
    ok = fd.Close() && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
      ::unlink(temporary.c_str());
      return Replace::kFailed;
    }
    SyncFolder(folder);
    return Replace::kDone;
  }

  // Overwrites the file where it is, creating it when missing. Not atomic: the fallback for
  // folders where no new file can be made.
  static bool WriteInPlace(const std::string& path, std::string_view bytes) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) return false;
    bool ok = WriteAll(fd.get(), bytes);
    ok = ok && ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0;
    ok = ok && ::fsync(fd.get()) == 0;
    return fd.Close() && ok;
  }

  std::atomic<unsigned> counter_{0};
};

}  // namespace

FileStore& NativeFileStore() {
  static PosixFileStore store;
  return store;
}

}  // namespace kopino

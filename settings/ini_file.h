#pragma once
// The settings file as a profile (INI) file addressed by path. Every call opens the file, reads
// or writes what it names and releases it before returning: nothing is cached between calls, so
// each write reaches the file at once and edits by others are seen by the next read.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "settings/file_store.h"

namespace kopino {

// A write that could not be carried out. The message is "<path> に書き込めません".
class SettingsWriteError : public std::runtime_error {
 public:
  explicit SettingsWriteError(const std::string& path);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The file as one reading found it.
class ProfileSnapshot {
 public:
  explicit ProfileSnapshot(FileContents contents) : contents_(std::move(contents)) {}

  // kUnreadable: the file is there but could not be read, so every read gives its default
  // although the file may hold other values.
  FileContents::Status status() const { return contents_.status; }
  bool Unreadable() const { return status() == FileContents::Status::kUnreadable; }

  // A missing or unreadable file, section or key, or a value that is no 32-bit integer, gives
  // defaultValue. Nothing is reported.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  // True when the integer read with default 1 or 0 (for defaultValue true or false) is not 0.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

 private:
  FileContents contents_;
};

// One key's new value; booleans are 1 and 0.
struct ProfileWrite {
  std::string_view section;
  std::string_view key;
  std::int32_t value;
};

class IniFile {
 public:
  // path is the file's full path in UTF-8; it names the file in the write error.
  explicit IniFile(std::string path, FileStore& store = NativeFileStore());

  const std::string& FileName() const { return path_; }

  // Reads the whole file once, for several keys from the same reading.
  ProfileSnapshot Load() const;

  // One key, from a reading of its own.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Store the values as decimal text, booleans as "1" and "0", creating the keys, their sections
  // and the file as needed and leaving every other line as it was. The file is read as it is now
  // and replaced once for all of `writes`, so they reach it together or not at all. Throw
  // SettingsWriteError when the file cannot be read (its other lines would be lost) or written;
  // it is then left as it was.
  void Write(std::span<const ProfileWrite> writes);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  std::string path_;
  FileStore* store_;
};

}  // namespace kopino

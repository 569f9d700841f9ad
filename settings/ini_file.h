#pragma once
// The settings file as a profile (INI) file addressed by path. Every call opens the file, reads
// or writes one key and releases it before returning: nothing is cached between calls, so each
// write reaches the file at once and edits by others are seen by the next read.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

class IniFile {
 public:
  // path is the file's full path in UTF-8; it names the file in the write error.
  explicit IniFile(std::string path, FileStore& store = NativeFileStore());

  const std::string& FileName() const { return path_; }

  // A missing or unreadable file, section or key, or a value that is no 32-bit integer, gives
  // defaultValue. Nothing is reported.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  // True when the integer read with default 1 or 0 (for defaultValue true or false) is not 0.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Store the value as decimal text, booleans as "1" and "0", creating the key, its section and
  // the file as needed and leaving every other line as it was. Throw SettingsWriteError when the
  // file cannot be written; it is then left as it was.
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  std::string path_;
  FileStore* store_;
};

}  // namespace kopino

#include "settings/ini_file.h"

#include <utility>

#include "settings/profile_text.h"
#include "settings/profile_value.h"

namespace kopino {

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error(path + " に書き込めません"), path_(path) {}

IniFile::IniFile(std::string path, FileStore& store) : path_(std::move(path)), store_(&store) {}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
  const FileContents file = store_->ReadWholeFile(path_);
  if (file.status != FileContents::Status::kRead) return defaultValue;
  const auto text = FindProfileValue(file.bytes, section, key);
  if (!text) return defaultValue;
  return ParseProfileInteger(*text).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, FormatProfileInteger(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  const FileContents file = store_->ReadWholeFile(path_);
  // Rewriting a file whose old lines could not be read would lose them.
  if (file.status == FileContents::Status::kUnreadable) throw SettingsWriteError(path_);
  if (!store_->ReplaceWholeFile(path_, SetProfileValue(file.bytes, section, key, value))) {
    throw SettingsWriteError(path_);
  }
}

}  // namespace kopino

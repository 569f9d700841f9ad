/*
 * Turns integer and boolean settings into lookups and edits on the text of one profile file. A
 * read takes a fresh snapshot from the store and searches its bytes; a write reads the text,
 * changes it in memory and hands it back whole in one replace. Booleans go through the integer
 * calls as 1 and 0.
 */
#include "settings/ini_file.h"

#include <utility>

#include "settings/profile_text.h"
#include "settings/profile_value.h"

namespace kopino {

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error(path + " に書き込めません"), path_(path) {}

std::int32_t ProfileSnapshot::ReadInteger(std::string_view section, std::string_view key,
                                          std::int32_t defaultValue) const {
  if (contents_.status != FileContents::Status::kRead) return defaultValue;
  const auto text = FindProfileValue(contents_.bytes, section, key);
  if (!text) return defaultValue;
  return ParseProfileInteger(*text).value_or(defaultValue);
}

bool ProfileSnapshot::ReadBool(std::string_view section, std::string_view key,
                               bool defaultValue) const {
  // Any nonzero number counts as true, so a stored 2 reads as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

IniFile::IniFile(std::string path, FileStore& store) : path_(std::move(path)), store_(&store) {}

ProfileSnapshot IniFile::Load() const {
  return ProfileSnapshot(store_->ReadWholeFile(path_));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const {
  return Load().ReadInteger(section, key, defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return Load().ReadBool(section, key, defaultValue);
}

void IniFile::Write(std::span<const ProfileWrite> writes) {
  FileContents file = store_->ReadWholeFile(path_);
  // Rewriting a file whose old lines could not be read would lose them.
  if (file.status == FileContents::Status::kUnreadable) throw SettingsWriteError(path_);
  // A missing file leaves the bytes empty, so the edits start from empty text and the replace
  // creates the file.
  std::string text = std::move(file.bytes);
  for (const ProfileWrite& write : writes) {
    // Each edit starts from the text the previous one returned, so the single replace below
    // carries them all.
    text = SetProfileValue(text, write.section, write.key, FormatProfileInteger(write.value));
  }
  if (!store_->ReplaceWholeFile(path_, text)) throw SettingsWriteError(path_);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  const ProfileWrite write{section, key, value};
  Write({&write, 1});
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteInteger(section, key, value ? 1 : 0);
}

}  // namespace kopino

#pragma once
// An in-memory file store that counts its calls, can fail writes from a given one on, and can
// answer each read with a text of its own, so tests see which reads and writes happen in what
// order.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "settings/file_store.h"

namespace kopino::testing {

class FakeFileStore final : public FileStore {
 public:
  std::map<std::string, std::string> files;
  int reads = 0;
  int replaces = 0;           // attempted replaces, failed ones included
  int failReplacesFrom = -1;  // index of the first replace that fails; -1 for none
  // When set, read number i (from 0) sees this text instead of files.
  std::function<std::string(int)> scriptedRead;
  // Another program holds the files open without sharing: an existing file cannot be read, and
  // no file can be replaced.
  bool held = false;

  FileContents ReadWholeFile(const std::string& path) override {
    const int index = reads++;
    if (scriptedRead) return {FileContents::Status::kRead, scriptedRead(index)};
    const auto it = files.find(path);
    if (it == files.end()) return {FileContents::Status::kMissing, {}};
    if (held) return {FileContents::Status::kUnreadable, {}};
    return {FileContents::Status::kRead, it->second};
  }

  bool ReplaceWholeFile(const std::string& path, std::string_view bytes) override {
    const int index = replaces++;
    if (held) return false;
    if (failReplacesFrom >= 0 && index >= failReplacesFrom) return false;
    files[path] = std::string(bytes);
    return true;
  }
};

}  // namespace kopino::testing

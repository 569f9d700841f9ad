#pragma once
// A file store that makes the settings file's folder, with its parents, when a write finds it
// missing: the Linux program keeps its file in a folder of its own under the user's config
// folder, which nothing has made before the first save. Reads and everything else go to the
// store it wraps.

#include "settings/file_store.h"

namespace kopino {

class FolderMakingStore final : public FileStore {
 public:
  explicit FolderMakingStore(FileStore& store) : store_(store) {}

  FileContents ReadWholeFile(const std::string& path) override {
    return store_.ReadWholeFile(path);
  }
  // The folder is made private to the user (0700), as config folders are.
  bool ReplaceWholeFile(const std::string& path, std::string_view bytes) override;

 private:
  FileStore& store_;
};

}  // namespace kopino

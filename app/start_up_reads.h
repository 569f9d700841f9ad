// The settings file as start-up reads it: the application state's start and the Option dialog's
// read it, one right after the other, and the second gets the first one's bytes instead of opening
// the file again. A file another program held is tried again. Once start-up is over (Forget), every
// read and write goes to the file: the options and the position are merged into what it holds then.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/file_store.h"

namespace kopino::app {

class StartUpReads final : public FileStore {
 public:
  explicit StartUpReads(FileStore& store) : store_(store) {}

  FileContents ReadWholeFile(const std::string& path) override {
    if (keeping_ && kept_ && kept_path_ == path) return *kept_;
    FileContents contents = store_.ReadWholeFile(path);
    if (keeping_ && contents.status != FileContents::Status::kUnreadable) {
      kept_path_ = path;
      kept_ = contents;
    }
    return contents;
  }

  bool ReplaceWholeFile(const std::string& path, std::string_view bytes) override {
    kept_.reset();
    return store_.ReplaceWholeFile(path, bytes);
  }

  // Start-up is over: the copy goes, and nothing is kept from now on.
  void Forget() {
    keeping_ = false;
    kept_.reset();
  }

 private:
  FileStore& store_;
  bool keeping_ = true;
  std::string kept_path_;
  std::optional<FileContents> kept_;
};

}  // namespace kopino::app

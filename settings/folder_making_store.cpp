/*
 * Tries to create a missing parent folder before handing the write to the wrapped store, whose
 * result is the only one reported.
 */
#include "settings/folder_making_store.h"

#include <filesystem>
#include <system_error>

namespace kopino {

bool FolderMakingStore::ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::exists(folder, error)) {
    // A failure here shows as the write's own failure below.
    if (std::filesystem::create_directories(folder, error)) {
      // Only the innermost folder gets these permissions; parents created along with it keep their
      // defaults.
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
    }
  }
  return store_.ReplaceWholeFile(path, bytes);
}

}  // namespace kopino

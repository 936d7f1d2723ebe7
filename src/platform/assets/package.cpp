/*
 * Decides where the package folder is and builds bundle paths in it. The default is worked out on
 * first use, and SetFolder replaces it from then on.
 */
#include "platform/assets/package.h"

#include <cstdlib>

#include "platform/core/files.h"

namespace lh {
namespace {

std::filesystem::path DefaultFolder() {
  const char* chosen = std::getenv("LUMENHALL_CONTENT");
  if (chosen && *chosen) {
    return chosen;
  }
  std::error_code ignored;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  // "/opt/game/bin/app" gives "/opt/game/content". If the link cannot be read, the result is the
  // relative path "content".
  return program.parent_path().parent_path() / "content";
}

std::filesystem::path& TheFolder() {
  static std::filesystem::path folder = DefaultFolder();
  return folder;
}

}  // namespace

const std::filesystem::path& Package::Folder() {
  return TheFolder();
}

void Package::SetFolder(std::filesystem::path folder) {
  TheFolder() = std::move(folder);
}

std::filesystem::path Package::PathOf(std::string_view bundle_name) {
  return IsSafeRelativeName(bundle_name) ? Folder() / bundle_name : std::filesystem::path();
}

}  // namespace lh

#pragma once

#include <filesystem>
#include <string_view>

namespace lh {

/// The folder of files that ship with the game. It holds each bundle under its name ("ui/ui_login", no extension), the
/// manifest "Android" and the built-in resources "builtin".
class Package {
 public:
  /// Unless it was set: the folder that LUMENHALL_CONTENT names, or else "content" beside the program's own folder.
  static const std::filesystem::path& Folder();
  static void SetFolder(std::filesystem::path folder);

  /// Where the bundle of that name lies. Empty for a name that is not valid.
  static std::filesystem::path PathOf(std::string_view bundle_name);
};

}  // namespace lh

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace lh {

/// What belongs to an installation and not in the code: keys, passwords and addresses. They come from the environment,
/// or else from a file with one JSON object, such as {"ping.first": "http://localhost:8470/ping"}. In the environment
/// that setting is LUMENHALL_PING_FIRST. Any value may be a secret: never log or show one.
class Settings {
 public:
  static std::string Get(std::string_view key, std::string_view fallback = {});

  /// Replaces the file's settings with those of `file`, or if that is empty, of the one that LUMENHALL_CONFIG names,
  /// if any. Throws `StartupError`, which quotes no value.
  static void Load(const std::filesystem::path& file);

  /// As if the file had said so.
  static void Set(std::string_view key, std::string_view value);
};

}  // namespace lh

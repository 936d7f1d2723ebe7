#pragma once

#include <filesystem>
#include <stdexcept>

namespace lh {

/// Why the program cannot start, as one line for the player.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The one folder that the game writes to: saved data, caches and journals. Until one is opened it is a fresh temporary
/// folder that goes with the process, so that no test or tool touches a player's data by accident.
class DataFolder {
 public:
  static std::filesystem::path Path();

  /// Where a player's data lives: "lumenhall" in $XDG_DATA_HOME, or in ~/.local/share.
  static std::filesystem::path PlayerDefault();

  /// Makes the folder if need be, and holds it against other processes until `Close` or the end of this one. Throws
  /// `StartupError` when it cannot be written, or another game has it.
  static void Open(const std::filesystem::path& path);

  /// Lets go of the folder, and deletes it if it is temporary. Close `Prefs` first.
  static void Close();
};

}  // namespace lh

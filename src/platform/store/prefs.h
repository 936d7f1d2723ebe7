#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lh {

using PrefValue = std::variant<int32_t, float, std::string>;

/// The saved data: an integer, a float or a text under each key. Reading a key as another kind than it holds gives
/// the fallback. Reads and writes go to memory; the engine commits each frame's writes together, so a kill keeps all of
/// them or none.
class Prefs {
 public:
  static bool HasKey(std::string_view key);

  static int32_t GetInt(std::string_view key, int32_t fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static std::optional<PrefValue> Get(std::string_view key);

  static void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  static void SetFloat(std::string_view key, float value) { Set(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  static void Set(std::string_view key, PrefValue value);

  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Commits, and then takes no more writes until the file is let go of: for a game that has wiped its data and is
  /// about to quit, whose last frames and quit handlers would otherwise write some of it back.
  static void Seal();
  static bool IsSealed();

  /// Loads the file in the data folder; the first use does so too. A damaged file is set aside under another name, and
  /// the store starts empty. Throws `StartupError` when the file cannot be had.
  static void Open();

  /// For the engine. A failure is logged once, and the writes are kept for the next commit.
  static void Commit();

  /// Commits, and lets go of the file.
  static void Close();
};

}  // namespace lh

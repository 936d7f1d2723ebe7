#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "platform/core/ordered_map.h"
#include "platform/core/ordered_set.h"
#include "platform/store/prefs.h"

struct sqlite3;

namespace lh {

/// The SQLite file behind `Prefs`. Every operation may throw `PrefsFile::Error`.
class PrefsFile {
 public:
  using Values = OrderedMap<std::string, PrefValue>;

  struct Error : std::runtime_error {
    Error(const char* message, bool damage) : std::runtime_error(message), is_damage(damage) {}

    /// The file's contents are at fault, and not the disk or the right to use it.
    bool is_damage;
  };

  /// Makes the file, for its owner alone, if there is none.
  explicit PrefsFile(const std::filesystem::path& path);

  /// Moves a closed file, and the log of its latest commits, to a name not yet taken. Returns that name.
  static std::filesystem::path SetAside(const std::filesystem::path& path);

  /// Checks the file and reads all of it. It comes before any `Save`.
  Values Load();

  /// Writes the changed keys in one transaction, deleting those that `values` lacks.
  void Save(const Values& values, const OrderedSet<std::string>& changed);

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
};

}  // namespace lh

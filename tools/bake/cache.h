#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bake/output.h"

namespace lh::bake {

/// What one bake leaves for the next: named records in a folder that may be deleted at any time. A record that is
/// damaged, or was written by another build of the baker, reads as absent. Threads may share it.
class Cache {
 public:
  Cache(std::filesystem::path folder, std::string bakerVersion);

  std::optional<std::string> Load(std::string_view name);
  void Store(std::string_view name, std::string_view bytes);
  /// Deletes the records that this bake neither loaded nor stored.
  void DropUnused();

 private:
  std::filesystem::path FileOf(std::string_view name);
  std::string SealOf(std::string_view bytes) const;

  std::filesystem::path m_folder;
  std::string m_bakerVersion;
  std::mutex m_mutex;
  std::set<std::filesystem::path> m_used;
};

/// A source's output as the cache keeps it, with what it was made from.
struct CompiledSource {
  std::vector<std::string> imports;
  /// A hash of the source and its imports.
  std::string inputHash;
  Output output;

  std::string Encode() const;
  static CompiledSource Decode(std::string_view bytes);
};

}  // namespace lh::bake

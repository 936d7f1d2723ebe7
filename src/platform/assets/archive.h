#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace lh {

/// A zip archive in memory: the container that bundles are made of. Private to this folder.
class Archive {
 public:
  /// From paths to contents. The result depends on nothing else.
  static std::string Write(const std::map<std::string, std::string>& entries);
  /// Null when the bytes are no archive.
  static std::unique_ptr<Archive> Open(std::string bytes);

  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive();

  std::vector<std::string> Paths() const;
  /// None when the entry is missing, damaged, or would unpack to more than `max_bytes`.
  std::optional<std::string> Read(const std::string& path, size_t max_bytes) const;

 private:
  explicit Archive(std::string bytes);

  std::string m_bytes;
  zip* m_zip = nullptr;
};

}  // namespace lh

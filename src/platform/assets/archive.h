#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace lh {

/// A zip archive, in memory or read from its file as entries are asked for: the container that bundles are made of.
/// Private to this folder.
class Archive {
 public:
  /// From paths to contents. The result depends on nothing else.
  static std::string Write(const std::map<std::string, std::string>& entries);
  /// Null when the bytes are no archive.
  static std::unique_ptr<Archive> Open(std::string bytes);
  /// The same for a file, which stays open and is read an entry at a time, so that what is never asked for is never
  /// in memory. The file must not be rewritten while the archive lives.
  static std::unique_ptr<Archive> OpenFile(const std::filesystem::path& file);

  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive();

  std::vector<std::string> Paths() const;
  /// None when the entry is missing, damaged, or would unpack to more than `max_bytes`.
  std::optional<std::string> Read(const std::string& path, size_t max_bytes) const;

 private:
  explicit Archive(std::string bytes);
  explicit Archive(zip* archive) : m_zip(archive) {}

  std::string m_bytes;
  zip* m_zip = nullptr;
};

}  // namespace lh

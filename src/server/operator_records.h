#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lh {

/// A record that the game's operators write, with the text of its body if it has one.
struct OperatorRecord {
  std::string bucket;
  /// Without the backend's own keys.
  std::string json;
  std::string body;
};

/// The game information for this build and the file server, or those of the file, which is
/// {"BUCKET": [RECORD, ...]} with a record's "_body" text as its body. Throws `std::runtime_error` when the file is
/// unreadable.
std::vector<OperatorRecord> ReadOperatorRecords(const std::filesystem::path& file);

}  // namespace lh

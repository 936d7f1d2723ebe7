#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "server/cloud_tables.h"

namespace lh {

/// The team tables as last read, already parsed, kept until one of them changes: team reads are most of what a team's
/// players ask, every player asks for the same few tables, and each read would otherwise read and parse every record.
/// The store's count of each table's writes tells a kept table from a changed one, whoever wrote it. A reader gets a
/// snapshot that no later write touches. Safe for several threads.
class TeamSnapshots {
 public:
  struct Record {
    StoredRecord stored;
    /// Empty for a record that does not read as an object.
    JsonObject json;
  };
  using Table = std::vector<Record>;

  explicit TeamSnapshots(CloudTables& store) : m_store(store) {}

  /// The table's records in the order they were made, read from the store only when it changed since.
  std::shared_ptr<const Table> Of(const std::string& table);

 private:
  struct Kept {
    std::shared_ptr<const Table> table;
    /// The store's count of the table's writes when it was read.
    int64_t changes = 0;
  };

  CloudTables& m_store;
  std::mutex m_mutex;
  std::map<std::string, Kept, std::less<>> m_tables;
};

}  // namespace lh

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

/// The team tables as last read, already parsed, kept up to date by reading again only the records that changed since:
/// team reads are most of what a team's players ask, every player asks for the same few tables, and each read would
/// otherwise read and parse every record. The store's log of the team tables' changes tells which records changed,
/// whoever wrote them. A reader gets a snapshot that no later write touches, which shares with the next one every
/// record that did not change. Safe for several threads.
class TeamSnapshots {
 public:
  struct Record {
    /// Its place in the order that records are made.
    int64_t position = 0;
    StoredRecord stored;
    /// Empty for a record that does not read as an object.
    JsonObject json;
  };
  /// In the order the records were made.
  using Table = std::vector<std::shared_ptr<const Record>>;

  explicit TeamSnapshots(CloudTables& store) : m_store(store) {}

  /// The table's records in the order they were made: those that changed since the last call read from the store, or
  /// all of them when the store's log no longer reaches back so far.
  std::shared_ptr<const Table> Of(const std::string& table);

  /// The records read by a lookup of their own, parsed, in the order given.
  static std::shared_ptr<const Table> Parsed(std::vector<StoredRecord> records);

 private:
  struct Kept {
    std::shared_ptr<const Table> table;
    /// The store's latest team change when it was read.
    int64_t change = 0;
  };

  static std::shared_ptr<const Record> ParsedRecord(int64_t position, StoredRecord stored);
  std::shared_ptr<const Table> ReadWhole(const std::string& table, int64_t& change);
  /// `kept` with the records at `positions` read again: changed, added or gone.
  std::shared_ptr<const Table> ReadChanged(const std::string& table, const Table& kept,
                                           const std::vector<int64_t>& positions);
  void Keep(const std::string& table, const std::shared_ptr<const Table>& read, int64_t change);

  CloudTables& m_store;
  std::mutex m_mutex;
  std::map<std::string, Kept, std::less<>> m_tables;
};

}  // namespace lh

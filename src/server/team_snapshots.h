#pragma once

#include <cstdint>
#include <functional>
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
/// record that did not change. Which records a query's clause matches is kept too, so that a list asked for again,
/// such as the teams to join, tests only the records that changed since. Safe for several threads.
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

  /// The records of one snapshot of a table that a test passed.
  struct Matches {
    std::shared_ptr<const Table> table;
    /// Their places in it, in order.
    std::vector<uint32_t> at;
  };
  /// What a list of matches is kept for: whether a record, read as JSON, belongs to it.
  using Test = std::function<bool(const JsonObject&)>;

  /// Lists of matches kept for each table, the most recently asked for: a list asked for again after a change of the
  /// table costs what the change does, while a list that no one asks for again is let go.
  static constexpr size_t kKeptMatchLists = 32;

  explicit TeamSnapshots(CloudTables& store) : m_store(store) {}

  /// The table's records in the order they were made: those that changed since the last call read from the store, or
  /// all of them when the store's log no longer reaches back so far.
  std::shared_ptr<const Table> Of(const std::string& table);

  /// The records of the table as `Of` reads it that `test` passes, kept under `key`: the next call with that key
  /// tests only the records that changed since, and none when none did. One key stands for one test.
  std::shared_ptr<const Matches> MatchesOf(const std::string& table, const std::string& key, const Test& test);

  /// The records read by a lookup of their own, parsed, in the order given.
  static std::shared_ptr<const Table> Parsed(std::vector<StoredRecord> records);

 private:
  struct KeptMatches {
    std::shared_ptr<const Matches> matches;
    /// When it was last asked for, counted in calls of `MatchesOf`.
    uint64_t asked = 0;
  };
  using MatchLists = std::map<std::string, KeptMatches, std::less<>>;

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
  std::shared_ptr<const Matches> AskForMatches(const std::string& table, const std::string& key);
  void KeepMatches(const std::string& table, const std::string& key, const std::shared_ptr<const Matches>& matches);
  /// Of `table`: the records that `test` passes, tested only where they are not those of `kept`.
  static Matches MatchesSince(const Matches* kept, const std::shared_ptr<const Table>& table, const Test& test);

  CloudTables& m_store;
  std::mutex m_mutex;
  std::map<std::string, Kept, std::less<>> m_tables;
  std::map<std::string, MatchLists, std::less<>> m_matches;
  uint64_t m_asked_for_matches = 0;
};

}  // namespace lh

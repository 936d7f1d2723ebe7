#include "server/team_snapshots.h"

namespace lh {

std::shared_ptr<const TeamSnapshots::Record> TeamSnapshots::ParsedRecord(int64_t position, StoredRecord stored) {
  std::optional<Json> json = TryParseJson(stored.json);
  JsonObject object = json && json->is_object() ? std::move(json->get_object()) : JsonObject();
  return std::make_shared<const Record>(
      Record{.position = position, .stored = std::move(stored), .json = std::move(object)});
}

std::shared_ptr<const TeamSnapshots::Table> TeamSnapshots::Parsed(std::vector<StoredRecord> records) {
  auto parsed = std::make_shared<Table>();
  for (StoredRecord& record : records) {
    parsed->push_back(ParsedRecord(0, std::move(record)));
  }
  return parsed;
}

std::shared_ptr<const TeamSnapshots::Table> TeamSnapshots::Of(const std::string& table) {
  Kept kept;
  {
    const std::lock_guard lock(m_mutex);
    kept = m_tables[table];
  }
  if (kept.table) {
    const CloudTables::TeamChanges changes = m_store.TeamChangesAfter(table, kept.change);
    if (changes.reaches_back) {
      // Read after the changes were counted: a write in between is read now and again at the next call.
      std::shared_ptr<const Table> read =
          changes.positions.empty() ? kept.table : ReadChanged(table, *kept.table, changes.positions);
      Keep(table, read, changes.last);
      return read;
    }
  }
  int64_t change = 0;
  std::shared_ptr<const Table> read = ReadWhole(table, change);
  Keep(table, read, change);
  return read;
}

std::shared_ptr<const TeamSnapshots::Table> TeamSnapshots::ReadWhole(const std::string& table, int64_t& change) {
  // Counted before the records are read, for the same reason.
  change = m_store.LastTeamChange();
  auto read = std::make_shared<Table>();
  for (CloudTables::PlacedRecord& placed : m_store.PlacedRecords(table)) {
    read->push_back(ParsedRecord(placed.position, std::move(placed.record)));
  }
  return read;
}

std::shared_ptr<const TeamSnapshots::Table> TeamSnapshots::ReadChanged(const std::string& table, const Table& kept,
                                                                       const std::vector<int64_t>& positions) {
  auto read = std::make_shared<Table>();
  read->reserve(kept.size() + positions.size());
  auto next_kept = kept.begin();
  // Both in order of place: one pass merges them.
  for (const int64_t position : positions) {
    while (next_kept != kept.end() && (*next_kept)->position < position) {
      read->push_back(*next_kept++);
    }
    if (next_kept != kept.end() && (*next_kept)->position == position) {
      ++next_kept;
    }
    if (std::optional<StoredRecord> now = m_store.RecordAt(table, position)) {
      read->push_back(ParsedRecord(position, std::move(*now)));
    }
  }
  read->insert(read->end(), next_kept, kept.end());
  return read;
}

void TeamSnapshots::Keep(const std::string& table, const std::shared_ptr<const Table>& read, int64_t change) {
  const std::lock_guard lock(m_mutex);
  Kept& kept = m_tables[table];
  if (!kept.table || kept.change <= change) {
    kept = {.table = read, .change = change};
  }
}

}  // namespace lh

#include "server/team_snapshots.h"

namespace lh {

std::shared_ptr<const TeamSnapshots::Table> TeamSnapshots::Of(const std::string& table) {
  // Counted before the records are read: a write in between makes the next call read again.
  const int64_t changes = m_store.Changes(table);
  {
    const std::lock_guard lock(m_mutex);
    const Kept& kept = m_tables[table];
    if (kept.table && kept.changes == changes) {
      return kept.table;
    }
  }
  auto read = std::make_shared<Table>();
  for (StoredRecord& record : m_store.Records(table)) {
    std::optional<Json> json = TryParseJson(record.json);
    JsonObject object = json && json->is_object() ? std::move(json->get_object()) : JsonObject();
    read->push_back({.stored = std::move(record), .json = std::move(object)});
  }
  const std::lock_guard lock(m_mutex);
  Kept& kept = m_tables[table];
  if (!kept.table || kept.changes <= changes) {
    kept = {.table = read, .changes = changes};
  }
  return read;
}

}  // namespace lh

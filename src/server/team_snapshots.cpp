/*
 * Serves the team tables as immutable parsed snapshots, and keeps lists of the records in them
 * that pass a test. A call copies what is kept under the mutex, reads the store and parses with
 * the mutex released, then takes it again to keep the result, so slow reads don't hold up other
 * threads. Records are shared by pointer from one snapshot to the next, and the lists rely on
 * that: the same pointer means the same record, whose earlier test result still holds. Both merge
 * passes need their tables in rising order of position.
 */
#include "server/team_snapshots.h"

#include <algorithm>

namespace lh {

std::shared_ptr<const TeamSnapshots::Record> TeamSnapshots::ParsedRecord(int64_t position, StoredRecord stored) {
  // Parsed before `stored` is moved into the record below, which would leave no text to read.
  std::optional<Json> json = TryParseJson(stored.json);
  JsonObject object = json && json->is_object() ? std::move(json->get_object()) : JsonObject();
  return std::make_shared<const Record>(
      Record{.position = position, .stored = std::move(stored), .json = std::move(object)});
}

std::shared_ptr<const TeamSnapshots::Table> TeamSnapshots::Parsed(std::vector<StoredRecord> records) {
  auto parsed = std::make_shared<Table>();
  for (StoredRecord& record : records) {
    // These records get no real place, so a table made here must not go through the merges by
    // position.
    parsed->push_back(ParsedRecord(0, std::move(record)));
  }
  return parsed;
}

std::shared_ptr<const TeamSnapshots::Table> TeamSnapshots::Of(const std::string& table) {
  Kept kept;
  {
    const std::lock_guard lock(m_mutex);
    // The copy shares ownership, so the snapshot outlives its replacement by another thread. A
    // table's first call finds an empty entry and reads the whole table.
    kept = m_tables[table];
  }
  if (kept.table) {
    const CloudTables::TeamChanges changes = m_store.TeamChangesAfter(table, kept.change);
    if (changes.reaches_back) {
      // Read after the changes were counted: a write in between is read now and again at the next call.
      std::shared_ptr<const Table> read =
          changes.positions.empty() ? kept.table : ReadChanged(table, *kept.table, changes.positions);
      // The caller gets what this call read, even if `Keep` prefers a later snapshot from another
      // thread.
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
    // With places 1, 3, 5 kept and 3, 7 changed: 1 is carried over, the old 3 is skipped and read
    // again, 5 is carried over before 7, and 7 is added.
    while (next_kept != kept.end() && (*next_kept)->position < position) {
      read->push_back(*next_kept++);
    }
    if (next_kept != kept.end() && (*next_kept)->position == position) {
      ++next_kept;
    }
    // A deleted record yields nothing here, and as its old copy was skipped above, it drops out.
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
  // A thread that read at change 5 and finishes late must not replace a snapshot of change 7.
  if (!kept.table || kept.change <= change) {
    kept = {.table = read, .change = change};
  }
}

std::shared_ptr<const TeamSnapshots::Matches> TeamSnapshots::MatchesOf(const std::string& table, const std::string& key,
                                                                       const Test& test) {
  const std::shared_ptr<const Table> now = Of(table);
  const std::shared_ptr<const Matches> kept = AskForMatches(table, key);
  // Comparing pointers is enough, as `Of` hands back the kept table itself when no position
  // changed.
  if (kept && kept->table == now) {
    return kept;
  }
  auto matches = std::make_shared<const Matches>(MatchesSince(kept.get(), now, test));
  KeepMatches(table, key, matches);
  return matches;
}

TeamSnapshots::Matches TeamSnapshots::MatchesSince(const Matches* kept, const std::shared_ptr<const Table>& table,
                                                   const Test& test) {
  static const Table kNone;
  const Table& before = kept ? *kept->table : kNone;
  const std::vector<uint32_t> none;
  const std::vector<uint32_t>& passed_before = kept ? kept->at : none;
  Matches matches{.table = table};
  // Both tables are in order of place, and a record that did not change is the same one in both: one pass finds each
  // record's place before, and whether it passed there.
  size_t at_before = 0;
  size_t next_passed = 0;
  for (size_t at = 0; at < table->size(); ++at) {
    const std::shared_ptr<const Record>& record = (*table)[at];
    while (at_before < before.size() && before[at_before]->position < record->position) {
      ++at_before;
    }
    bool passes = false;
    // A record read again is a new object even if its text is the same, so it is tested anew.
    if (at_before < before.size() && before[at_before] == record) {
      while (next_passed < passed_before.size() && passed_before[next_passed] < at_before) {
        ++next_passed;
      }
      // If places 1, 2, 4 had matches at 0 and 2 and place 2 is gone, the record of place 4 is
      // found at index 2 before, passes untested, and is listed at its new index 1.
      passes = next_passed < passed_before.size() && passed_before[next_passed] == at_before;
    } else {
      passes = test(record->json);
    }
    if (passes) {
      matches.at.push_back(static_cast<uint32_t>(at));
    }
  }
  return matches;
}

std::shared_ptr<const TeamSnapshots::Matches> TeamSnapshots::AskForMatches(const std::string& table,
                                                                           const std::string& key) {
  const std::lock_guard lock(m_mutex);
  MatchLists& lists = m_matches[table];
  const auto found = lists.find(key);
  // With no earlier list, `MatchesSince` tests every record.
  if (found == lists.end()) {
    return nullptr;
  }
  found->second.asked = ++m_asked_for_matches;
  return found->second.matches;
}

void TeamSnapshots::KeepMatches(const std::string& table, const std::string& key,
                                const std::shared_ptr<const Matches>& matches) {
  const std::lock_guard lock(m_mutex);
  MatchLists& lists = m_matches[table];
  // Only a new key can push a list out: with 32 kept, the one with the lowest `asked` goes, while
  // a known key is overwritten in place.
  if (!lists.contains(key) && lists.size() >= kKeptMatchLists) {
    lists.erase(std::ranges::min_element(lists, {}, [](const auto& list) { return list.second.asked; }));
  }
  lists[key] = {.matches = matches, .asked = ++m_asked_for_matches};
}

}  // namespace lh

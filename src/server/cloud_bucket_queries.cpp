#include "server/cloud_call.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

#include "contract/team_tables.h"
#include "server/cloud_query.h"
#include "server/team_snapshots.h"

namespace lh {
namespace {

using namespace cloud_call;

struct QueryRequest {
  Json clause;
  std::string order_by;
  bool descending = false;
  size_t skip = 0;
  std::optional<size_t> limit;
  std::optional<std::string> count_into;
};

size_t ReadSkip(const JsonObject& body) {
  const Json* key = Find(body, "paginationKey");
  if (!key || key->is_null()) {
    return 0;
  }
  const std::string_view text = key->is_string() ? std::string_view(key->get_string()) : "";
  const size_t slash = text.find('/');
  const std::optional<int64_t> skip =
      slash == std::string_view::npos ? std::nullopt : ParseNumber(text.substr(slash + 1));
  if (!skip || *skip < 0) {
    throw QueryError("a malformed pagination key");
  }
  return static_cast<size_t>(*skip);
}

std::optional<size_t> ReadLimit(const JsonObject& body) {
  const Json* limit = Find(body, "bestEffortLimit");
  if (!limit || limit->is_null()) {
    return std::nullopt;
  }
  if (!limit->is_int64() || limit->get_int64() < 0) {
    throw QueryError("a malformed limit");
  }
  return static_cast<size_t>(limit->get_int64());
}

std::optional<std::string> ReadCount(const Json& query) {
  const Json* aggregations = FindMember(query, "aggregations");
  if (!aggregations) {
    return std::nullopt;
  }
  const Json* first =
      aggregations->is_array() && !aggregations->get_array().empty() ? &aggregations->get_array().front() : nullptr;
  if (!first || MemberOr<std::string>(*first, "type") != "COUNT") {
    throw QueryError("only COUNT is known");
  }
  return MemberOr<std::string>(*first, "putAggregationInto", "count_field");
}

QueryRequest ReadQuery(std::string_view text) {
  const JsonObject body = CloudLimits::ReadObject(text, "the query");
  const Json* query = Find(body, "bucketQuery");
  if (!query || !query->is_object()) {
    throw QueryError("a query needs a \"bucketQuery\" object");
  }
  const Json* clause = FindMember(*query, "clause");
  QueryRequest request{.clause = clause ? *clause : Json(JsonObject{{"type", "all"}})};
  CheckClause(request.clause);
  if (const Json* order_by = FindMember(*query, "orderBy"); order_by && !order_by->is_null()) {
    if (!order_by->is_string()) {
      throw QueryError("\"orderBy\" is no text");
    }
    request.order_by = order_by->get_string();
    request.descending = MemberOr<bool>(*query, "descending");
  }
  request.skip = ReadSkip(body);
  request.limit = ReadLimit(body);
  request.count_into = ReadCount(*query);
  return request;
}

/// A matching record, pointed at where the query holds it, with the value it sorts by and its place among them.
struct Row {
  const JsonObject* json;
  const Json* key;
  size_t place;
};

/// In the query's order, with ties in the order the records were made, so that the first `needed` are those a full
/// sort would put first: only those are sorted, as a page of a long table needs no more.
void SortRows(std::vector<Row>& rows, const QueryRequest& query, size_t needed) {
  for (Row& row : rows) {
    row.key = Find(*row.json, query.order_by);
  }
  const auto before = [&](const Row& a, const Row& b) {
    int order = CompareFieldValues(a.key, b.key);
    // An absent value sorts last in either direction.
    if (a.key && b.key && query.descending) {
      order = -order;
    }
    return order != 0 ? order < 0 : a.place < b.place;
  };
  std::partial_sort(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(needed), rows.end(), before);
}

/// The records that a query matched, in the order they were made: how many, and the `i`th of them.
struct Matched {
  size_t count = 0;
  std::function<const JsonObject&(size_t)> at;
};

Matched MatchedOf(const std::vector<const JsonObject*>& records) {
  return {.count = records.size(), .at = [&records](size_t i) -> const JsonObject& { return *records[i]; }};
}

void TakeIfMatching(const Json& clause, const JsonObject& json, std::vector<const JsonObject*>& matched) {
  if (MatchesClause(clause, json)) {
    matched.push_back(&json);
  }
}

/// Of a team table that the caller reads whole: its snapshot keeps the clause's matches from one query to the next.
/// They hold what they point into.
Matched SnapshotMatches(TeamSnapshots& snapshots, const std::string& table, const Json& clause) {
  std::shared_ptr<const TeamSnapshots::Matches> matches = snapshots.MatchesOf(
      table, WriteJson(clause), [&clause](const JsonObject& json) { return MatchesClause(clause, json); });
  const size_t count = matches->at.size();
  return {.count = count, .at = [matches = std::move(matches)](size_t i) -> const JsonObject& {
            return (*matches->table)[matches->at[i]]->json;
          }};
}

/// The query's page of its matches, in its order: `first` to `end` of them.
std::vector<const JsonObject*> PageOf(const QueryRequest& query, const Matched& matched, size_t first, size_t end) {
  std::vector<const JsonObject*> page;
  if (query.order_by.empty()) {
    for (size_t i = first; i < end; ++i) {
      page.push_back(&matched.at(i));
    }
    return page;
  }
  std::vector<Row> rows;
  rows.reserve(matched.count);
  for (size_t i = 0; i < matched.count; ++i) {
    rows.push_back({.json = &matched.at(i), .key = nullptr, .place = i});
  }
  SortRows(rows, query, end);
  for (size_t i = first; i < end; ++i) {
    page.push_back(rows[i].json);
  }
  return page;
}

HttpResponse QueryAnswer(const QueryRequest& query, const Matched& matched) {
  if (query.count_into) {
    return JsonAnswer({{"aggregations", JsonObject{{*query.count_into, matched.count}}}});
  }
  const size_t first = std::min(query.skip, matched.count);
  const size_t end = query.limit ? std::min(matched.count, first + *query.limit) : matched.count;
  JsonArray results;
  for (const JsonObject* json : PageOf(query, matched, first, end)) {
    results.push_back(*json);
  }
  JsonObject answer{{"results", std::move(results)}};
  if (end < matched.count) {
    answer["nextPaginationKey"] = fmt::format("{}/{}", *query.limit, end);
  }
  return JsonAnswer(answer);
}

/// A key of a team table that an index finds its records by.
struct IndexedKey {
  const char* table;
  const char* field;
  CloudTables::TeamIndex index;
};

constexpr std::array kIndexedKeys = {
    IndexedKey{team_tables::kMembers, team_tables::kTeamId, CloudTables::TeamIndex::MembersByTeam},
    IndexedKey{team_tables::kMembers, team_tables::kUserId, CloudTables::TeamIndex::MembersByUser},
    IndexedKey{team_tables::kTeamMessages, team_tables::kTeamId, CloudTables::TeamIndex::TeamMessagesByTeam},
    IndexedKey{team_tables::kTeamMessages, team_tables::kUserId, CloudTables::TeamIndex::TeamMessagesByUser},
    IndexedKey{team_tables::kPersonalMessages, team_tables::kFromMessage,
               CloudTables::TeamIndex::PersonalMessagesByAnswered},
    IndexedKey{team_tables::kPersonalMessages, team_tables::kAddressee,
               CloudTables::TeamIndex::PersonalMessagesByAddressee},
};

}  // namespace

std::shared_ptr<const TeamSnapshots::Table> CloudService::Call::IndexedTeamRecords(const Bucket& bucket,
                                                                                   const Json& clause) {
  CloudTables& store = *m_service.m_store;
  if (const std::optional<std::vector<std::string>> ids = PinnedTexts(clause, team_tables::kId)) {
    return TeamSnapshots::Parsed(store.RecordsWithIds(bucket.name, *ids));
  }
  for (const IndexedKey& key : kIndexedKeys) {
    const std::optional<std::vector<std::string>> pinned =
        bucket.name == key.table ? PinnedTexts(clause, key.field) : std::nullopt;
    if (pinned && pinned->size() == 1) {
      return TeamSnapshots::Parsed(store.TeamRecords(key.index, pinned->front()));
    }
  }
  if (bucket.name == team_tables::kPersonalMessages) {
    // All that the caller may read of them.
    return TeamSnapshots::Parsed(store.PersonalMessagesOf(m_user_id, CallersLoginName()));
  }
  return nullptr;
}

HttpResponse CloudService::Call::Query(const Bucket& bucket) {
  const QueryRequest query = ReadQuery(m_request.http.body);
  std::vector<const JsonObject*> matched;
  if (!IsTeamTable(bucket)) {
    std::vector<JsonObject> records;
    for (const StoredRecord& record : BucketRecords(bucket)) {
      records.push_back(ParseStoredObject(record.json));
    }
    for (const JsonObject& json : records) {
      TakeIfMatching(query.clause, json, matched);
    }
    return QueryAnswer(query, MatchedOf(matched));
  }
  std::shared_ptr<const TeamSnapshots::Table> records = IndexedTeamRecords(bucket, query.clause);
  if (!records && MayReadWhole(bucket)) {
    return QueryAnswer(query, SnapshotMatches(*m_service.m_team_snapshots, bucket.name, query.clause));
  }
  // What the matches point into: the records as read for the query, which the table's snapshot may share and which
  // may be read again and replaced while this query answers.
  if (!records) {
    records = m_service.m_team_snapshots->Of(bucket.name);
  }
  for (const std::shared_ptr<const TeamSnapshots::Record>& record : *records) {
    if (MayRead(bucket, record->stored, &record->json)) {
      TakeIfMatching(query.clause, record->json, matched);
    }
  }
  return QueryAnswer(query, MatchedOf(matched));
}

}  // namespace lh

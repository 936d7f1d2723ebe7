#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/json_fwd.h"

namespace lh {

/// A caller's mistake in building a clause or a query. What caused it, if anything, is nested in it.
class CloudArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// One condition of a cloud query, as the JSON object that the backend reads. Built only by the static builders; once
/// built it does not change, and may be shared by several queries.
class CloudClause {
 public:
  static CloudClause Equals(const std::string& key, bool value);
  static CloudClause Equals(const std::string& key, double value);
  static CloudClause Equals(const std::string& key, int32_t value);
  static CloudClause Equals(const std::string& key, int64_t value);
  static CloudClause Equals(const std::string& key, DateTime value);
  static CloudClause Equals(const std::string& key, const std::string& value);
  /// A literal would otherwise choose the bool builder. A null text matches JSON null.
  static CloudClause Equals(const std::string& key, const char* value);

  static CloudClause NotEquals(const std::string& key, bool value);
  static CloudClause NotEquals(const std::string& key, double value);
  static CloudClause NotEquals(const std::string& key, int32_t value);
  static CloudClause NotEquals(const std::string& key, int64_t value);
  static CloudClause NotEquals(const std::string& key, const std::string& value);
  /// A null text throws "value is null".
  static CloudClause NotEquals(const std::string& key, const char* value);

  static CloudClause GreaterThan(const std::string& key, double value);
  static CloudClause GreaterThan(const std::string& key, int32_t value);
  static CloudClause GreaterThan(const std::string& key, int64_t value);
  static CloudClause GreaterThan(const std::string& key, const std::string& value);
  static CloudClause GreaterThanOrEqual(const std::string& key, double value);
  static CloudClause GreaterThanOrEqual(const std::string& key, int32_t value);
  static CloudClause GreaterThanOrEqual(const std::string& key, int64_t value);
  static CloudClause GreaterThanOrEqual(const std::string& key, const std::string& value);
  static CloudClause LessThan(const std::string& key, double value);
  static CloudClause LessThan(const std::string& key, int32_t value);
  static CloudClause LessThan(const std::string& key, int64_t value);
  static CloudClause LessThan(const std::string& key, const std::string& value);
  static CloudClause LessThanOrEqual(const std::string& key, double value);
  static CloudClause LessThanOrEqual(const std::string& key, int32_t value);
  static CloudClause LessThanOrEqual(const std::string& key, int64_t value);
  static CloudClause LessThanOrEqual(const std::string& key, const std::string& value);

  /// An empty list throws "value is null".
  static CloudClause InWithDoubleValue(const std::string& key, const std::vector<double>& values);
  static CloudClause InWithIntValue(const std::string& key, const std::vector<int32_t>& values);
  static CloudClause InWithLongValue(const std::string& key, const std::vector<int64_t>& values);
  static CloudClause InWithStringValue(const std::string& key, const std::vector<std::string>& values);
  static CloudClause StartsWith(const std::string& key, const std::string& prefix);

  /// One clause is given back as it is. An empty list throws "No clause found".
  static CloudClause And(const std::vector<CloudClause>& clauses);
  static CloudClause Or(const std::vector<CloudClause>& clauses);

  const Json& ToJson() const;

 private:
  explicit CloudClause(std::shared_ptr<const Json> json) : m_json(std::move(json)) {}

  std::shared_ptr<const Json> m_json;
};

/// A query on a bucket: one clause, or all records; a sort key; a best-effort limit; a pagination key that the caller
/// sets ("L/O" reads as: skip O records).
class CloudQuery {
 public:
  /// What a query's answer may hold when its asker states nothing: a thousand records of a kilobyte.
  static constexpr uint64_t kDefaultMostAnswerBytes = 1 << 20;
  /// The records that an answer to a query without a limit is read up to. The game asks no such query of records that
  /// can be more; a longer answer comes only from something other than the backend.
  static constexpr int32_t kMostRecordsUnlimited = 1000;

  /// All records.
  CloudQuery();
  explicit CloudQuery(const CloudClause& clause);

  /// A query holds one sort key: a second throws. An empty key throws "Empty key is not acceptable.".
  CloudQuery& SortByAsc(const std::string& key);
  CloudQuery& SortByDesc(const std::string& key);
  /// Below 1 throws. An answer that holds more records than the limit is read no further than it.
  CloudQuery& Limit(int32_t limit);
  /// 0 when the query sets none.
  int32_t BestEffortLimit() const { return m_limit; }
  /// The most bytes of its answer that the asker can use; a longer answer is refused as it comes, unread. It is not
  /// sent. Below 1 throws.
  CloudQuery& ReadAtMost(uint64_t bytes);
  uint64_t MostAnswerBytes() const { return m_mostAnswerBytes; }
  CloudQuery& SetNextPaginationKey(std::string key);
  const std::optional<std::string>& NextPaginationKey() const { return m_nextPaginationKey; }

  /// {"bucketQuery": {"clause", "orderBy", "descending"}, "paginationKey", "bestEffortLimit"}, made afresh.
  Json toJson() const;
  std::string ToString() const;

 private:
  void Sort(const std::string& key, bool descending);

  std::shared_ptr<const Json> m_clause;
  std::optional<std::string> m_orderBy;
  bool m_descending = false;
  int32_t m_limit = 0;
  std::optional<std::string> m_nextPaginationKey;
  uint64_t m_mostAnswerBytes = kDefaultMostAnswerBytes;
};

}  // namespace lh

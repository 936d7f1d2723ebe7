/*
 * Turns typed conditions into the JSON of a cloud query. A clause builder makes a small object
 * with a "type" key and puts it behind a shared const pointer, so copies of a clause share one
 * unchanging JSON. And and Or copy the JSON of their parts into a new clause. A CloudQuery takes
 * one clause, gathers sort key, limit and pagination key through chained setters, and writes them
 * out in toJson. Arguments that a builder or setter refuses throw CloudArgumentError at once,
 * before the query changes.
 */
#include "cloud/rest/cloud_clause.h"

#include "platform/core/json.h"

namespace lh {
namespace {

constexpr std::string_view kValueIsNull = "value is null";

std::shared_ptr<const Json> Share(JsonObject object) {
  return std::make_shared<const Json>(std::move(object));
}

// Being no template, this overload wins over the generic one below, so a DateTime goes out as ISO
// 8601 text.
Json ValueOf(DateTime value) {
  return Json(value.ToIso8601());
}

Json ValueOf(const std::string& value) {
  return Json(value);
}

template <class T>
Json ValueOf(T value) {
  return Json(value);
}

template <class T>
JsonObject EqualObject(const std::string& key, const T& value) {
  return {{"type", "eq"}, {"field", key}, {"value", ValueOf(value)}};
}

/// Either side of a range.
struct RangeSide {
  // The key that holds the bound itself.
  std::string_view limit;
  // The key of the flag that says whether a value equal to the bound matches.
  std::string_view included;
};
constexpr RangeSide kLower{"lowerLimit", "lowerIncluded"};
constexpr RangeSide kUpper{"upperLimit", "upperIncluded"};

template <class T>
JsonObject RangeObject(const std::string& key, RangeSide side, const T& value, bool included) {
  // Writes one side only: GreaterThan("score", 10) gives type "range", field "score", lowerLimit
  // 10, lowerIncluded false. A range closed on both sides takes two clauses joined by And.
  JsonObject clause{{"type", "range"}, {"field", key}};
  clause[side.limit] = ValueOf(value);
  clause[side.included] = included;
  return clause;
}

template <class T>
JsonObject InObject(const std::string& key, const std::vector<T>& values) {
  // Refused here, so that no "in" clause goes out with an empty "values" array. Order and
  // duplicates of a filled list are kept.
  if (values.empty()) {
    throw CloudArgumentError(std::string(kValueIsNull));
  }
  JsonArray array;
  for (const T& value : values) {
    array.push_back(ValueOf(value));
  }
  return {{"type", "in"}, {"field", key}, {"values", std::move(array)}};
}

JsonObject Joined(std::string_view type, const std::vector<CloudClause>& clauses) {
  JsonArray array;
  for (const CloudClause& clause : clauses) {
    // Copies the part's JSON, so the joined clause does not depend on the parts living on.
    array.push_back(clause.ToJson());
  }
  return {{"type", type}, {"clauses", std::move(array)}};
}

}  // namespace

// The builders of one shape differ only by the type of the value.
#define LH_CLOUD_VALUE_BUILDERS(Name, Make)                                         \
  CloudClause CloudClause::Name(const std::string& key, double value) {             \
    return CloudClause(Share(Make));                                                \
  }                                                                                 \
  CloudClause CloudClause::Name(const std::string& key, int32_t value) {            \
    return CloudClause(Share(Make));                                                \
  }                                                                                 \
  CloudClause CloudClause::Name(const std::string& key, int64_t value) {            \
    return CloudClause(Share(Make));                                                \
  }                                                                                 \
  CloudClause CloudClause::Name(const std::string& key, const std::string& value) { \
    return CloudClause(Share(Make));                                                \
  }

// Each line makes four overloads. Make is pasted into every body, so its `key` and `value` are
// that overload's own parameters. NotEquals needs the parentheses round its object: braces do not
// stop the preprocessor from splitting at commas.
LH_CLOUD_VALUE_BUILDERS(Equals, EqualObject(key, value))
LH_CLOUD_VALUE_BUILDERS(GreaterThan, RangeObject(key, kLower, value, false))
LH_CLOUD_VALUE_BUILDERS(GreaterThanOrEqual, RangeObject(key, kLower, value, true))
LH_CLOUD_VALUE_BUILDERS(LessThan, RangeObject(key, kUpper, value, false))
LH_CLOUD_VALUE_BUILDERS(LessThanOrEqual, RangeObject(key, kUpper, value, true))
LH_CLOUD_VALUE_BUILDERS(NotEquals, (JsonObject{{"type", "not"}, {"clause", EqualObject(key, value)}}))
#undef LH_CLOUD_VALUE_BUILDERS

CloudClause CloudClause::Equals(const std::string& key, bool value) {
  return CloudClause(Share(EqualObject(key, value)));
}

CloudClause CloudClause::Equals(const std::string& key, DateTime value) {
  return CloudClause(Share(EqualObject(key, value)));
}

CloudClause CloudClause::Equals(const std::string& key, const char* value) {
  if (!value) {
    // Null has to be handled before the call below, since a std::string cannot be made from a null
    // pointer.
    return CloudClause(Share({{"type", "eq"}, {"field", key}, {"value", nullptr}}));
  }
  // The explicit std::string picks the text overload; passing the pointer on would call this
  // method again without end.
  return Equals(key, std::string(value));
}

CloudClause CloudClause::NotEquals(const std::string& key, bool value) {
  // Inequality has no type of its own: it is an "eq" clause wrapped in a "not".
  return CloudClause(Share({{"type", "not"}, {"clause", EqualObject(key, value)}}));
}

CloudClause CloudClause::NotEquals(const std::string& key, const char* value) {
  if (!value) {
    throw CloudArgumentError(std::string(kValueIsNull));
  }
  return NotEquals(key, std::string(value));
}

CloudClause CloudClause::InWithDoubleValue(const std::string& key, const std::vector<double>& values) {
  return CloudClause(Share(InObject(key, values)));
}

CloudClause CloudClause::InWithIntValue(const std::string& key, const std::vector<int32_t>& values) {
  return CloudClause(Share(InObject(key, values)));
}

CloudClause CloudClause::InWithLongValue(const std::string& key, const std::vector<int64_t>& values) {
  return CloudClause(Share(InObject(key, values)));
}

CloudClause CloudClause::InWithStringValue(const std::string& key, const std::vector<std::string>& values) {
  return CloudClause(Share(InObject(key, values)));
}

CloudClause CloudClause::StartsWith(const std::string& key, const std::string& prefix) {
  return CloudClause(Share({{"type", "prefix"}, {"field", key}, {"prefix", prefix}}));
}

CloudClause CloudClause::And(const std::vector<CloudClause>& clauses) {
  if (clauses.empty()) {
    throw CloudArgumentError("No clause found");
  }
  // Two clauses a and b give type "and" with "clauses" [a, b]; a single one gets no wrapper.
  return clauses.size() == 1 ? clauses.front() : CloudClause(Share(Joined("and", clauses)));
}

CloudClause CloudClause::Or(const std::vector<CloudClause>& clauses) {
  if (clauses.empty()) {
    throw CloudArgumentError("No clause found");
  }
  return clauses.size() == 1 ? clauses.front() : CloudClause(Share(Joined("or", clauses)));
}

const Json& CloudClause::ToJson() const {
  // The reference holds only as long as some clause sharing this JSON is alive.
  return *m_json;
}

CloudQuery::CloudQuery() : m_clause(Share({{"type", "all"}})) {}

// Copies the JSON, so the query may outlive the clause it was made from.
CloudQuery::CloudQuery(const CloudClause& clause) : m_clause(std::make_shared<const Json>(clause.ToJson())) {}

CloudQuery& CloudQuery::SortByAsc(const std::string& key) {
  Sort(key, false);
  return *this;
}

CloudQuery& CloudQuery::SortByDesc(const std::string& key) {
  Sort(key, true);
  return *this;
}

void CloudQuery::Sort(const std::string& key, bool descending) {
  if (key.empty()) {
    throw CloudArgumentError("Empty key is not acceptable.");
  }
  // Refuses a second sort even on the same key. Both checks come before the assignments, so a
  // throw leaves the query as it was.
  if (m_orderBy) {
    throw CloudArgumentError("Invalid arugment.");
  }
  m_orderBy = key;
  m_descending = descending;
}

CloudQuery& CloudQuery::Limit(int32_t limit) {
  // 0 is the stored mark for "no limit", so it cannot be asked for.
  if (limit < 1) {
    throw CloudArgumentError("Expects value higher than 0 for limit");
  }
  m_limit = limit;
  return *this;
}

CloudQuery& CloudQuery::ReadAtMost(uint64_t bytes) {
  if (bytes < 1) {
    throw CloudArgumentError("Expects value higher than 0 for the answer's bytes");
  }
  m_mostAnswerBytes = bytes;
  return *this;
}

CloudQuery& CloudQuery::SetNextPaginationKey(std::string key) {
  // An empty key still counts as set, and toJson then sends it as an empty text.
  m_nextPaginationKey = std::move(key);
  return *this;
}

Json CloudQuery::toJson() const {
  JsonObject bucketQuery{{"clause", *m_clause}};
  // The direction means nothing without a key, so both are sent or neither.
  if (m_orderBy) {
    bucketQuery["orderBy"] = *m_orderBy;
    bucketQuery["descending"] = m_descending;
  }
  JsonObject query{{"bucketQuery", std::move(bucketQuery)}};
  if (m_nextPaginationKey) {
    query["paginationKey"] = *m_nextPaginationKey;
  }
  if (m_limit > 0) {
    query["bestEffortLimit"] = m_limit;
  }
  return query;
}

std::string CloudQuery::ToString() const {
  return WriteJson(toJson());
}

}  // namespace lh

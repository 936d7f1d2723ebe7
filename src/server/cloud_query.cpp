/*
 * Judges records against JSON filter clauses and orders values for sorting. CheckClause must
 * accept a clause first: it walks the whole tree, bounding its size and checking the shape of each
 * part, and MatchesClause and PinnedTexts then rely on that shape. Matching recurses through
 * "and", "or" and "not" down to clauses on one field, where values are compared by kind before
 * content. PinnedTexts only narrows which records need reading; it does not replace matching.
 */
#include "server/cloud_query.h"

#include <fmt/format.h>

#include <span>

#include "platform/core/json.h"

namespace lh {
namespace {

/// In the order they sort.
enum class ValueKind { Null, Boolean, Number, Text, Other };

// Integers and doubles fall into one kind, so 1 and 1.0 can be equal, while lists and objects both
// become Other.
ValueKind KindOf(const Json& value) {
  if (value.is_null()) {
    return ValueKind::Null;
  }
  if (value.is_bool()) {
    return ValueKind::Boolean;
  }
  if (value.is_number()) {
    return ValueKind::Number;
  }
  return value.is_string() ? ValueKind::Text : ValueKind::Other;
}

const Json& Member(const Json& clause, std::string_view key) {
  const Json* member = FindMember(clause, key);
  if (!member) {
    throw QueryError(fmt::format("the clause lacks \"{}\"", key));
  }
  return *member;
}

std::string_view TextMember(const Json& clause, std::string_view key) {
  const Json& member = Member(clause, key);
  if (!member.is_string()) {
    throw QueryError(fmt::format("\"{}\" is not a text", key));
  }
  return member.get_string();
}

const JsonArray& ArrayMember(const Json& clause, std::string_view key) {
  const Json& member = Member(clause, key);
  if (!member.is_array()) {
    throw QueryError(fmt::format("\"{}\" is not a list", key));
  }
  return member.get_array();
}

void CheckValue(const Json& value) {
  if (KindOf(value) == ValueKind::Other) {
    throw QueryError("a clause compares only numbers, texts, booleans and null");
  }
}

// A missing limit passes: a range may be open at either end or both, and with neither it matches
// whatever value the field holds.
void CheckLimit(const Json& clause, std::string_view key) {
  if (const Json* limit = FindMember(clause, key)) {
    const ValueKind kind = KindOf(*limit);
    if (kind != ValueKind::Number && kind != ValueKind::Text) {
      throw QueryError("a range compares only numbers or texts");
    }
  }
}

/// Both must be of one kind.
int CompareSameKind(const Json& a, const Json& b) {
  switch (KindOf(a)) {
    case ValueKind::Boolean:
      return static_cast<int>(a.get_bool()) - static_cast<int>(b.get_bool());
    case ValueKind::Number: {
      // Integers and doubles meet as doubles, so whole numbers beyond 2^53 that differ by little
      // may compare equal.
      const double x = a.to_number<double>();
      const double y = b.to_number<double>();
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    case ValueKind::Text:
      return std::string_view(a.get_string()).compare(std::string_view(b.get_string()));
    default:
      // Null has a single value, and lists and objects are not looked into, so two of them tie
      // when sorted.
      return 0;
  }
}

bool SameKindAndEqual(const Json& a, const Json& b) {
  return KindOf(a) == KindOf(b) && CompareSameKind(a, b) == 0;
}

const Json* Field(const Json& clause, const JsonObject& record) {
  const auto found = record.find(TextMember(clause, "field"));
  return found == record.end() ? nullptr : &found->value();
}

// Keeps the value on the inner side of one limit. The sign turns both ends into the same test:
// with an upper limit of 10, a value of 5 gives -1 * -1 = 1 and passes, while 12 gives 1 * -1 = -1
// and fails.
bool WithinLimit(const Json& clause, const Json& value, std::string_view limit_key, std::string_view included_key,
                 int sign) {
  const Json* limit = FindMember(clause, limit_key);
  if (!limit) {
    return true;
  }
  if (KindOf(*limit) != KindOf(value)) {
    return false;
  }
  const int order = CompareSameKind(value, *limit) * sign;
  return order > 0 || (order == 0 && MemberOr<bool>(clause, included_key, true));
}

bool MatchesRange(const Json& clause, const Json& value) {
  return WithinLimit(clause, value, "lowerLimit", "lowerIncluded", 1) &&
         WithinLimit(clause, value, "upperLimit", "upperIncluded", -1);
}

bool MatchesPrefix(const Json& clause, const Json& value) {
  return value.is_string() && std::string_view(value.get_string()).starts_with(TextMember(clause, "prefix"));
}

bool MatchesAny(const JsonArray& clauses, const JsonObject& record) {
  for (const Json& clause : clauses) {
    if (MatchesClause(clause, record)) {
      return true;
    }
  }
  return false;
}

bool MatchesAll(const JsonArray& clauses, const JsonObject& record) {
  for (const Json& clause : clauses) {
    if (!MatchesClause(clause, record)) {
      return false;
    }
  }
  return true;
}

bool MatchesFieldClause(std::string_view type, const Json& clause, const Json& value) {
  if (type == "eq") {
    return SameKindAndEqual(value, Member(clause, "value"));
  }
  if (type == "range") {
    return MatchesRange(clause, value);
  }
  if (type == "prefix") {
    return MatchesPrefix(clause, value);
  }
  // Only "in" is left here, since CheckClause turned away unknown kinds.
  for (const Json& candidate : ArrayMember(clause, "values")) {
    if (SameKindAndEqual(value, candidate)) {
      return true;
    }
  }
  return false;
}

/// Counts each clause and each value of an "in" clause into `terms`.
void CheckClauseCounting(const Json& clause, size_t& terms);

void CountTerms(size_t& terms, size_t more) {
  terms += more;
  // The total is tested after adding, so exactly kMaxClauseTerms passes. An "in" with 3 values
  // costs 4 terms: one for the clause and one for each value.
  if (terms > kMaxClauseTerms) {
    throw QueryError(fmt::format("a query holds at most {} terms", kMaxClauseTerms));
  }
}

void CheckInValues(const Json& clause, size_t& terms) {
  const JsonArray& values = ArrayMember(clause, "values");
  if (values.size() > kMaxInValues) {
    throw QueryError(fmt::format("an \"in\" clause holds at most {} values", kMaxInValues));
  }
  CountTerms(terms, values.size());
  for (const Json& value : values) {
    CheckValue(value);
  }
}

void CheckClauseCounting(const Json& clause, size_t& terms) {
  if (!clause.is_object()) {
    throw QueryError("a clause is an object");
  }
  // Counting before descending stops the walk through nested clauses as soon as the budget is
  // spent.
  CountTerms(terms, 1);
  const std::string_view type = TextMember(clause, "type");
  if (type == "all") {
    return;
  }
  if (type == "not") {
    CheckClauseCounting(Member(clause, "clause"), terms);
    return;
  }
  if (type == "and" || type == "or") {
    for (const Json& inner : ArrayMember(clause, "clauses")) {
      CheckClauseCounting(inner, terms);
    }
    return;
  }
  // Called for its throw alone: the kinds below need a field name.
  TextMember(clause, "field");
  if (type == "eq") {
    CheckValue(Member(clause, "value"));
  } else if (type == "in") {
    CheckInValues(clause, terms);
  } else if (type == "range") {
    CheckLimit(clause, "lowerLimit");
    CheckLimit(clause, "upperLimit");
  } else if (type == "prefix") {
    TextMember(clause, "prefix");
  } else {
    throw QueryError("an unknown kind of clause");
  }
}

}  // namespace

void CheckClause(const Json& clause) {
  size_t terms = 0;
  CheckClauseCounting(clause, terms);
}

bool MatchesClause(const Json& clause, const JsonObject& record) {
  const std::string_view type = TextMember(clause, "type");
  if (type == "all") {
    return true;
  }
  if (type == "not") {
    return !MatchesClause(Member(clause, "clause"), record);
  }
  if (type == "and") {
    return MatchesAll(ArrayMember(clause, "clauses"), record);
  }
  if (type == "or") {
    return MatchesAny(ArrayMember(clause, "clauses"), record);
  }
  const Json* value = Field(clause, record);
  // A record without the field fails even an "eq" with null, so a "not" around that clause matches
  // it.
  return value && MatchesFieldClause(type, clause, *value);
}

std::optional<std::vector<std::string>> PinnedTexts(const Json& clause, std::string_view field) {
  const std::string_view type = TextMember(clause, "type");
  if (type == "and") {
    // All clauses of an "and" must hold, so the first that pins the field is enough; later ones
    // could only narrow the texts, and the full match still has to be run.
    for (const Json& inner : ArrayMember(clause, "clauses")) {
      if (std::optional<std::vector<std::string>> pinned = PinnedTexts(inner, field)) {
        return pinned;
      }
    }
    return std::nullopt;
  }
  // The type is tested first because "all", "not" and "or" need no field, and asking them for one
  // would throw.
  if ((type != "eq" && type != "in") || TextMember(clause, "field") != field) {
    return std::nullopt;
  }
  // A value of another kind matches only a record that holds that kind, which no lookup of a text finds.
  const auto texts = [](std::span<const Json> values) -> std::optional<std::vector<std::string>> {
    std::vector<std::string> pinned;
    for (const Json& value : values) {
      if (!value.is_string()) {
        return std::nullopt;
      }
      pinned.emplace_back(value.get_string());
    }
    // An empty "in" returns an empty list, meaning that no record can match, unlike nullopt, which
    // rules no record out.
    return pinned;
  };
  if (type == "eq") {
    return texts(std::span(&Member(clause, "value"), 1));
  }
  const JsonArray& values = ArrayMember(clause, "values");
  return texts(std::span(values.data(), values.size()));
}

int CompareFieldValues(const Json* a, const Json* b) {
  if (!a || !b) {
    // With only a absent this is 1 - 0 = 1, so a sorts last; two absent values give 0.
    return static_cast<int>(a == nullptr) - static_cast<int>(b == nullptr);
  }
  const ValueKind kind_a = KindOf(*a);
  const ValueKind kind_b = KindOf(*b);
  if (kind_a != kind_b) {
    return static_cast<int>(kind_a) - static_cast<int>(kind_b);
  }
  return CompareSameKind(*a, *b);
}

}  // namespace lh

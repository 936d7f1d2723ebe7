#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json_fwd.h"

namespace lh {

/// A clause or query that the backend cannot read: answered 400.
struct QueryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The values of one "in" clause, far more than a game lists.
constexpr size_t kMaxInValues = 100;
/// The terms of a query's clause: each clause at any depth and each value of an "in" clause counts one. A query reads
/// each record against them, so that a record costs at most so many comparisons.
constexpr size_t kMaxClauseTerms = 200;

/// Throws `QueryError` unless the clause is one of the known kinds, well formed all the way down, and within the
/// bounds above.
void CheckClause(const Json& clause);

/// Whether the record matches a clause that `CheckClause` accepted. A value matches only values of its own JSON kind.
bool MatchesClause(const Json& clause, const JsonObject& record);

/// The texts that a record's `field` must hold one of for the record to match a clause that `CheckClause` accepted:
/// those of an "eq" or an "in" of texts alone on the field, alone or among the clauses of an "and". None when the
/// clause may match a record whatever the field holds, so that every record must be read against it.
std::optional<std::vector<std::string>> PinnedTexts(const Json& clause, std::string_view field);

/// Below, equal to or above 0 as `a` sorts before, with or after `b`, by kind and then by value. Absent sorts last.
int CompareFieldValues(const Json* a, const Json* b);

}  // namespace lh

#pragma once

#include <stdexcept>

#include "platform/core/json_fwd.h"

namespace lh {

/// A clause or query that the backend cannot read: answered 400.
struct QueryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Throws `QueryError` unless the clause is one of the known kinds, well formed all the way down.
void CheckClause(const Json& clause);

/// Whether the record matches a clause that `CheckClause` accepted. A value matches only values of its own JSON kind.
bool MatchesClause(const Json& clause, const JsonObject& record);

/// Below, equal to or above 0 as `a` sorts before, with or after `b`, by kind and then by value. Absent sorts last.
int CompareFieldValues(const Json* a, const Json* b);

}  // namespace lh

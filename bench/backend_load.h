#pragma once

#include "figures.h"

namespace lh::bench {

/// Players reading their accounts from the cloud backend over the loopback, several at once, first alone and then
/// beside a flood of wrong passwords: "quiet" and "flooded" are reads a second.
Figures BackendReadsUnderAFlood();

/// One player's queries of a team table, each of which first runs the due actions of the world's stand-ins, and the
/// same number of queries of the player's own records: "team" and "own" are seconds for all of them.
Figures TeamQueriesBesideTheWorld();

}  // namespace lh::bench

#pragma once

#include "figures.h"

namespace lh::bench {

/// Players reading their accounts from the cloud backend over the loopback, several at once, first alone and then
/// beside a flood of wrong passwords: "quiet" and "flooded" are reads a second.
Figures BackendReadsUnderAFlood();

/// One player's queries of a team table beside the world's teams and stand-ins, and the same number of queries of the
/// player's own records: "team" and "own" are seconds for all of them.
Figures TeamQueriesBesideTheWorld();

/// Another player's reads of its account, alone and beside clients of another address that register accounts as fast
/// as the answers come: "alone" and "flooded" are reads a second.
Figures UsersMeBesideARegistrationFlood();

/// 8 clients reading one world team's members, and the same clients reading their account: "team" and "users" are
/// reads a second.
Figures TeamReadsAgainstUsersMe();

/// A player's query of its own share records beside 200 MiB of another account's, and the same player's reads of its
/// account: "share" and "users" are reads a second.
Figures ShareReadsBesideOthersRecords();

/// A player's join of an open team and its leave from another address, as fast as the answers come, alone and beside
/// the team's leader, who has sent bans of one player from 8 clients as fast as the answers come for 10 s: "alone"
/// and "beside" are joins and leaves a second.
Figures JoinBesideABanFlood();

/// A player's query of the joinable teams from another address, on a backend that holds 80 teams led by one account,
/// with nothing due ("alone"), and served again a day later, when their stand-ins' joins and leaves have all come due
/// and the rounds work them off ("beside"): the p50 of 30 queries in seconds. When the rounds have done nothing by the
/// end of those queries, the backend is served again and they are timed anew; a measurement that ends with the rounds
/// done, or with nothing done, measured nothing beside them and throws.
Figures TeamQueryAfterDowntime();

/// A player's life given to a team mate's request, and a join of a closed team by an agreed request with its leave,
/// from another address, each timed alone and beside 9,000 bans of the asker and 9,000 chat lines in the closed team,
/// as 600 accounts post them in a minute: "gift_alone", "gift_beside", "join_alone" and "join_beside" are each
/// write's p50 in seconds.
Figures TeamWritesBesideAFlood();

}  // namespace lh::bench

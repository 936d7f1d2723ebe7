#pragma once

#include "figures.h"

namespace lh::bench {

/// One player's reads of its account (GET users/me, each on a new connection from 127.0.0.2) on the backend as
/// `lumenhall-server` serves it, first alone and then while one client attacks from 127.0.0.1: "alone" and "beside"
/// are the reads' p50 in seconds.

/// Beside 600 slow clients, each sending a header line every 2 s and connecting again once it is hung up on.
Figures UsersMeBesideSlowClients();
/// Beside clients that send heads of 10,000 short fields of their own names, one after another, as fast as they can.
Figures UsersMeBesideAHeaderFlood();
/// Beside 16 clients that send a 7 MiB body as a change of their account, again and again.
Figures UsersMeBesideLargeBodies();
/// The player's query of the joinable teams beside 2 clients of one account that make teams as fast as the answers
/// come.
Figures TeamReadsBesideATeamFlood();

}  // namespace lh::bench

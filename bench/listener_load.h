#pragma once

#include "figures.h"

namespace lh::bench {

/// One player's requests (GET users/me unless said otherwise, each on a new connection from 127.0.0.2) on the backend
/// as `lumenhall-server` serves it, first alone and then while one client attacks from 127.0.0.1: "alone" and
/// "beside" are the requests' p50 in seconds.

/// Beside 600 slow clients, each sending a header line every 2 s and connecting again once it is hung up on.
Figures UsersMeBesideSlowClients();
/// Beside clients that send heads of 10,000 short fields of their own names, one after another, as fast as they can.
Figures UsersMeBesideAHeaderFlood();
/// Beside 16 clients that send a 7 MiB body as a change of their account, again and again.
Figures UsersMeBesideLargeBodies();
/// The player's query of the joinable teams beside 2 clients of one account that make teams as fast as the answers
/// come.
Figures TeamReadsBesideATeamFlood();
/// Beside 32 clients that query the attacker's own 1,000 share records with an "in" clause of 45,000 values.
Figures UsersMeBesideHugeInClauses();
/// The player's password login, beside 128 clients that log in to the attacker's own account with its right password.
Figures LoginBesideRightLogins();
/// The player's upload of a 300 KB picture, beside 24 clients that announce 8 MiB bodies and send a byte a second,
/// each opened again when it is hung up on.
Figures UploadBesideSlowBodies();

/// Beside 128 clients without credentials that each ask for the 14.5 MB content file and read nothing of it.
Figures UsersMeBesideReadersOfNothing();

/// The player's users/me every 50 ms, beside that many connections of one address that each ask for users/me again
/// as soon as the answer comes, kept open and opened again once hung up on.
Figures UsersMeBesideConnectionsOfOneAddress(int connections);

/// The player's save of a 2 KB change of its account every 50 ms (a game saves far less often), beside 8 connections
/// of one address that each save a 200 KB change of their account again as soon as the answer comes, whatever it is.
Figures SaveBesideLargeSaves();
/// The same saves, beside 16 addresses of 8 such connections each, which save 2 KB changes of their own accounts.
Figures SaveBesideSmallSavesOfManyAddresses();

/// The player's read of its account and its save of a 2 KB change, each every 50 ms, beside one address that uses every
/// kind of route at a pace within all of its limits (some 520 requests and 6 MB a second, every answer 2xx): reads of
/// its account, saves, queries of its 12 MB of records (some 3 MB an answer) and of the teams, records made, changed,
/// read and deleted, pictures stored under three accounts, and logins: "read_alone", "read_beside", "save_alone" and
/// "save_beside" are the p50 in seconds.
Figures ReadAndSaveBesideOneAddressWithinItsLimits();

/// Reads of users/me a second from 8 connections that each ask again as soon as the answer comes, on the backend
/// and on a bare HTTP server that answers the same body, a second each in turns, with the address's rate lifted:
/// "ours_over_bare", the middle of the rounds' ratios.
Figures UsersMeAgainstABareServer();

}  // namespace lh::bench

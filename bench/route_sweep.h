#pragma once

#include <string>
#include <vector>

#include "figures.h"
#include "platform/net/http_message.h"

namespace lh::bench {

/// One route of the backend's table as the sweep sends it: its method and path, with the bucket that it names when
/// its path names one.
struct SweptRoute {
  std::string label;
  HttpMethod method;
  std::string path;
  std::string bucket;
};

/// Every route that the backend answers, taken from its table of routes: a route that names a bucket once for each of
/// the game's application buckets (or for one of an account's own, under "users/me/"), so that a new route is swept
/// without being named here.
std::vector<SweptRoute> SweptRoutes();

/// Fills the database that every sweep starts from, beside this program's parent, as a live game's tables are at
/// their size: accounts for the flooders, and then the large tables' teams, members, their accounts and messages,
/// half of which address the first flooder. The player is the last member of the first team.
Figures FillTheSweptDatabase();
/// Removes that database; called by the parent once the sweep is done.
void RemoveTheSweptDatabase();

/// The player's read of its account, save of it, password login and query of its team's members from 127.0.0.2, in 12
/// rounds of each, 20 ms apart, alone and then beside one address (127.0.0.3) that sends the route numbered `index` of
/// `SweptRoutes` as fast as its limits allow, on 16 connections, each with an account of its own: "read", "save",
/// "login" and "team" are each request's p50 alone over its p50 beside, "answers" the flood's answers a second and
/// "succeeded" the share of them that were 2xx.
Figures SweepRoute(size_t index);

/// On the same database, beside 16 addresses of 4 connections each saving small changes of their accounts as fast as
/// the answers come: the player's two reads sent at once, each on a connection of its own ("two_reads"), and a read
/// and a save sent at once ("read_and_save"), each the p50 of the later answer alone over the same beside: 20 pairs,
/// or as many as 5 s take when a pair waits for the others' writes.
Figures TwoRequestsAtOnceBesideSaves();

/// On the same database, beside 64 addresses of one connection each saving small changes of their accounts as fast as
/// the answers come ("saves_a_second" of them): the player's read ("read") every 50 ms, and its save ("save") as often
/// as its address's share of the writer's turns allows, once in 1.5 rounds of the 65 addresses' turns ("save_pace",
/// in seconds) or every 50 ms if that is less, each its p50 alone, every 50 ms, over its p50 beside: 30 of each, or as
/// many as 5 s take.
Figures ReadAndSaveBesideManyAddresses();

}  // namespace lh::bench

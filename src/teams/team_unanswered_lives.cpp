/*
 * Keeps three ledgers of team work still owed, so that it outlasts the running game. The stored
 * lists are the only state: a change loads a whole list, edits it and stores it whole again, while
 * the help count is simply overwritten. Entries are matched by the id of the request or gift they
 * concern.
 */
#include "teams/team_unanswered_lives.h"

#include <algorithm>

#include "cloud/stored_list.h"

namespace lh {

void TeamUnansweredLives::Add(const std::string& request, const std::string& addressee) {
  std::vector<Entry> entries = All();
  // Dropping the older entry first keeps one per request; a request added again moves to the end
  // with its new addressee.
  std::erase_if(entries, [&](const Entry& entry) { return entry.Request == request; });
  entries.push_back({.Request = request, .Addressee = addressee});
  StoreList(kStoreKey, entries);
}

bool TeamUnansweredLives::Remove(const std::string& request) {
  std::vector<Entry> entries = All();
  if (std::erase_if(entries, [&](const Entry& entry) { return entry.Request == request; }) == 0) {
    return false;
  }
  // The shortened list is stored before true is returned, so a second call for the same request
  // finds nothing and gets false.
  StoreList(kStoreKey, entries);
  return true;
}

std::vector<TeamUnansweredLives::Entry> TeamUnansweredLives::All() {
  return LoadStoredList<Entry>(kStoreKey, "team lives given and not settled");
}

void TeamUncountedLives::AddRequest(const std::string& request) {
  std::vector<std::string> requests = Requests();
  // A request already listed keeps its place, and nothing is stored.
  if (std::find(requests.begin(), requests.end(), request) == requests.end()) {
    requests.push_back(request);
    StoreList(kRequestsKey, requests);
  }
}

void TeamUncountedLives::RemoveRequest(const std::string& request) {
  std::vector<std::string> requests = Requests();
  if (std::erase(requests, request) > 0) {
    StoreList(kRequestsKey, requests);
  }
}

std::vector<std::string> TeamUncountedLives::Requests() {
  return LoadStoredList<std::string>(kRequestsKey, "lives requests whose count is owed");
}

std::optional<int32_t> TeamUncountedLives::HelpsOwed(int64_t week, const std::string& membership) {
  const std::vector<Helps> owed = LoadStoredList<Helps>(kHelpsKey, "helps whose count is owed");
  // Only the front entry counts, as OweHelps stores exactly one. With 5 owed to membership "a",
  // asking for "b" in the same week gives none; the entry itself stays stored until it is
  // overwritten.
  if (owed.empty() || owed.front().Week != week || owed.front().Membership != membership) {
    return std::nullopt;
  }
  return owed.front().Count;
}

void TeamUncountedLives::OweHelps(int64_t week, const std::string& membership, int32_t count) {
  StoreList(kHelpsKey, std::vector<Helps>{{.Week = week, .Membership = membership, .Count = count}});
}

void TeamUncountedLives::ForgetHelps() {
  StoreList(kHelpsKey, std::vector<Helps>());
}

void TeamUnwrittenClaims::Add(const Entry& claim) {
  std::vector<Entry> entries = All();
  // A later claim of the same gift replaces the earlier one whole, buyer and team included.
  std::erase_if(entries, [&](const Entry& entry) { return entry.Gift == claim.Gift; });
  entries.push_back(claim);
  StoreList(kStoreKey, entries);
}

void TeamUnwrittenClaims::Remove(const std::string& gift) {
  std::vector<Entry> entries = All();
  if (std::erase_if(entries, [&](const Entry& entry) { return entry.Gift == gift; }) > 0) {
    StoreList(kStoreKey, entries);
  }
}

std::vector<TeamUnwrittenClaims::Entry> TeamUnwrittenClaims::All() {
  return LoadStoredList<Entry>(kStoreKey, "gift claims whose write is owed");
}

}  // namespace lh

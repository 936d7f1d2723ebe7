#include "teams/team_unanswered_lives.h"

#include <algorithm>

#include "cloud/stored_list.h"

namespace lh {

void TeamUnansweredLives::Add(const std::string& request, const std::string& addressee) {
  std::vector<Entry> entries = All();
  std::erase_if(entries, [&](const Entry& entry) { return entry.Request == request; });
  entries.push_back({.Request = request, .Addressee = addressee});
  StoreList(kStoreKey, entries);
}

bool TeamUnansweredLives::Remove(const std::string& request) {
  std::vector<Entry> entries = All();
  if (std::erase_if(entries, [&](const Entry& entry) { return entry.Request == request; }) == 0) {
    return false;
  }
  StoreList(kStoreKey, entries);
  return true;
}

std::vector<TeamUnansweredLives::Entry> TeamUnansweredLives::All() {
  return LoadStoredList<Entry>(kStoreKey, "team lives given and not settled");
}

}  // namespace lh

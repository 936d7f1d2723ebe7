/*
 * Keeps the unpaid codes of all accounts in one list under a single key of the store. Each call
 * loads that list afresh and works on its copy; a change is stored as a whole list again, so
 * nothing is held in memory between calls.
 */
#include "cloud/unpaid_codes.h"

#include <algorithm>
#include <string_view>

#include "cloud/stored_list.h"

namespace lh {
namespace {

constexpr std::string_view kStoreKey = "RewardCodesUnpaid";

bool IsOf(const UnpaidCodes::Entry& entry, const std::string& user, const std::string& code) {
  return entry.User == user && entry.Code == code;
}

}  // namespace

void UnpaidCodes::Add(const std::string& user, const std::string& code, const CloudReward& reward) {
  std::vector<Entry> entries = Load();
  // Adding a pair of user and code again replaces its entry: the old one goes, and the new reward
  // stands last.
  std::erase_if(entries, [&](const Entry& entry) { return IsOf(entry, user, code); });
  entries.push_back({.User = user, .Code = code, .Reward = reward});
  Store(entries);
}

void UnpaidCodes::Remove(const std::string& user, const std::string& code) {
  std::vector<Entry> entries = Load();
  // A pair that is not in the list changes nothing, so the store is not written.
  if (std::erase_if(entries, [&](const Entry& entry) { return IsOf(entry, user, code); }) > 0) {
    Store(entries);
  }
}

std::vector<UnpaidCodes::Entry> UnpaidCodes::Of(const std::string& user) {
  std::vector<Entry> entries = Load();
  std::erase_if(entries, [&](const Entry& entry) { return entry.User != user; });
  return entries;
}

std::vector<UnpaidCodes::Entry> UnpaidCodes::Load() {
  return LoadStoredList<Entry>(kStoreKey, "reward codes not paid yet");
}

void UnpaidCodes::Store(const std::vector<Entry>& entries) {
  StoreList(kStoreKey, entries);
}

}  // namespace lh

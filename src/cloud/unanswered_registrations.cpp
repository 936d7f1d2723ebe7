#include "cloud/unanswered_registrations.h"

#include <algorithm>
#include <string_view>

#include "cloud/stored_list.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr std::string_view kStoreKey = "RegistrationsUnanswered";

}  // namespace

void UnansweredRegistrations::Add(const Entry& entry) {
  std::vector<Entry> entries = All();
  entries.push_back(entry);
  Store(entries);
}

void UnansweredRegistrations::Forget(const std::string& mark) {
  std::vector<Entry> entries = All();
  if (std::erase_if(entries, [&](const Entry& entry) { return entry.Mark == mark; }) > 0) {
    Store(entries);
  }
}

void UnansweredRegistrations::Settle(const std::string& account, const std::string& mark) {
  std::vector<Entry> entries = All();
  const auto isOfAccount = [&](const Entry& entry) { return entry.Account == account; };
  const auto made = std::ranges::find_if(
      entries, [&](const Entry& entry) { return isOfAccount(entry) && !mark.empty() && entry.Mark == mark; });
  if (made != entries.end()) {
    for (const auto& [key, change] : made->Changes) {
      DB::TakeCoreResourceChange(key, change);
    }
  }
  if (std::erase_if(entries, isOfAccount) > 0) {
    Store(entries);
  }
}

void UnansweredRegistrations::ForgetAll() {
  DB::DeleteKey(kStoreKey);
}

std::vector<UnansweredRegistrations::Entry> UnansweredRegistrations::All() {
  return LoadStoredList<Entry>(kStoreKey, "registrations not answered yet");
}

void UnansweredRegistrations::Store(const std::vector<Entry>& entries) {
  StoreList(kStoreKey, entries);
}

}  // namespace lh

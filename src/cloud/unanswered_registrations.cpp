/*
 * Keeps the registrations whose outcome is still open as one stored list, and settles them once a
 * mark or a cloud record shows which of them made the account. No copy is held in memory: each
 * operation loads the list afresh, and a change writes the whole list back. Settling goes by
 * account: at most one entry counts as the maker and has its changes taken, then all entries of
 * that account are dropped.
 */
#include "cloud/unanswered_registrations.h"

#include <algorithm>
#include <string_view>

#include "cloud/cloud_user.h"
#include "cloud/stored_list.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr std::string_view kStoreKey = "RegistrationsUnanswered";

bool HoldsItsBalances(const CloudUser& record, const UnansweredRegistrations::Entry& entry) {
  const auto isHeld = [&](const auto& balance) {
    const auto& [key, text] = balance;
    return record.Has(key) && record.GetString(key) == text;
  };
  // An entry without balances proves nothing, yet `all_of` over an empty list is true, so
  // emptiness is ruled out first.
  return !entry.Balances.empty() && std::ranges::all_of(entry.Balances, isHeld);
}

}  // namespace

void UnansweredRegistrations::Add(const Entry& entry) {
  std::vector<Entry> entries = All();
  entries.push_back(entry);
  Store(entries);
}

// Drops the entry without taking its changes, unlike `Settle`, and writes only if something was
// removed.
void UnansweredRegistrations::Forget(const std::string& mark) {
  std::vector<Entry> entries = All();
  if (std::erase_if(entries, [&](const Entry& entry) { return entry.Mark == mark; }) > 0) {
    Store(entries);
  }
}

void UnansweredRegistrations::Settle(const std::string& account, const std::string& mark) {
  // An empty mark matches no entry, not even one whose own mark is empty; the account's entries
  // are dropped all the same, with no change taken.
  SettleMadeBy(account, [&](const Entry& entry) { return !mark.empty() && entry.Mark == mark; });
}

void UnansweredRegistrations::Settle(const std::string& account, const CloudUser& record) {
  if (MadeRecord(account, record)) {
    Settle(account, record.GetString(kMarkKey));
    return;
  }
  // The mark is lost, or not one of this device's: only a record that holds the very balances that a registration
  // registered shows which one made it. Without such a one no change is proven taken, and every one stays unspent.
  SettleMadeBy(account, [&](const Entry& entry) { return HoldsItsBalances(record, entry); });
}

void UnansweredRegistrations::SettleMadeBy(const std::string& account,
                                           const std::function<bool(const Entry&)>& madeIt) {
  // With entries A and B for one account and B the maker, B's changes are taken, A's are not, and
  // both entries go. Entries of other accounts stay.
  std::vector<Entry> entries = All();
  const auto isOfAccount = [&](const Entry& entry) { return entry.Account == account; };
  const auto made =
      std::ranges::find_if(entries, [&](const Entry& entry) { return isOfAccount(entry) && madeIt(entry); });
  // The changes are read through an iterator into `entries`, so this has to come before the
  // erasing below, which moves elements and would leave `made` pointing at the wrong one.
  if (made != entries.end()) {
    for (const auto& [key, change] : made->Changes) {
      DB::TakeCoreResourceChange(key, change);
    }
  }
  if (std::erase_if(entries, isOfAccount) > 0) {
    Store(entries);
  }
}

bool UnansweredRegistrations::AnyOf(const std::string& account) {
  return std::ranges::any_of(All(), [&](const Entry& entry) { return entry.Account == account; });
}

// Both account and mark must match, so a mark left by a registration for another account does not
// count.
bool UnansweredRegistrations::MadeRecord(const std::string& account, const CloudUser& record) {
  const std::string mark = record.GetString(kMarkKey);
  return !mark.empty() &&
         std::ranges::any_of(All(), [&](const Entry& entry) { return entry.Account == account && entry.Mark == mark; });
}

void UnansweredRegistrations::ForgetAll() {
  DB::DeleteKey(kStoreKey);
}

std::vector<UnansweredRegistrations::Entry> UnansweredRegistrations::All() {
  return LoadStoredList<Entry>(kStoreKey, "registrations not answered yet");
}

// Storing an empty list deletes the key, so once the last entry is settled the store looks as it
// does after `ForgetAll`.
void UnansweredRegistrations::Store(const std::vector<Entry>& entries) {
  StoreList(kStoreKey, entries);
}

}  // namespace lh

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

class CloudUser;

/// The registrations of an account whose answer never said whether they made it, each with the mark that it wrote into
/// the record it would make, the balances it registered and the balance changes that it carried. Only the registration
/// that made the account has given the cloud those changes: the first login reads the mark in the account's record and
/// spends that one's alone, so that a registration sent again, and refused as the account stood by then, spends
/// nothing. A record without a mark of this device's, as an answer that lost it shows, was made by the registration
/// whose balances it holds, if any; with none, no change is proven taken, and none is spent. Kept in the key-value
/// store, so that a registration whose game was killed meanwhile is settled at the next start.
class UnansweredRegistrations {
 public:
  /// The key of the account's record that holds the mark of the registration that made it.
  static constexpr const char* kMarkKey = "RegistrationMark";

  struct Entry {
    /// The login name registered.
    std::string Account;
    std::string Mark;
    /// The balance changes carried, by key.
    std::map<std::string, int> Changes;
    /// The balances registered, by key, in their text form. None in a list stored before they were kept.
    std::map<std::string, std::string> Balances;

    LH_JSON_FIELDS(Account, Mark, Changes, Balances);
  };

  /// Before the registration is sent.
  static void Add(const Entry& entry);
  /// The registration was answered as having made nothing: a refusal, or a name that was taken.
  static void Forget(const std::string& mark);
  /// The registration with this mark made the account: spends its changes, and forgets every registration of the
  /// account.
  static void Settle(const std::string& account, const std::string& mark);
  /// As read at a login: spends the changes of the registration that the account's record shows made it, if any, and
  /// forgets every registration of the account.
  static void Settle(const std::string& account, const CloudUser& record);
  /// A merge has spent every change: no registration has any left.
  static void ForgetAll();

  /// A registration of the account waits for its settling: one may have made the account anew.
  static bool AnyOf(const std::string& account);
  /// The record holds the mark of one of the account's registrations: one of them made it.
  static bool MadeRecord(const std::string& account, const CloudUser& record);

  /// In the order they were sent.
  static std::vector<Entry> All();

 private:
  static void Store(const std::vector<Entry>& entries);
  /// Spends the changes of the first registration of the account that `madeIt` picks, if any, and forgets every
  /// registration of the account.
  static void SettleMadeBy(const std::string& account, const std::function<bool(const Entry&)>& madeIt);
};

}  // namespace lh

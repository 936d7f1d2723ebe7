#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// The registrations of an account whose answer never said whether they made it, each with the mark that it wrote into
/// the record it would make and the balance changes that it carried. Only the registration that made the account has
/// given the cloud those changes: the first login reads the mark in the account's record and spends that one's alone,
/// so that a registration sent again, and refused as the account stood by then, spends nothing. Kept in the key-value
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

    LH_JSON_FIELDS(Account, Mark, Changes);
  };

  /// Before the registration is sent.
  static void Add(const Entry& entry);
  /// The registration was answered as having made nothing: a refusal, or a name that was taken.
  static void Forget(const std::string& mark);
  /// The account's record holds this mark (empty: none of this device's): spends the changes of the registration
  /// that wrote it, and forgets every registration of the account.
  static void Settle(const std::string& account, const std::string& mark);
  /// A merge has spent every change: no registration has any left.
  static void ForgetAll();

  /// In the order they were sent.
  static std::vector<Entry> All();

 private:
  static void Store(const std::vector<Entry>& entries);
};

}  // namespace lh

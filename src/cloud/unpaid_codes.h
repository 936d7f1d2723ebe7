#pragma once

#include <string>
#include <vector>

#include "cloud/cloud_reward.h"
#include "platform/core/json_record.h"

namespace lh {

/// The reward codes whose use this device has asked the cloud to record and has not paid yet, by account. A code goes
/// in before its use record is sent, and out in the frame that pays it, so that a use whose answer is lost is paid
/// once it is known to be stored, and never twice. Kept in the key-value store.
class UnpaidCodes {
 public:
  struct Entry {
    /// The account's user id.
    std::string User;
    std::string Code;
    CloudReward Reward;

    LH_JSON_FIELDS(User, Code, Reward);
  };

  static void Add(const std::string& user, const std::string& code, const CloudReward& reward);
  static void Remove(const std::string& user, const std::string& code);
  /// The account's, in the order they were added.
  static std::vector<Entry> Of(const std::string& user);

 private:
  static std::vector<Entry> Load();
  static void Store(const std::vector<Entry>& entries);
};

}  // namespace lh

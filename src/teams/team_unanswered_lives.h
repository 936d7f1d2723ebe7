#pragma once

#include <string>
#include <vector>

#include "platform/core/json_record.h"

namespace lh {

/// The lives this device has given and not settled: each goes in before its save is sent, and out in the frame that
/// settles it, paid once the backend is seen to hold the life, forgotten once it is seen not to. A give whose answer
/// never came, the game closed meanwhile, is so settled at a later start, and paid never twice. Kept in the key-value
/// store.
class TeamUnansweredLives {
 public:
  struct Entry {
    /// The id of the lives request answered.
    std::string Request;
    /// Its sender's login name, to whom the life goes.
    std::string Addressee;

    LH_JSON_FIELDS(Request, Addressee);
  };

  static constexpr const char* kStoreKey = "TeamLivesUnanswered";

  static void Add(const std::string& request, const std::string& addressee);
  /// Whether it was kept: true once only, for the one that settles it.
  static bool Remove(const std::string& request);
  /// In the order they were given.
  static std::vector<Entry> All();
};

}  // namespace lh

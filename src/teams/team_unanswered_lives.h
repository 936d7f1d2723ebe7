#pragma once

#include <optional>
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

/// What the lives this device gave still owe the cloud's counts, kept from the frame that pays for a life until a write
/// holds: the requests whose count has not been written, and the help count that the player's membership should read
/// this week. A help count belongs to the membership it was counted in: a new membership, in another team or the same
/// one, starts its count again. Both are written again at later checks, the request's count while it reads open and the
/// help count while the membership reads fewer; the backend counts each giver of a request once and a help count is
/// written whole, so that neither counts a life twice, however often it is written. Kept in the key-value store.
class TeamUncountedLives {
 public:
  /// The help count the membership of id `Membership` should read, in the week that begins at `Week` (100 ns ticks).
  struct Helps {
    int64_t Week = 0;
    std::string Membership;
    int32_t Count = 0;

    LH_JSON_FIELDS(Week, Membership, Count);
  };

  static constexpr const char* kRequestsKey = "TeamLivesUncounted";
  static constexpr const char* kHelpsKey = "TeamHelpsUncounted";

  static void AddRequest(const std::string& request);
  static void RemoveRequest(const std::string& request);
  /// In the order they were paid for.
  static std::vector<std::string> Requests();

  /// The count that week's helps should reach in that membership; none, an older week's or another membership's is
  /// forgotten.
  static std::optional<int32_t> HelpsOwed(int64_t week, const std::string& membership);
  static void OweHelps(int64_t week, const std::string& membership, int32_t count);
  static void ForgetHelps();
};

/// The gifts this device has claimed and paid for whose claims the backend may not hold: each goes in in the frame that
/// pays its gems, and out once a write of the claim holds or is refused for good. Written again at later checks; the
/// backend holds one claim of a gift for each player and refuses any other, so that a claim written again never claims
/// twice. Kept in the key-value store.
class TeamUnwrittenClaims {
 public:
  struct Entry {
    /// The id of the gift claimed.
    std::string Gift;
    /// Its buyer's login name, whom the claim names.
    std::string Buyer;
    /// The id of the gift's team, where the claim is posted.
    std::string Team;

    LH_JSON_FIELDS(Gift, Buyer, Team);
  };

  static constexpr const char* kStoreKey = "TeamClaimsUnwritten";

  static void Add(const Entry& claim);
  static void Remove(const std::string& gift);
  /// In the order they were paid for.
  static std::vector<Entry> All();
};

}  // namespace lh

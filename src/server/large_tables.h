#pragma once

#include <filesystem>
#include <string>

namespace lh {

/// The cloud backend's tables at the size of a live game's, written straight into a database file in one transaction,
/// as the store keeps them: for the tests and the benchmarks that show what a read or a write costs at that size.
///
/// Each team has five members, each its own account, the first of them its leader; the team's totals are what its
/// members give. Every account shares one password. The personal messages are lives given, half of them addressed to
/// one player (`kCrowded`), the rest spread over the others, each sent by another account than its addressee.
struct LargeTables {
  static constexpr int kTeams = 10'000;
  static constexpr int kMembersATeam = 5;
  static constexpr int kMembers = kTeams * kMembersATeam;
  static constexpr int kPersonalMessages = 50'000;
  static constexpr int kToCrowded = 25'000;
  /// The account that `kToCrowded` of the personal messages are addressed to.
  static constexpr int kCrowded = 0;
  static constexpr const char* kPassword = "large-tables-password";

  /// Account `n` counts from 0 to `kMembers`; it is a member of team `n / kMembersATeam`.
  static std::string AccountId(int account);
  static std::string LoginName(int account);
  static std::string TeamId(int team);
  static std::string MembershipId(int account);
  static std::string PersonalMessageId(int message);

  /// Into a file that holds no such records yet: a new one, or one whose backend has only just made it. The
  /// `kToCrowded` messages are addressed to `crowded`: account `kCrowded`'s name unless another account's is given.
  static void Fill(const std::filesystem::path& database, const std::string& crowded = LoginName(kCrowded));
};

}  // namespace lh

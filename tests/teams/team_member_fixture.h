#pragma once

#include <memory>
#include <string>

#include "cloud/rest/cloud_clause.h"
#include "events/rewards/game_reward_manager.h"
#include "platform/core/json.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/time/count_down_manager.h"
#include "teams/team_manager_probe.h"
#include "teams/team_test.h"

namespace lh {

/// The team service running against the backend, with helpers to seed other players' teams and to run the frame steps
/// that carry an operation through its queries and checks.
class TeamMemberFixture : public TeamTest {
 protected:
  using Probe = TeamManagerProbe;

  TeamMemberFixture() {
    m_leader = SignUp("bo-device");
    StartService();
  }

  /// Answers arrive and every waiting check and join runs.
  void Pump() {
    for (int frame = 0; frame < 8; ++frame) {
      Settle();
      m_teams.Update();
    }
  }

  /// An open team of one, the other player, as `leaderType`; `extra` adds or overrides keys. Its id.
  std::string SeedTeam(const std::string& name, const std::string& extra = "",
                       MemberType leaderType = MemberType::Leader) {
    const std::string id =
        Seed(m_leader, team_tables::kTeams,
             R"({"teamName":")" + name + R"(","teamType":true,"memberCount":1,"requiredLevel":0,"language":10)" +
                 extra + "}");
    m_leaderMember = AddMember(m_leader, id, leaderType, 40);
    return id;
  }

  std::string AddMember(const Account& account, const std::string& teamId, MemberType type, int level) {
    return Seed(account, team_tables::kMembers,
                R"({"teamId":")" + teamId + R"(","userId":")" + account.name + R"(","userName":")" + account.name +
                    R"(","memberType":)" + std::to_string(static_cast<int>(type)) + R"(,"userLevel":)" +
                    std::to_string(level) + "}");
  }

  /// The team as the service would show it, fetched and current.
  std::shared_ptr<TeamInfo> LoadTeam(const std::string& id) {
    m_teams.RefreshTeam(id);
    Settle();
    return Probe::CurrentTeam(m_teams);
  }

  /// The player in the leader's team, loaded and checked as after a start.
  std::string JoinLeadersTeam(MemberType type = MemberType::Member, MemberType leaderType = MemberType::Leader) {
    const std::string id = SeedTeam("Lanterns", R"(,"memberCount":2)", leaderType);
    AddMember(m_player, id, type, 30);
    LocalUser::Current().teamId = id;
    m_teams.ResetRefreshTime();
    m_teams.RequestData();
    Pump();
    return id;
  }

  /// A record as a query would give it, not on the backend.
  template <class T>
  static std::shared_ptr<T> Local(const std::string& json, const char* table = team_tables::kTeamMessages) {
    auto record = TeamBucket(table)->CreateNewObj<T>();
    record->LoadFromJObject(ParseJson(json).as_object());
    return record;
  }

  /// The player's coins and gems, as the store and the profile hold them.
  static void SetBalances(int coins, int gems) {
    DB::SetInt(LocalUser::kCoinKey, coins);
    DB::SetInt(LocalUser::kMoneyKey, gems);
    LocalUser::Current().Coins = coins;
    LocalUser::Current().Money = gems;
  }

  /// The completion's result; `std::nullopt` until it runs.
  TeamManager::Completion Into(std::optional<TeamResult>& result) {
    return [&result](TeamResult told) { result = told; };
  }

  /// The records of a table whose key holds the text, as the backend has them.
  CloudBucket::Objects Find(const char* table, const std::string& key, const std::string& value) {
    std::shared_ptr<CloudBucket::Objects> found;
    const CloudQuery query(CloudClause::Equals(key, value));
    TeamBucket(table)->Query(&query, [&found](std::shared_ptr<CloudBucket::Objects> objects, const CloudRequestState&) {
      found = std::move(objects);
    });
    Settle();
    return found ? *found : CloudBucket::Objects();
  }

  // Rewards and lives that the answers grant.
  GameRewardManager m_rewards;
  CountDownManager m_countdowns;
  Account m_leader;
  std::string m_leaderMember;
};

}  // namespace lh

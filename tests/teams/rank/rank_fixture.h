/*
 * Puts a logged-in player, a team service and a rank manager side by side, and builds records for
 * them from short JSON texts. Tests fill a board and the own team or member through the probes,
 * refresh the ranks and read the result. The constructor also writes the program-wide setting data
 * and current local user, so a test that wants another team id sets it in its own body.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_test.h"
#include "platform/core/json.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "team_rank_manager_probe.h"
#include "teams/team_manager.h"
#include "teams/team_manager_probe.h"

namespace lh {

/// The leaderboards beside a team service, for a player logged in as "me" who is a member of team "t-own".
template <class Base>
class RankFixture : public Base {
 protected:
  RankFixture() {
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    m_login.Account = "me";
    m_login.CurrLoginState = CloudLoginState::LoginSuccess;
    LocalUser::Current().SetTeamId("t-own");
  }

  template <class T>
  static std::shared_ptr<T> Record(std::string_view json) {
    auto record = std::make_shared<T>();
    record->LoadFromJObject(ParseJson(json).as_object());
    return record;
  }

  // `more` is spliced in before the closing brace, so it must start with a comma: `,"language":14`
  // is a valid value.
  static std::shared_ptr<TeamInfo> Team(const std::string& id, int score, std::string_view more = "") {
    return Record<TeamInfo>(R"({"_id":")" + id + R"(","teamScore":)" + std::to_string(score) + std::string(more) + "}");
  }

  // The record id differs from the user id: "me" gives the record "m-me" of user "me". `more`
  // starts with a comma here too.
  static std::shared_ptr<TeamMember> Member(const std::string& userId, int level, std::string_view more = "") {
    return Record<TeamMember>(R"({"_id":"m-)" + userId + R"(","userId":")" + userId + R"(","userLevel":)" +
                              std::to_string(level) + std::string(more) + "}");
  }

  /// Ten teams scoring 100, 90, ... 10.
  static TeamRecords<TeamInfo> TenTeams() {
    TeamRecords<TeamInfo> teams;
    for (int place = 0; place < 10; ++place) {
      teams.push_back(Team("t" + std::to_string(place), 100 - place * 10));
    }
    return teams;
  }

  void SetOwnTeam(std::shared_ptr<TeamInfo> team) { TeamManagerProbe::CurrentTeam(m_teams) = std::move(team); }
  void SetOwnMember(std::shared_ptr<TeamMember> member) {
    TeamManagerProbe::CurrentMember(m_teams) = std::move(member);
  }

  CloudLoginManager m_login;
  TeamManager m_teams;
  TeamRankManager m_ranks;
};

using RankTest = RankFixture<CloudTest>;

}  // namespace lh

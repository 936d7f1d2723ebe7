/*
 * Checks the team service's settings and the facts it keeps about the player: config fallback,
 * team language, stored flags, result texts and record ownership. The config test calls
 * TeamConfig::Choose directly, while the TeamStatus tests question the service in m_teams after
 * steering it through the login, clock, device facts or local store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/app/app.h"
#include "platform/core/json.h"
#include "platform/device/device.h"
#include "shell/data/db.h"
#include "support/engine_test.h"
#include "teams/team_config.h"
#include "teams/team_test.h"

namespace lh {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

class TeamConfigs : public EngineTest {};

TEST_F(TeamConfigs, ARemoteConfigFallsBackToTheAssetWhenItIsNoObjectAndCountsBelowOneFallBackOneByOne) {
  TeamConfig asset;
  asset.teamCapacity = 25;
  asset.teamListLength = 0;
  asset.logoCount = 12;
  asset.createTeamPrice = 60;
  struct Case {
    const char* remote;
    int capacity;
    int listLength;
    int logos;
    int price;
    size_t errors;
  };
  // An unusable text gives way to the asset as a whole; a good object never borrows the asset's
  // values for keys it lacks, so "{}" gives 20, 15, 10 and 50. Only a count below one falls back
  // by itself: with capacity 0 and price 80, capacity becomes the asset's 25 and the 80 stays. The
  // asset's list length of 0 then gives way to 15.
  const Case cases[] = {
      {"", 25, 15, 12, 60, 1},  // the asset's own list length is no good either
      {"  ", 25, 15, 12, 60, 1},
      {"{}", 20, 15, 10, 50, 0},
      {"not json", 25, 15, 12, 60, 2},
      {"[20]", 25, 15, 12, 60, 2},
      {R"({"teamCapacity":"many"})", 25, 15, 12, 60, 2},
      {R"({"teamCapacity":0,"teamListLength":-3,"logoCount":0,"createTeamPrice":80})", 25, 15, 12, 80, 3},
      {R"({"teamCapacity":30,"teamListLength":8})", 30, 8, 10, 50, 0},
  };
  for (const Case& each : cases) {
    const TeamConfig chosen = TeamConfig::Choose(each.remote, asset);
    EXPECT_EQ(chosen.teamCapacity, each.capacity) << each.remote;
    EXPECT_EQ(chosen.teamListLength, each.listLength) << each.remote;
    EXPECT_EQ(chosen.logoCount, each.logos) << each.remote;
    EXPECT_EQ(chosen.createTeamPrice, each.price) << each.remote;
    // TakeErrors also empties the list, so each case counts only its own errors.
    EXPECT_THAT(TakeErrors(), SizeIs(each.errors)) << each.remote;
  }
}

class TeamStatus : public TeamTest {};

TEST_F(TeamStatus, TheServiceIsOneAndKnowsWhenItCannotReachTheCloud) {
  EXPECT_THROW(TeamManager(), std::logic_error);
  // The network state starts as None, so wait until it is known before asking the service.
  ASSERT_TRUE(RunUntil([] { return App::Instance->Net() != App::NetState::None; }, 10));
  EXPECT_FALSE(m_teams.NoNetwork());
  // Only the login changes here, so NoNetwork must look at it as well as at the connection.
  m_login.CurrLoginState = CloudLoginState::Logining;
  EXPECT_TRUE(m_teams.NoNetwork()) << "not logged in";
}

TEST_F(TeamStatus, TheTeamLanguageIsTheDevicesWhenTheGameShowsIt) {
  // 42 is shared by Italian, Unknown and plain Chinese, the languages without a number of their
  // own; only the two specific Chinese variants have one.
  const std::pair<SystemLanguage, int> cases[] = {
      {SystemLanguage::English, 10},           {SystemLanguage::French, 14},  {SystemLanguage::ChineseTraditional, 41},
      {SystemLanguage::Italian, 42},           {SystemLanguage::Unknown, 42}, {SystemLanguage::Chinese, 42},
      {SystemLanguage::ChineseSimplified, 40},
  };
  for (const auto& [language, code] : cases) {
    DeviceFacts facts;
    facts.language = language;
    Device::SetFacts(facts);
    EXPECT_EQ(TeamManager::GetTeamLanguage(), code) << EnumName(language);
  }
}

TEST_F(TeamStatus, TheStartReadsTheStoredFlagsAndFixesThisWeeksSunday) {
  // Half past midnight on the Sunday itself: the answer must be that day's midnight, not the
  // Sunday a week before.
  WallClock::Set(DateTime(2026, 2, 1, 0, 30, 0).AsUtc());  // a Sunday
  // Stored before StartService, since the start is when the flags are read. The other flag is left
  // unset and must read as false.
  DB::SetInt(TeamManager::kHasJoinRewardKey, 1);
  StartService();
  EXPECT_EQ(m_teams.LastSunday(), DateTime(2026, 2, 1).AsUtc()) << "today";
  EXPECT_TRUE(m_teams.HasJoinReward());
  EXPECT_FALSE(m_teams.HasResetHelps());
  m_teams.SetHasResetHelps(true);
  m_teams.SetHasJoinReward(false);
  // The setters write through to the local store, as 1 and 0.
  EXPECT_EQ(DB::GetInt(TeamManager::kHasResetHelpsKey), 1);
  EXPECT_EQ(DB::GetInt(TeamManager::kHasJoinRewardKey), 0);
  WallClock::Set(DateTime(2026, 2, 7, 23, 59, 0).AsUtc());
  m_teams.InitData();
  EXPECT_EQ(m_teams.LastSunday(), DateTime(2026, 2, 1).AsUtc()) << "fixed for the run";
}

TEST_F(TeamStatus, EachResultHasItsTextAndThreeTellTheirNumber) {
  // Walks every enum value, so a result added without a text fails here. A leftover "{0}" would
  // mean that its number was never filled in.
  for (const TeamResult result : EnumValues<TeamResult>()) {
    const std::string text = m_teams.GetResultContent(result);
    EXPECT_NE(text, "Team_" + std::string(EnumName(result)));
    EXPECT_THAT(text, Not(HasSubstr("{0}"))) << EnumName(result);
  }
  EXPECT_THAT(m_teams.GetResultContent(TeamResult::WaitDialogInterval), HasSubstr("10 seconds"));
  EXPECT_THAT(m_teams.GetResultContent(TeamResult::LivesLimit), HasSubstr("more than 10 lives"));
  EXPECT_THAT(m_teams.GetResultContent(TeamResult::MoneyNotEnough), HasSubstr("costs 50 gems"));
}

// A games-service sign-in renames the account; the records it made before are still the player's by their owner.
TEST_F(TeamStatus, ThePlayersRecordsAreKnownByLoginNameOrByTheirOwner) {
  const Account other = SignUp("bo-device");
  const std::string mine = Seed(m_player, team_tables::kMembers, R"({"userId":"ana-device"})");
  const std::string theirs = Seed(other, team_tables::kMembers, R"({"userId":"bo-device"})");
  TeamMember own;
  // Read back from the backend, because a record gets its owner by being saved.
  own.LoadFromJson(Stored(m_player, team_tables::kMembers, mine).as_object(), TeamBucket(team_tables::kMembers));
  TeamMember their;
  their.LoadFromJson(Stored(other, team_tables::kMembers, theirs).as_object(), TeamBucket(team_tables::kMembers));
  EXPECT_TRUE(m_teams.IsPlayersRecord(own, own.userId()));
  EXPECT_FALSE(m_teams.IsPlayersRecord(their, their.userId()));
  // After the rename the userId no longer matches the login name, so only the owner can tell the
  // player's record.
  m_login.Account = "games-service-name";
  EXPECT_TRUE(m_teams.IsPlayersRecord(own, own.userId())) << "by its owner";
  EXPECT_FALSE(m_teams.IsPlayersRecord(their, their.userId()));
  // An empty owner and an empty userId must not count as a match.
  EXPECT_FALSE(m_teams.IsPlayersRecord(TeamMember(), "")) << "a record never saved has no owner";
  EXPECT_THAT(TeamManager::LoggedUserId("ana-device"), Not(HasSubstr("ana")));
}

}  // namespace
}  // namespace lh

/*
 * Checks how the leaderboards merge the player's own entry, sort, fetch and take their limits from
 * the configuration. The board tests write records straight into the manager through its probe and
 * call a refresh, so they need no answers from the cloud. The fetch tests queue answers first,
 * then go through RequestData, Settle and Update, and compare the requests sent and the
 * notifications heard. The configuration tests replace the cloud flag and read the resulting
 * limits.
 */
#include "teams/rank/team_rank_manager.h"

#include <gmock/gmock.h>

#include "platform/core/wall_clock.h"
#include "rank_fixture.h"
#include "shell/flags/cloud_flag.h"
#include "teams/rank/team_rank_config.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> IdsOf(const TeamRecords<TeamInfo>& board) {
  std::vector<std::string> ids;
  for (const auto& team : board) {
    ids.push_back(team->Id());
  }
  return ids;
}

using TeamRankBoards = RankTest;

// Nine entries are one short of the least count of ten. Neither the own entry on the board nor the
// own team's high score of 500 saves it, and the order falls back to -1, meaning not on the board.
TEST_F(TeamRankBoards, ABoardShorterThanTheLeastWorthShowingIsEmptied) {
  TeamRecords<TeamInfo> nine = TenTeams();
  nine.pop_back();
  nine[3] = Team("t-own", 5);
  SetOwnTeam(Team("t-own", 500));
  TeamRankManagerProbe::TeamWorld(m_ranks) = nine;
  m_ranks.RefreshTeamWorldRank();
  EXPECT_TRUE(m_ranks.GetTeamWorldRank().empty());
  EXPECT_EQ(m_ranks.GetTeamWorldOrder(), -1);
}

TEST_F(TeamRankBoards, TheOwnTeamTakesTheLastPlaceOnlyWithAHigherScore) {
  struct Case {
    int ownScore;
    int order;
  };
  // The last of the ten teams, t9, has 10 points. With 15 the own team replaces it and stays at
  // index 9, behind t8 with 20. With 10 it only equals t9 and stays out. With 95 it replaces t9
  // and then sorts to index 1, between 100 and 90.
  for (const Case& each : {Case{15, 9}, Case{10, -1}, Case{95, 1}}) {
    const auto own = Team("t-own", each.ownScore);
    SetOwnTeam(own);
    TeamRankManagerProbe::TeamWorld(m_ranks) = TenTeams();
    m_ranks.RefreshTeamWorldRank();
    const TeamRecords<TeamInfo>& board = m_ranks.GetTeamWorldRank();
    ASSERT_EQ(board.size(), 10u);
    EXPECT_EQ(m_ranks.GetTeamWorldOrder(), each.order) << each.ownScore;
    if (each.order >= 0) {
      // Compares pointers, not contents: the board must hold the same object as the team service,
      // so that later score changes reach it.
      EXPECT_EQ(board[static_cast<size_t>(each.order)], own) << "the team service's own record, shared";
      EXPECT_THAT(IdsOf(board), testing::Not(testing::Contains("t9")));
    }
  }
}

TEST_F(TeamRankBoards, AnOutdatedOwnEntryIsReplacedAndSortedByItsCurrentScore) {
  TeamRecords<TeamInfo> teams = TenTeams();
  // The fetched entry says 20 while the team service knows 75. After the swap the scores run 100,
  // 90, 80, 75, which gives index 3.
  teams[8] = Team("t-own", 20);
  TeamRankManagerProbe::TeamWorld(m_ranks) = teams;
  const auto own = Team("t-own", 75);
  SetOwnTeam(own);
  m_ranks.RefreshRank();
  EXPECT_EQ(m_ranks.GetTeamWorldOrder(), 3);
  EXPECT_EQ(m_ranks.GetTeamWorldRank()[3], own);

  // The board shares this record, so changing it is enough; the next refresh only has to sort
  // again, and 200 beats the top score of 100.
  own->SetTeamScore(200);
  m_ranks.RefreshRank();
  EXPECT_EQ(m_ranks.GetTeamWorldOrder(), 0);
}

TEST_F(TeamRankBoards, EqualScoresPutTheLaterChangedFirstAndTheNeverChangedLast) {
  TeamRecords<TeamInfo> teams = TenTeams();
  // The three teams with 50 points go in as a, b, c and must come out as c (2000), b (1000), a (no
  // change time). The input order is the reverse of the expected one, so a sort that ignores the
  // time fails.
  teams[4] = Team("a", 50);
  teams[5] = Team("b", 50, R"(,"_modified":"1000")");
  teams[6] = Team("c", 50, R"(,"_modified":"2000")");
  TeamRankManagerProbe::TeamWorld(m_ranks) = teams;
  m_ranks.RefreshTeamWorldRank();
  EXPECT_THAT(IdsOf(m_ranks.GetTeamWorldRank()), ElementsAre("t0", "t1", "t2", "t3", "c", "b", "a", "t7", "t8", "t9"));
}

TEST_F(TeamRankBoards, AnotherTeamOnScreenIsNotTakenForTheOwnOne) {
  // The team service may hold a team other than the player's. Its id does not match the local
  // user's "t-own", so its 500 points must not put it on top of the board.
  SetOwnTeam(Team("t-visited", 500));
  TeamRankManagerProbe::TeamWorld(m_ranks) = TenTeams();
  m_ranks.RefreshTeamWorldRank();
  EXPECT_THAT(IdsOf(m_ranks.GetTeamWorldRank()), testing::Not(testing::Contains("t-visited")));
  EXPECT_EQ(TeamRankManager::OwnTeam(), nullptr);
}

TEST_F(TeamRankBoards, WithoutATeamNothingIsPatchedInButTheOwnEntryIsFound) {
  // A blank id counts as having no team. The own member of level 900 would otherwise lead the
  // board.
  LocalUser::Current().SetTeamId(" ");
  SetOwnMember(Member("me", 900));
  TeamRecords<TeamMember> members;
  for (int place = 0; place < 10; ++place) {
    members.push_back(Member("p" + std::to_string(place), 100 - place));
  }
  TeamRankManagerProbe::PlayerWorld(m_ranks) = members;
  m_ranks.RefreshPlayerWorldRank();
  EXPECT_EQ(m_ranks.GetPlayerWorldOrder(), -1);
  EXPECT_EQ(m_ranks.GetPlayerWorldRank().front()->userId(), "p0");

  // An entry that the query itself returned is still found by user id. Levels run 100 to 95 for p0
  // to p5, so "me" with 95 ties with p5 and follows it at index 6. The record of level 900 does
  // not replace it, or the index would be 0.
  members[6] = Member("me", 95);
  TeamRankManagerProbe::PlayerWorld(m_ranks) = members;
  m_ranks.RefreshPlayerWorldRank();
  EXPECT_EQ(m_ranks.GetPlayerWorldOrder(), 6) << "after the other level of 95, as both were never changed";
}

/// The leaderboards switched on, with their four fetch states.
class TeamRankFetches : public RankTest {
 protected:
  TeamRankFetches() {
    // The member query's lower time limit is derived from today's date, so the clock is fixed to
    // make the expected value exact.
    WallClock::Set(DateTime(2026, 1, 31, 9, 0, 0).AsUtc());
    TeamRankManagerProbe::IsActive(m_ranks) = true;
    m_ranks.InitData();
    // Each callback adds one word to the same list, so a test can check the order and the number
    // of notifications together.
    m_ranks.AddOnDataRequesting([this] { m_told.push_back("requesting"); });
    m_ranks.AddOnDataChecked([this] { m_told.push_back("checked"); });
    m_ranks.AddOnDataRequestFail([this] { m_told.push_back("failed"); });
  }
  // The clock is shared by the whole program; without the reset later tests would run on the fixed
  // time.
  ~TeamRankFetches() override { WallClock::Reset(); }

  /// Ten records, as a query's answer.
  static std::string TenRecords(const std::string& key) {
    std::string results;
    for (int place = 0; place < 10; ++place) {
      results += std::string(place ? "," : "") + R"({"_id":"r)" + std::to_string(place) + R"(",")" + key + R"(":)" +
                 std::to_string(100 - place) + "}";
    }
    return R"({"results":[)" + results + "]}";
  }

  std::vector<std::string> m_told;
};

TEST_F(TeamRankFetches, FourSortedLimitedQueriesAreCheckedOnceAndNotRepeated) {
  SetOwnTeam(Team("t-own", 1, R"(,"language":14)"));
  // Answers are used in the order of the queries: teams of the world, teams of the own language,
  // players of the world, local players.
  Answer(200, TenRecords("teamScore"));
  Answer(200, TenRecords("teamScore"));
  Answer(200, TenRecords("userLevel"));
  Answer(200, TenRecords("userLevel"));
  m_ranks.RequestData();
  Settle();
  ASSERT_EQ(m_requests.size(), 4u);
  EXPECT_THAT(m_requests[0].url, HasSubstr("TeamDataTable"));
  EXPECT_EQ(ParseJson(m_requests[0].body),
            ParseJson(R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":"teamScore","descending":true},
                          "bestEffortLimit":100})"));
  EXPECT_EQ(ParseJson(m_requests[1].body).at("bucketQuery").at("clause"),
            ParseJson(R"({"type":"eq","field":"language","value":14})"))
      << "the own team's language";
  EXPECT_THAT(m_requests[2].url, HasSubstr("TeamMemberTable"));
  // Three days before today's midnight, 2026-01-28 00:00 UTC, in milliseconds since 1970.
  EXPECT_EQ(ParseJson(m_requests[2].body).at("bucketQuery").at("clause"),
            ParseJson(R"({"type":"range","field":"_modified","lowerLimit":1769558400000.0,"lowerIncluded":false})"));
  EXPECT_EQ(ParseJson(m_requests[3].body).at("bestEffortLimit"), ParseJson("300"));

  m_ranks.Update();
  EXPECT_EQ(m_ranks.GetPlayerLocalRank().size(), 10u);
  EXPECT_THAT(m_told, ElementsAre("requesting", "checked"));

  // The data is still fresh, so listeners hear "checked" straight from this call, without another
  // Update, and nothing is sent.
  m_ranks.RequestData();
  Settle();
  EXPECT_EQ(m_requests.size(), 4u);
  EXPECT_THAT(m_told, ElementsAre("requesting", "checked", "checked"));
}

TEST_F(TeamRankFetches, AFailedQueryKeepsItsEntriesAndIsAskedAgain) {
  TeamRankManagerProbe::PlayerLocal(m_ranks) = {Member("kept", 5)};
  Answer(200, TenRecords("teamScore"));
  Answer(200, TenRecords("teamScore"));
  Answer(200, TenRecords("userLevel"));
  // Only the fourth query, the one for local players, fails. That one failure turns the whole
  // round into "failed", with no "checked" beside it.
  Answer(500, "{}");
  m_ranks.RequestData();
  Settle();
  m_ranks.Update();
  EXPECT_EQ(TeamRankManagerProbe::PlayerLocalState(m_ranks)->GetState(), TeamRequestState::RequestFail);
  EXPECT_EQ(m_ranks.GetPlayerLocalRank().front()->userId(), "kept");
  EXPECT_THAT(m_told, ElementsAre("requesting", "failed"));

  // A failed query is not repeated at once. Only after kFirstRetrySeconds does the same call send
  // something, and then just one request, because the other three boards are still fresh.
  m_ranks.RequestData();
  Settle();
  EXPECT_EQ(m_requests.size(), 4u) << "not before a wait";
  WallClock::Advance(TimeSpan::FromSeconds(TeamDataState::kFirstRetrySeconds));
  m_ranks.RequestData();
  Settle();
  ASSERT_EQ(m_requests.size(), 5u);
  EXPECT_THAT(m_requests[4].url, HasSubstr("TeamMemberTable"));
  TakeErrors();
}

TEST_F(TeamRankFetches, NothingIsAskedBeforeTheLoginAndTheFourQueriesFollowIt) {
  // While the login is still running, the request is told as "failed" once and nothing is sent.
  m_login.CurrLoginState = CloudLoginState::Logining;
  m_ranks.RequestData();
  m_ranks.Update();
  Settle();
  EXPECT_TRUE(m_requests.empty());
  EXPECT_THAT(m_told, ElementsAre("failed"));

  for (const char* key : {"teamScore", "teamScore", "userLevel", "userLevel"}) {
    Answer(200, TenRecords(key));
  }
  m_login.CurrLoginState = CloudLoginState::LoginSuccess;
  // Nobody calls RequestData again: this Update notices the login and starts the queries. The next
  // one, after Settle, takes in the answers and tells "checked".
  m_ranks.Update();
  Settle();
  m_ranks.Update();
  EXPECT_EQ(m_requests.size(), 4u);
  EXPECT_EQ(m_ranks.GetPlayerLocalRank().size(), 10u);
  EXPECT_THAT(m_told, ElementsAre("failed", "requesting", "checked"));
}

TEST_F(TeamRankFetches, TheDeveloperLanguageIsForcedInDevelopModeOnly) {
  App::SetDevelopMode(false);
  // Outside develop mode the call changes nothing, and -1 stands for no forced language.
  m_ranks.SetLocalRank(2);
  EXPECT_EQ(TeamRankManagerProbe::TempLanguage(m_ranks), -1);
  App::SetDevelopMode(true);
  m_ranks.SetLocalRank(12);
  EXPECT_EQ(m_ranks.LocalLanguage(), 42);
  // A second call replaces the forced language. The local player state then ignores its interval,
  // so the new language can be fetched without waiting.
  m_ranks.SetLocalRank(2);
  EXPECT_EQ(m_ranks.LocalLanguage(), 22);
  EXPECT_TRUE(TeamRankManagerProbe::PlayerLocalState(m_ranks)->IgnoresInterval());
}

TEST_F(TeamRankFetches, ASecondManagerIsRefused) {
  // The fixture's own m_ranks is alive at this point, so another instance has to throw.
  EXPECT_THROW(TeamRankManager(), std::logic_error);
}

/// Answers only the leaderboards' flag.
class RankFlag final : public CloudFlagInterface {
 public:
  explicit RankFlag(std::string text) : m_text(std::move(text)) {}

  int GetIntFlag(std::string_view, int defaultValue) const override { return defaultValue; }
  std::string GetStringFlag(std::string_view key) const override { return key == "TeamRankConfig" ? m_text : ""; }
  void LoadServerFlag(std::string_view, Action) override {}
  void SetLoadCondition(Callback<bool()>) override {}
  // Reports itself active and loaded from the start, so nothing has to wait for the text.
  bool IsActive() const override { return true; }
  bool IsLoadFinished() const override { return true; }
  void Update() override {}

 private:
  std::string m_text;
};

using TeamRankConfigs = RankTest;

TEST_F(TeamRankConfigs, ARemoteTextThatIsNoRecordFallsBackToTheSettings) {
  CloudFlag::SetInstance(std::make_unique<RankFlag>("{not json"));
  // The limit comes from the settings instead, and the broken text leaves exactly one error.
  EXPECT_EQ(TeamRankConfig::Instance().playerWorldRankCapacity, 300);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("团队排行榜数据配置错误")));
}

TEST_F(TeamRankConfigs, CountsBelowOneTakeTheirBuiltInValues) {
  CloudFlag::SetInstance(std::make_unique<RankFlag>(
      R"({"isActive":true,"openLevel":5,"limitCapacity":0,"rankModifiedDay":0,"teamWorldRankCapacity":0,
          "teamLocalRankCapacity":7,"playerWorldRankCapacity":-3,"playerLocalRankCapacity":9})"));
  const TeamRankConfig& config = TeamRankConfig::Instance();
  EXPECT_EQ(config.openLevel, 5);
  EXPECT_EQ(config.limitCapacity, 10);
  EXPECT_EQ(config.teamWorldRankCapacity, 100);
  EXPECT_EQ(config.teamLocalRankCapacity, 7);
  EXPECT_EQ(config.playerWorldRankCapacity, 300);
  // Zero days is a legal value, unlike a zero count. It switches the time limit off, so there is
  // no cut-off and no error.
  EXPECT_EQ(config.rankModifiedDay, 0);
  EXPECT_EQ(m_ranks.PlayerWorldCutOff(), std::nullopt) << "no time filter";
  EXPECT_EQ(TakeErrors().size(), 3u);
}

}  // namespace
}  // namespace lh

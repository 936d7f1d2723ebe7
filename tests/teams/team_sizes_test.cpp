// The team service against the backend over real HTTP, where one route answers a list far longer than the game can
// use: the answer is refused as it comes, costing neither a long frame nor the memory of the list, and a good answer
// puts the game in step again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/engine.h"
#include "platform/net/http.h"
#include "platform/scene/background_work.h"
#include "shell/data/global_vars.h"
#include "support/allocated_bytes.h"
#include "support/long_answer.h"
#include "support/loopback_server.h"
#include "teams/team_member_fixture.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::HasSubstr;
using testing::SizeIs;
using Clock = std::chrono::steady_clock;

/// 300,000 records of 120 bytes, room for each of them with its six-digit number: 36 MB.
constexpr size_t kFloodRecords = 300'000;
constexpr size_t kFloodRecordBytes = 120;
/// Far below the list, and above what the game's longest team answer and its reading hold.
constexpr size_t kMostHeldBytes = 16 << 20;
#if defined(__SANITIZE_ADDRESS__)
// The sanitized build takes several times as long over the frame's own work.
constexpr auto kLongestFrame = 250ms;
#else
constexpr auto kLongestFrame = 50ms;
#endif

class TeamSizes : public TeamMemberFixture {
 protected:
  TeamSizes() {
    Http::UseServer(m_served.Url());
    // The game on a player's clock: no frame waits for the worker.
    BackgroundWork::SetPacedByRealTime(true);
  }

  /// From now on the queries of that table are answered with the flood, made as it is sent.
  void Flood(const std::string& table, std::function<std::string(size_t)> record) {
    FloodRoute("/buckets/" + table + "/query", std::move(record), kFloodRecords, {});
  }

  /// From now on each query whose path holds `route` is answered with so many records, that late.
  void FloodRoute(const std::string& route, std::function<std::string(size_t)> record, size_t records,
                  Clock::duration late) {
    const std::scoped_lock lock(m_mutex);
    m_flooded = route;
    m_record = std::move(record);
    m_floodRecords = records;
    m_late = late;
  }

  void Heal() {
    const std::scoped_lock lock(m_mutex);
    m_flooded.clear();
  }

  /// Runs frames until no request or reading waits, noting the longest frame and the most memory held meanwhile.
  void Answer() {
    for (int round = 0; round < 4; ++round) {
      const Clock::time_point deadline = Clock::now() + 30s;
      do {
        RunNotedFrame();
      } while ((Http::IsAwaitingNetwork() || BackgroundWork::IsUnderWay()) && Clock::now() < deadline);
    }
  }

  void RunNotedFrame() {
    const Clock::time_point start = Clock::now();
    Engine::RunFrame();
    m_teams.Update();
    m_longestFrame = std::max(m_longestFrame, Clock::now() - start);
    m_mostHeld = std::max(m_mostHeld, AllocatedBytes());
  }

  /// How often the teams to join have been counted.
  size_t CountsAsked() const {
    const std::vector<HttpRequest> asked = m_served.Requests();
    return static_cast<size_t>(std::count_if(asked.begin(), asked.end(), [](const HttpRequest& request) {
      return request.url.find("/buckets/TeamDataTable/query") != std::string::npos &&
             request.body.find("aggregations") != std::string::npos;
    }));
  }

  /// The game's writes that the backend has had since the last call.
  std::vector<std::string> TakeWrites() {
    std::vector<std::string> writes;
    const std::vector<HttpRequest> asked = m_served.Requests();
    for (size_t each = m_requestsSeen; each < asked.size(); ++each) {
      if (!asked[each].url.ends_with("/query")) {
        writes.push_back(std::string(HttpMethodName(asked[each].method)) + " " + asked[each].url);
      }
    }
    m_requestsSeen = asked.size();
    return writes;
  }

  HttpResponse Handle(const HttpRequest& request) {
    const std::scoped_lock lock(m_mutex);
    if (!m_flooded.empty() && request.url.find(m_flooded) != std::string::npos) {
      std::this_thread::sleep_for(m_late);
      return LongAnswer::Of(m_floodRecords, kFloodRecordBytes, m_record);
    }
    return m_server->Handle(request);
  }

  std::mutex m_mutex;
  std::string m_flooded;
  std::function<std::string(size_t)> m_record;
  size_t m_floodRecords = kFloodRecords;
  Clock::duration m_late{};
  size_t m_requestsSeen = 0;
  Clock::duration m_longestFrame{};
  size_t m_mostHeld = 0;
  LoopbackServer m_served{[this](const HttpRequest& request) { return Handle(request); }};
};

TEST_F(TeamSizes, AListLongerThanItsRouteCanUseIsRefusedUnreadAndAGoodAnswerPutsTheTeamInStep) {
  const std::string teamId = SeedTeam("Lanterns", R"(,"memberCount":2)");
  AddMember(m_player, teamId, MemberType::Member, 30);
  LocalUser::Current().teamId = teamId;
  m_teams.ResetRefreshTime();
  m_teams.RequestData();
  Answer();
  ASSERT_THAT(m_teams.GetTeamMembers(), SizeIs(2));
  const Json before = Stored(m_leader, team_tables::kTeams, teamId);
  const size_t messages = m_teams.ReceiveTeamMessage().size();
  const auto mate = [&](size_t n) {
    return fmt::format(R"({{"_id":"m{}","teamId":"{}","userId":"u{}","userName":"Mate","userLevel":99}})", n, teamId,
                       n);
  };
  const auto line = [&](size_t n) {
    return fmt::format(R"({{"_id":"t{}","teamId":"{}","userId":"bo-device","messageType":0,"content":"hi"}})", n,
                       teamId);
  };
  const struct {
    const char* table;
    std::function<std::string(size_t)> record;
    std::function<size_t()> taken;
    size_t kept;
  } cases[] = {
      {team_tables::kMembers, mate, [&] { return m_teams.GetTeamMembers().size(); }, 2},
      {team_tables::kTeamMessages, line, [&] { return m_teams.ReceiveTeamMessage().size(); }, messages},
  };
  TakeWrites();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.table);
    // However far the game reads before it gives up, the list holds there what it says.
    const LongAnswer whole(kFloodRecords, kFloodRecordBytes, each.record);
    ASSERT_NO_THROW(whole.Read(whole.Size() - kFloodRecordBytes, kFloodRecordBytes));
    Flood(each.table, each.record);
    m_mostHeld = AllocatedBytes();
    const size_t held = m_mostHeld;
    m_longestFrame = {};
    m_teams.ResetRefreshTime();
    m_teams.RequestData();
    Answer();
    EXPECT_EQ(each.taken(), each.kept) << "the list read before stands";
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("refused unread")));
    EXPECT_LT(m_mostHeld - held, kMostHeldBytes);
    EXPECT_LT(m_longestFrame, kLongestFrame);
    EXPECT_THAT(TakeWrites(), SizeIs(0)) << "nothing is written on an answer that was not read";
    EXPECT_EQ(LocalUser::Current().GetTeamId(), teamId);
    Heal();
  }

  // Teams to join: the list stays as it was rather than taking a page of the flood.
  LocalUser::Current().SetTeamId("");
  const TeamRecords<TeamInfo> joinable = m_teams.GetJoinTeams();
  Flood(team_tables::kTeams,
        [](size_t n) { return fmt::format(R"({{"_id":"team{}","teamName":"Crowd","teamType":true}})", n); });
  std::optional<TeamResult> listed;
  m_teams.RefreshJoinTeams(Into(listed));
  Answer();
  EXPECT_EQ(listed, TeamResult::NetworkError);
  EXPECT_EQ(m_teams.GetJoinTeams(), joinable);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("refused unread")));

  // A good server: the team and its totals as the backend holds them.
  Heal();
  LocalUser::Current().SetTeamId(teamId);
  m_teams.ResetRefreshTime();
  m_teams.RequestData();
  Answer();
  EXPECT_THAT(m_teams.GetTeamMembers(), SizeIs(2));
  EXPECT_EQ(MemberOr<int>(Stored(m_leader, team_tables::kTeams, teamId), "memberCount"),
            MemberOr<int>(before, "memberCount"));
  m_teams.RefreshJoinTeams(Into(listed));
  Answer();
  EXPECT_EQ(listed, TeamResult::Success);
  TakeErrors();
}

TEST_F(TeamSizes, ACountAnsweredWithALongListIsGivenUpAtItsLimitAndAskedAgainLaterAndLater) {
  const std::string teamId = SeedTeam("Lanterns");
  LocalUser::Current().SetTeamId("");
  // 12 MB, half a second late: within what the backend may answer at all, and far beyond what a count holds.
  constexpr size_t kRecords = 100'000;
  FloodRoute(
      "/buckets/TeamDataTable/query",
      [](size_t n) { return fmt::format(R"({{"_id":"team{}","teamName":"Crowd"}})", n); }, kRecords, 500ms);
  m_teams.ResetRefreshTime();
  const size_t counted = CountsAsked();
  m_mostHeld = AllocatedBytes();
  const size_t held = m_mostHeld;
  m_longestFrame = {};
  // The service asks again by itself, each time it is due: the server's time of each count.
  std::vector<DateTime> asked;
  m_teams.RequestData();
  const Clock::time_point deadline = Clock::now() + 30s;
  while (asked.size() < 3 && Clock::now() < deadline) {
    RunNotedFrame();
    if (CountsAsked() - counted > asked.size()) {
      asked.push_back(GlobalVars::ServerTime());
    }
  }
  Answer();
  EXPECT_LT(m_longestFrame, kLongestFrame);
  EXPECT_LT(m_mostHeld - held, kMostHeldBytes);
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("refused unread")));
  EXPECT_THAT(m_teams.GetJoinTeams(), SizeIs(0));
  ASSERT_THAT(asked, SizeIs(3));
  EXPECT_GE((asked[1] - asked[0]).TotalSeconds(), TeamDataState::kFirstRetrySeconds);
  EXPECT_GE((asked[2] - asked[1]).TotalSeconds(), 2 * TeamDataState::kFirstRetrySeconds);

  // A good server, once the longest wait has passed: the team to join is listed.
  Heal();
  WallClock::Set(WallClock::UtcNow().AddSeconds(TeamDataState::kLongestRetrySeconds));
  m_teams.RequestData();
  Answer();
  ASSERT_THAT(m_teams.GetJoinTeams(), SizeIs(1));
  EXPECT_EQ(m_teams.GetJoinTeams().front()->Id(), teamId);
  TakeErrors();
}

TEST_F(TeamSizes, APageOfTheNewestMessagesIsShownInTheOrderTheyWereMade) {
  // The backend gives the newest first, and those of one millisecond in the order they were made.
  CloudBucket::Objects newestFirst;
  for (const auto& [id, created] : {std::pair{"d", 3}, {"b", 2}, {"c", 2}, {"a", 1}}) {
    newestFirst.push_back(
        Local<TeamMessage>(fmt::format(R"({{"_id":"{}","_created":{}}})", id, created), team_tables::kTeamMessages));
  }
  std::string order;
  for (const std::shared_ptr<CloudObject>& message : OldestFirst(newestFirst)) {
    order += message->Id();
  }
  EXPECT_EQ(order, "abcd");
}

}  // namespace
}  // namespace lh

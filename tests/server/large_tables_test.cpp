#include "server/large_tables.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "contract/team_tables.h"
#include "server/cloud_backend_fixture.h"
#include "server/cloud_service.h"
#include "server/cloud_tables.h"
#include "server/sql_database.h"
#include "support/allocated_bytes.h"

namespace lh {
namespace {

/// The steps that a request served by indexes stays within on the large tables: a walk of one of them takes some 15
/// steps a row, 150,000 for the teams and 750,000 for the members or the messages.
constexpr int64_t kIndexedSteps = 5'000;

/// An account that one personal message is addressed to, and that sends some.
constexpr int kPlayer = 30'000;

/// The backend in-process on the large tables, filled as it has just started.
class LargeTablesTest : public CloudBackendTest {
 protected:
  void SetUp() override { LargeTables::Fill(m_root.Path() / "cloud.sqlite"); }

  /// The steps that the statements took for the request.
  static int64_t StepsOf(const std::function<void()>& request) {
    const int64_t before = SqlDatabase::StepsTaken();
    request();
    return SqlDatabase::StepsTaken() - before;
  }

  Account LogInAs(int account) {
    const Json login =
        Json(JsonObject{{"username", LargeTables::LoginName(account)}, {"password", LargeTables::kPassword}});
    const HttpResponse answer = Send(HttpMethod::Post, "/api/oauth2/token", WriteJson(login));
    EXPECT_EQ(answer.status, 200);
    return {MemberOr<std::string>(Body(answer), "id"), MemberOr<std::string>(Body(answer), "access_token")};
  }

  HttpResponse Rename(const Account& account, const std::string& name) {
    return Send(HttpMethod::Post, std::string(kApps) + "/users/me", WriteJson(Json(JsonObject{{"loginName", name}})),
                account.token);
  }

  /// The results of a query of that clause, or none when it is refused.
  std::optional<JsonArray> Results(const Account& account, const char* table, const std::string& clause) {
    const HttpResponse answer = Query(account, table, R"({"bucketQuery":{"clause":)" + clause + "}}");
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.status == 200 ? std::optional(Body(answer).at("results").as_array()) : std::nullopt;
  }

  /// A write of one record of each team table that holds any, by another connection to the file, as another
  /// backend's would be.
  void ChangeEveryTeamTable() {
    CloudTables other(m_root.Path() / "cloud.sqlite");
    const std::pair<const char*, std::string> changed[] = {
        {team_tables::kTeams, LargeTables::TeamId(LargeTables::kTeams - 1)},
        {team_tables::kMembers, LargeTables::MembershipId(LargeTables::kMembers - 1)},
        {team_tables::kPersonalMessages, LargeTables::PersonalMessageId(LargeTables::kPersonalMessages - 1)}};
    for (const auto& [table, id] : changed) {
      other.ChangeRecord(table, id, other.Record(table, id).value().json);
    }
  }

  size_t Listed(const Account& account, const char* table, const std::string& field, const std::string& value) {
    const HttpResponse answer = Query(
        account, table,
        WriteJson(Json(JsonObject{
            {"bucketQuery", JsonObject{{"clause", JsonObject{{"type", "eq"}, {"field", field}, {"value", value}}}}}})));
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.status == 200 ? Body(answer).at("results").as_array().size() : 0;
  }
};

TEST_F(LargeTablesTest, EachAccountLogsInToItsTeamAndItsMessages) {
  const Account crowded = LogInAs(LargeTables::kCrowded);
  EXPECT_EQ(crowded.id, LargeTables::AccountId(LargeTables::kCrowded));
  EXPECT_EQ(Listed(crowded, team_tables::kMembers, team_tables::kTeamId, LargeTables::TeamId(0)),
            size_t{LargeTables::kMembersATeam});
  EXPECT_EQ(Listed(crowded, team_tables::kPersonalMessages, team_tables::kAddressee,
                   LargeTables::LoginName(LargeTables::kCrowded)),
            size_t{LargeTables::kToCrowded});
  const Account last = LogInAs(LargeTables::kMembers - 1);
  EXPECT_EQ(Listed(last, team_tables::kTeams, team_tables::kId, LargeTables::TeamId(LargeTables::kTeams - 1)), 1u);
}

TEST_F(LargeTablesTest, ARenameAndADeletionFindWhatTheyChangeByIndex) {
  const Account player = LogInAs(kPlayer);
  const Account other = LogInAs(kPlayer + 1);
  // It sent the one life addressed to the other.
  const Account sender = LogInAs(kPlayer + 2);
  const std::string to_other = LargeTables::LoginName(kPlayer + 1);
  ASSERT_EQ(Listed(sender, team_tables::kPersonalMessages, team_tables::kAddressee, to_other), 1u);
  const int64_t rename = StepsOf([&] { EXPECT_EQ(Rename(player, "renamed").status, 200); });
  EXPECT_LT(rename, kIndexedSteps);
  EXPECT_EQ(Listed(player, team_tables::kPersonalMessages, team_tables::kAddressee, "renamed"), 1u);
  const int64_t deletion = StepsOf(
      [&] { EXPECT_EQ(Send(HttpMethod::Delete, std::string(kApps) + "/users/me", "", other.token).status, 204); });
  EXPECT_LT(deletion, kIndexedSteps);
  EXPECT_EQ(Listed(sender, team_tables::kPersonalMessages, team_tables::kAddressee, to_other), 0u);
}

TEST_F(LargeTablesTest, ADatabaseStoredBeforeTheIndexesGainsThemAtStartWithEveryRecordKept) {
  const std::filesystem::path file = m_root.Path() / "cloud.sqlite";
  const auto count = [&]<size_t N>(const char(&fixed_sql)[N]) {
    SqlDatabase database(file);
    SqlStatement counted(database, fixed_sql);
    counted.Step();
    return counted.Integer(0);
  };
  const auto indexes = [&] {
    return count(
        "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
        "('personal_messages_by_addressee', 'tokens_by_user')");
  };
  const int64_t records = count("SELECT COUNT(*) FROM records");
  SqlDatabase(file).Execute("DROP INDEX personal_messages_by_addressee; DROP INDEX tokens_by_user;");
  ASSERT_EQ(indexes(), 0);
  const CloudTables started(file);
  EXPECT_EQ(indexes(), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM records"), records);
}

TEST_F(LargeTablesTest, TheGamesTeamQueriesFindTheirRecordsByIndexAfterAnyChange) {
  struct Case {
    int who;
    const char* table;
    std::string clause;
    size_t found;
  };
  const auto eq = [](const char* field, const std::string& value) {
    return fmt::format(R"({{"type":"eq","field":"{}","value":"{}"}})", field, value);
  };
  const std::string sender = LargeTables::LoginName(kPlayer + 2);
  const Case cases[] = {
      {kPlayer, team_tables::kMembers, eq("teamId", LargeTables::TeamId(1)), size_t{LargeTables::kMembersATeam}},
      {kPlayer, team_tables::kMembers, eq("userId", LargeTables::LoginName(kPlayer)), 1},
      {kPlayer, team_tables::kTeams, eq("_id", LargeTables::TeamId(kPlayer / LargeTables::kMembersATeam)), 1},
      {kPlayer, team_tables::kTeams,
       fmt::format(R"({{"type":"in","field":"_id","values":["{}","{}","none"]}})", LargeTables::TeamId(3),
                   LargeTables::TeamId(LargeTables::kTeams - 1)),
       2},
      {kPlayer, team_tables::kPersonalMessages, eq("addressee", LargeTables::LoginName(kPlayer)), 1},
      {kPlayer + 2, team_tables::kPersonalMessages, eq("userId", sender), 2},
      {kPlayer + 2, team_tables::kPersonalMessages,
       fmt::format(R"({{"type":"and","clauses":[{},{}]}})", eq("userId", sender), eq("fromMessage", "request-30000")),
       1},
      // What the caller may not read is not found, however it is sought.
      {kPlayer, team_tables::kPersonalMessages, eq("userId", sender), 0},
  };
  const std::map<int, Account> accounts = {{kPlayer, LogInAs(kPlayer)}, {kPlayer + 2, LogInAs(kPlayer + 2)}};
  // The stand-ins' rounds read the teams and the members whole once, at the backend's first team request.
  ASSERT_TRUE(Results(accounts.at(kPlayer), team_tables::kTeams, eq("_id", LargeTables::TeamId(0))));
  for (const Case& sought : cases) {
    ChangeEveryTeamTable();
    std::optional<JsonArray> found;
    const int64_t steps = StepsOf([&] { found = Results(accounts.at(sought.who), sought.table, sought.clause); });
    EXPECT_LT(steps, kIndexedSteps) << sought.table << " " << sought.clause;
    EXPECT_EQ(found.value_or(JsonArray()).size(), sought.found) << sought.table << " " << sought.clause;
  }
}

TEST_F(LargeTablesTest, AJoinOrALeaveIsReadAgainAloneByTheListsThatWalkATable) {
  const Account player = LogInAs(kPlayer);
  const Account mover = LogInAs(12);
  const std::string members = std::string(kApps) + "/buckets/" + team_tables::kMembers + "/objects";
  const std::string short_teams = R"({"type":"range","field":"memberCount","upperLimit":5,"upperIncluded":false})";
  const std::string long_teams = R"({"type":"range","field":"memberCount","lowerLimit":6})";
  const std::string mover_named = R"({"type":"eq","field":"userName","value":"Player 12"})";
  const auto ids_of = [&](const char* table, const std::string& clause) {
    std::vector<std::string> ids;
    std::optional<JsonArray> found;
    const int64_t steps = StepsOf([&] { found = Results(player, table, clause); });
    EXPECT_LT(steps, kIndexedSteps) << clause;
    for (const Json& record : found.value_or(JsonArray())) {
      ids.push_back(MemberOr<std::string>(record, "teamId", MemberOr<std::string>(record, "_id")));
    }
    return ids;
  };
  // Each list reads its table whole once, at its first query.
  for (const auto& [table, clause] :
       {std::pair(team_tables::kTeams, short_teams), std::pair(team_tables::kMembers, mover_named)}) {
    ASSERT_TRUE(Results(player, table, clause));
  }
  ASSERT_EQ(Send(HttpMethod::Delete, members + "/" + LargeTables::MembershipId(12), "", mover.token).status, 204);
  EXPECT_EQ(ids_of(team_tables::kTeams, short_teams), std::vector{LargeTables::TeamId(2)});
  EXPECT_EQ(ids_of(team_tables::kMembers, mover_named), std::vector<std::string>());
  const std::string joining = WriteJson(Json(JsonObject{{"teamId", LargeTables::TeamId(3)},
                                                        {"userId", LargeTables::LoginName(12)},
                                                        {"memberType", 0},
                                                        {"userName", "Player 12"},
                                                        {"userLevel", 13}}));
  ASSERT_EQ(Send(HttpMethod::Post, members, joining, mover.token).status, 201);
  EXPECT_EQ(ids_of(team_tables::kTeams, long_teams), std::vector{LargeTables::TeamId(3)});
  EXPECT_EQ(ids_of(team_tables::kTeams, short_teams), std::vector{LargeTables::TeamId(2)});
  EXPECT_EQ(ids_of(team_tables::kMembers, mover_named), std::vector{LargeTables::TeamId(3)});
}

TEST_F(LargeTablesTest, ARankedPageOfEveryMemberHoldsLittleMoreThanThePage) {
  constexpr size_t kMostHeldMore = 16 << 20;
  const Account player = LogInAs(kPlayer);
  const std::string ranks = R"({"bucketQuery":{"clause":{"type":"all"},"orderBy":"userLevel","descending":true},)"
                            R"("bestEffortLimit":100})";
  // The first query reads the table whole.
  ASSERT_EQ(Query(player, team_tables::kMembers, ranks).status, 200);
  const size_t before = AllocatedBytes();
  std::atomic<size_t> most_held = before;
  std::atomic<bool> is_done = false;
  std::thread watch([&] {
    while (!is_done) {
      most_held = std::max(most_held.load(), AllocatedBytes());
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  const HttpResponse answer = Query(player, team_tables::kMembers, ranks);
  is_done = true;
  watch.join();
  ASSERT_EQ(answer.status, 200);
  const Json body = Body(answer);
  const JsonArray& page = body.at("results").as_array();
  ASSERT_EQ(page.size(), 100u);
  EXPECT_EQ(page.front().at("userLevel").to_number<int64_t>(), 100);
  EXPECT_EQ(MemberOr<std::string>(page.front(), "teamId"), LargeTables::TeamId(19)) << "the first of the highest";
  EXPECT_LT(most_held - before, kMostHeldMore) << "held beside the snapshot while the query ran";
}

/// The large tables served over real connections, where a rename or a deletion runs beside other requests.
class LargeTablesServedTest : public LargeTablesTest {
 protected:
  static constexpr const char* kNewName = "crowded-renamed";

  /// A rename or a deletion answers once it has moved every message that addresses the name: 25,000 take seconds,
  /// and many more in the sanitized build.
  static constexpr std::chrono::seconds kPatience{120};

  HttpResponse Deliver(const HttpRequest& request) override {
    return SendOverHttp(m_listener.Url(), request, kPatience);
  }

  static std::string Eq(const char* field, const std::string& value) {
    return WriteJson(Json(JsonObject{{"type", "eq"}, {"field", field}, {"value", value}}));
  }

  /// Of the messages that the account reads by that clause, how many are addressed to each name.
  std::map<std::string, size_t> AddresseesOf(const Account& account, const std::string& clause) {
    std::map<std::string, size_t> addressees;
    for (const Json& message : Results(account, team_tables::kPersonalMessages, clause).value_or(JsonArray())) {
      ++addressees[MemberOr<std::string>(message, team_tables::kAddressee)];
    }
    return addressees;
  }

  std::filesystem::path Database() const { return m_root.Path() / "cloud.sqlite"; }

  ServedStandIn m_listener{m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{}};
};

/// The crowded account leaves its name by a rename or by a deletion.
class LargeTablesLeftNameTest : public LargeTablesServedTest, public testing::WithParamInterface<bool> {
 protected:
  /// It sent a quarter of the messages addressed to the crowded account.
  static constexpr int kSender = 1;

  bool IsDeletion() const { return GetParam(); }
};

// The first step of a rename or a deletion is stored, and the messages are moved by another connection to the file
// afterwards, a few at a time, as a backend carries it out: every read of the served backend finds the same before
// the messages are moved as after. Meanwhile another account takes the old name and gets a message of its own.
TEST_P(LargeTablesLeftNameTest, EveryReadFindsTheMessagesAsTheyAreOnceTheyAreMoved) {
  constexpr size_t kSentToCrowded = LargeTables::kToCrowded / (LargeTables::kMembersATeam - 1);
  const std::string old_name = LargeTables::LoginName(LargeTables::kCrowded);
  const Account crowded = LogInAs(LargeTables::kCrowded);
  const Account sender = LogInAs(kSender);
  CloudTables other(Database());
  {
    CloudTables::Transaction transaction(other);
    StoredUser user = other.UserById(crowded.id).value();
    if (IsDeletion()) {
      other.DeleteUser(crowded.id, {}, "user/" + crowded.id + "/");
      other.RemovePersonalMessagesTo(old_name);
    } else {
      user.login_name = kNewName;
      ASSERT_TRUE(other.UpdateUser(user));
      other.RenameInPersonalMessages(crowded.id, old_name, kNewName);
    }
    transaction.Commit();
  }
  const Account newcomer = SignUp(old_name);
  const std::string own_id = "p-newcomers-own";
  ASSERT_TRUE(other.AddRecord(team_tables::kPersonalMessages,
                              {.id = own_id,
                               .owner = sender.id,
                               .json = fmt::format(R"({{"_id":"{}","_owner":"{}","userId":"{}","addressee":"{}"}})",
                                                   own_id, sender.id, LargeTables::LoginName(kSender), old_name)}));
  const std::string one_moved = std::string(kApps) + "/buckets/" + team_tables::kPersonalMessages + "/objects/" +
                                LargeTables::PersonalMessageId(0);
  const auto reads = [&] {
    std::vector<std::string> found;
    const auto add = [&](const std::string& what, const std::map<std::string, size_t>& addressees) {
      for (const auto& [name, count] : addressees) {
        found.push_back(fmt::format("{}: {} to {}", what, count, name));
      }
    };
    add("sent", AddresseesOf(sender, Eq(team_tables::kUserId, LargeTables::LoginName(kSender))));
    add("to the old name", AddresseesOf(newcomer, Eq(team_tables::kAddressee, old_name)));
    add("the newcomer's", AddresseesOf(newcomer, R"({"type":"all"})"));
    if (!IsDeletion()) {
      add("to the new name", AddresseesOf(crowded, Eq(team_tables::kAddressee, kNewName)));
    }
    const HttpResponse by_id = Send(HttpMethod::Get, one_moved, "", sender.token);
    found.push_back(fmt::format("by id: {} {}", by_id.status,
                                by_id.status == 200 ? MemberOr<std::string>(Body(by_id), "addressee") : ""));
    return found;
  };
  const std::vector<std::string> meanwhile = reads();
  EXPECT_TRUE(other.IsNameMovePending(other.LastNameMove())) << "the messages were moved before they were read";
  int turns = 0;
  while (other.MoveSomeMessages(CloudService::kMessagesMovedATurn)) {
    ++turns;
  }
  EXPECT_GT(turns, 100);
  EXPECT_EQ(meanwhile, reads());
  const std::string old_name_reads = fmt::format("1 to {}", old_name);
  for (const char* read : {"sent: ", "to the old name: ", "the newcomer's: "}) {
    EXPECT_EQ(std::ranges::count(meanwhile, read + old_name_reads), 1) << read << "the newcomer's own message alone";
  }
  if (IsDeletion()) {
    EXPECT_EQ(meanwhile.back(), "by id: 404 ");
  } else {
    EXPECT_EQ(meanwhile.back(), fmt::format("by id: 200 {}", kNewName));
    EXPECT_EQ(std::ranges::count(meanwhile, fmt::format("sent: {} to {}", kSentToCrowded, kNewName)), 1);
    EXPECT_EQ(
        std::ranges::count(meanwhile, fmt::format("to the new name: {} to {}", LargeTables::kToCrowded, kNewName)), 1);
  }
}

// While a rename or a deletion moves the messages that address the name, another address's save is answered, and
// every read finds them as they are once they are moved.
TEST_P(LargeTablesLeftNameTest, AnotherAddressesSaveIsAnsweredWhileTheMessagesMoveAndEachReadFindsThemMoved) {
  const std::string old_name = LargeTables::LoginName(LargeTables::kCrowded);
  const Account crowded = LogInAs(LargeTables::kCrowded);
  const Account sender = LogInAs(kSender);
  const Account player = LogInAs(kPlayer);
  CloudTables watch(Database());
  std::atomic<bool> is_answered = false;
  std::jthread leaving([&] {
    const HttpResponse answer = IsDeletion()
                                    ? Send(HttpMethod::Delete, std::string(kApps) + "/users/me", "", crowded.token)
                                    : Rename(crowded, kNewName);
    EXPECT_EQ(answer.status, IsDeletion() ? 204 : 200);
    is_answered = true;
  });
  const auto is_left = [&] {
    const std::optional<StoredUser> user = watch.UserById(crowded.id);
    return IsDeletion() ? !user : user && user->login_name == kNewName;
  };
  const auto given_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!is_left() && std::chrono::steady_clock::now() < given_up) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // From another address, whose requests wait for none of the first's.
  httplib::Client other_address(m_listener.Url());
  other_address.set_interface("127.0.0.2");
  const httplib::Result save = other_address.Post(std::string(kApps) + "/users/me",
                                                  {{"torvinex-appid", "lumenhall"}, {"torvinex-token", player.token}},
                                                  R"({"DisplayName":"Saved"})", "application/json");
  EXPECT_EQ(save ? save->status : 0, 200);
  EXPECT_FALSE(is_answered) << "the save waited for the messages to move";
  // The renamed player finds every one under its new name, and the sender none still addressed to the deleted one.
  const std::string sent = Eq(team_tables::kUserId, LargeTables::LoginName(kSender));
  while (!is_answered) {
    if (IsDeletion()) {
      EXPECT_EQ(AddresseesOf(sender, sent).count(old_name), 0u);
    } else {
      EXPECT_EQ(AddresseesOf(crowded, Eq(team_tables::kAddressee, kNewName))[kNewName],
                size_t{LargeTables::kToCrowded});
    }
  }
  leaving.join();
  const std::string name = IsDeletion() ? old_name : kNewName;
  EXPECT_EQ(watch.TeamRecords(CloudTables::TeamIndex::PersonalMessagesByAddressee, name).size(),
            IsDeletion() ? 0u : size_t{LargeTables::kToCrowded});
}

INSTANTIATE_TEST_SUITE_P(Leaving, LargeTablesLeftNameTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Deletion" : "Rename"; });

}  // namespace
}  // namespace lh

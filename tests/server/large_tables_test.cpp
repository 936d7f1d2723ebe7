#include "server/large_tables.h"

#include <fmt/format.h>

#include "contract/team_tables.h"
#include "server/cloud_backend_fixture.h"
#include "server/cloud_tables.h"
#include "server/sql_database.h"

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

}  // namespace
}  // namespace lh

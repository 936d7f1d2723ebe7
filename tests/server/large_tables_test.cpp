#include "server/large_tables.h"

#include <fmt/format.h>

#include "contract/team_tables.h"
#include "server/cloud_backend_fixture.h"

namespace lh {
namespace {

/// The backend in-process on the large tables, filled as it has just started.
class LargeTablesTest : public CloudBackendTest {
 protected:
  void SetUp() override { LargeTables::Fill(m_root.Path() / "cloud.sqlite"); }

  Account LogInAs(int account) {
    const Json login =
        Json(JsonObject{{"username", LargeTables::LoginName(account)}, {"password", LargeTables::kPassword}});
    const HttpResponse answer = Send(HttpMethod::Post, "/api/oauth2/token", WriteJson(login));
    EXPECT_EQ(answer.status, 200);
    return {MemberOr<std::string>(Body(answer), "id"), MemberOr<std::string>(Body(answer), "access_token")};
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

}  // namespace
}  // namespace lh

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "server/cloud_backend_fixture.h"
#include "server/cloud_tables.h"

namespace lh {
namespace {

/// An account deleted while its own clients go on writing and logging in beside the deletion, over real connections.
class CloudDeletionTest : public CloudLoopbackTest {
 protected:
  static constexpr int kWriters = 4;
  static constexpr int kRounds = 5;

  /// Everything that the store still holds of the account: its records in any bucket and its tokens that open it.
  size_t RecordsLeft(const std::string& id) {
    CloudTables store(m_root.Path() / "cloud.sqlite");
    size_t left = 0;
    for (const char* bucket : {"GameUserShareData", "HeadBucket"}) {
      left += store.RecordsOf(bucket, id).size();
    }
    return left + store.RecordsOf("user/" + id + "/notes", id).size();
  }
};

TEST_F(CloudDeletionTest, OnceADeletionAnswersNoTokenOfTheAccountWorksAndNothingOfItIsStored) {
  const std::string me = std::string(kApps) + "/users/me";
  for (int round = 0; round < kRounds; ++round) {
    const std::string name = "dev-leaving-" + std::to_string(round);
    const Account account = SignUp(name);
    std::atomic<bool> deleted = false;
    std::mutex tokens_turn;
    std::vector<std::string> tokens = {account.token};
    std::vector<std::jthread> clients;
    for (int i = 0; i < kWriters; ++i) {
      clients.emplace_back([&, i] {
        const std::string path = i % 2 == 0 ? "/buckets/GameUserShareData/objects" : "/users/me/buckets/notes/objects";
        while (Send(HttpMethod::Post, kApps + path, R"({"DataType":4})", account.token).status == 201 || !deleted) {
        }
      });
    }
    clients.emplace_back([&] {
      // Password logins beside the deletion, each of whose tokens writes at once.
      for (int tries = 0; tries < 40 && !deleted; ++tries) {
        const Json login = Json(JsonObject{{"username", name}, {"password", kPassword}});
        const HttpResponse answer = Send(HttpMethod::Post, "/api/oauth2/token", WriteJson(login));
        const std::string token = MemberOr<std::string>(Body(answer), "access_token");
        if (!token.empty()) {
          const std::lock_guard lock(tokens_turn);
          tokens.push_back(token);
          Send(HttpMethod::Post, std::string(kApps) + "/buckets/GameUserShareData/objects", "{}", token);
        }
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50 + 30 * round));
    ASSERT_EQ(Send(HttpMethod::Delete, me, "", account.token).status, 204);
    deleted = true;
    clients.clear();
    EXPECT_EQ(RecordsLeft(account.id), 0) << round;
    for (const std::string& token : tokens) {
      EXPECT_EQ(Send(HttpMethod::Get, me, "", token).status, 401) << round;
      EXPECT_EQ(Send(HttpMethod::Post, std::string(kApps) + "/buckets/GameUserShareData/objects", "{}", token).status,
                401);
    }
  }
}

TEST_F(CloudDeletionTest, APictureAndItsFileTokenGoWithTheAccount) {
  const Account ana = SignUp("dev-ana");
  const Json file_server =
      Body(Query(ana, "FileServerBucket", R"({"bucketQuery":{"clause":{"type":"all"}}})")).at("results").at(0);
  const Account file{ana.id, MemberOr<std::string>(file_server, "Token")};
  const std::string picture = Create(file, "HeadBucket", "{}");
  const std::string notes = std::string(kApps) + "/users/me/buckets/notes/objects";
  ASSERT_EQ(Send(HttpMethod::Post, notes, "{}", ana.token).status, 201);
  ASSERT_EQ(Send(HttpMethod::Delete, std::string(kApps) + "/users/me", "", ana.token).status, 204);
  EXPECT_EQ(RecordsLeft(ana.id), 0);
  EXPECT_EQ(Send(HttpMethod::Post, std::string(kApps) + "/buckets/HeadBucket/objects", "{}", file.token).status, 401);
}

TEST_F(CloudDeletionTest, ALoginNameIsNeverEmpty) {
  const Account ana = SignUp("dev-ana");
  const std::string path = std::string(kApps) + "/users/" + ana.id;
  EXPECT_EQ(Send(HttpMethod::Post, path, R"({"loginName":""})", ana.token).status, 400);
  EXPECT_EQ(Send(HttpMethod::Post, path, R"({"loginName":"","DisplayName":"Changed"})", ana.token).status, 400);
  const Json kept = Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", ana.token));
  EXPECT_EQ(kept.at("loginName"), "dev-ana");
  EXPECT_EQ(kept.at("DisplayName"), "Ana");
  LogIn("dev-ana");
}

}  // namespace
}  // namespace lh

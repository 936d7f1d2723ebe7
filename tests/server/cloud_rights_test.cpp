#include <fmt/format.h>

#include "server/cloud_backend_fixture.h"

namespace lh {
namespace {

/// The rights of each bucket, asked over real connections in every form a bucket's name can take: plain, encoded,
/// encoded twice, holding a "/", in another case, and under the caller's own scope.
class CloudRightsTest : public CloudLoopbackTest {
 protected:
  static constexpr int kSkip = 0;

  /// A bucket as a path names it, what a caller sees of it, and the status of each other verb on one record. The
  /// record is the caller's own or another's, as the row says.
  struct Row {
    const Account& who;
    std::string bucket;
    size_t seen;
    int create;
    const std::string& record;
    int read;
    int change;
    int remove = kSkip;
  };

  size_t Seen(const Account& who, const std::string& bucket) {
    const HttpResponse answer =
        Send(HttpMethod::Post, kApps + bucket + "/query", R"({"bucketQuery":{"clause":{"type":"all"}}})", who.token);
    EXPECT_EQ(answer.status, 200) << bucket;
    return answer.status == 200 ? Body(answer).at("results").as_array().size() : 0;
  }

  void Check(const Row& row) {
    const std::string objects = kApps + row.bucket + "/objects";
    const std::string record = objects + "/" + row.record;
    EXPECT_EQ(Seen(row.who, row.bucket), row.seen) << row.bucket;
    EXPECT_EQ(Send(HttpMethod::Post, objects, R"({"n":1})", row.who.token).status, row.create) << row.bucket;
    EXPECT_EQ(Send(HttpMethod::Get, record, "", row.who.token).status, row.read) << row.bucket;
    EXPECT_EQ(Send(HttpMethod::Post, record, R"({"n":2})", row.who.token).status, row.change) << row.bucket;
    if (row.remove != kSkip) {
      EXPECT_EQ(Send(HttpMethod::Delete, record, "", row.who.token).status, row.remove) << row.bucket;
    }
  }

  Account m_ana = SignUp("dev-ana");
  Account m_bo = SignUp("dev-bo");
};

TEST_F(CloudRightsTest, EveryFormOfABucketNameKeepsItsRights) {
  const std::string share = Create(m_ana, "GameUserShareData", R"({"n":0})");
  const std::string team = Create(m_ana, "TeamDataTable", R"({"teamName":"Lanterns"})");
  const std::string info = MemberOr<std::string>(
      Body(Query(m_bo, "GameInfoBucket", R"({"bucketQuery":{"clause":{"type":"all"}}})")).at("results").at(0), "_id");
  const HttpResponse noted = Send(HttpMethod::Post, std::string(kApps) + "/users/me/buckets/notes/objects",
                                  R"({"secret":"ana's"})", m_ana.token);
  ASSERT_EQ(noted.status, 201);
  const std::string note = MemberOr<std::string>(Body(noted), "objectID");
  const std::string ana_notes = fmt::format("user%2F{}%2Fnotes", m_ana.id);

  const Row rows[] = {
      // The share bucket: its owner, another player, and the name encoded.
      {m_ana, "/buckets/GameUserShareData", 1, 201, share, 200, 200},
      {m_bo, "/buckets/GameUserShareData", 0, 201, share, 403, 403, 403},
      {m_bo, "/buckets/GameUserShare%44ata", 1, 201, share, 403, 403, 403},
      {m_ana, "/buckets/gameusersharedata", 0, 403, share, 404, 404, 404},
      // A user-scope record named through the application scope, encoded once and twice: no scope, no record.
      {m_bo, "/buckets/" + ana_notes, 0, 403, note, 404, 404, 404},
      {m_ana, "/buckets/" + ana_notes, 0, 403, note, 404, 404, 404},
      {m_bo, "/buckets/" + fmt::format("user%252F{}%252Fnotes", m_ana.id), 0, 403, note, 404, 404, 404},
      {m_bo, "/buckets/user%2Fx", 0, 403, note, 404, 404, 404},
      // The user scope: its owner alone; a name with "/" or "%" is no bucket there either.
      {m_ana, "/users/me/buckets/notes", 1, 201, note, 200, 200},
      {m_bo, "/users/me/buckets/notes", 0, 201, note, 404, 404, 404},
      {m_bo, "/users/me/buckets/" + fmt::format("..%2F{}%2Fnotes", m_ana.id), 0, 403, note, 404, 404, 404},
      {m_ana, "/users/me/buckets/notes%2F", 0, 403, note, 404, 404, 404},
      {m_ana, "/users/me/buckets/notes%2525", 0, 403, note, 404, 404, 404},
      {m_bo, "/users/me/buckets/GameUserShareData", 0, 201, share, 404, 404, 404},
      // The operator's buckets, the team tables and any other name.
      {m_bo, "/buckets/GameInfoBucket", 1, 403, info, 200, 403, 403},
      // The team rules refuse keys that no team record holds.
      {m_bo, "/buckets/TeamDataTable", 1, 403, team, 200, 403},
      {m_bo, "/buckets/NoSuchBucket", 0, 403, note, 404, 404, 404},
  };
  for (const Row& row : rows) {
    Check(row);
  }
  // Nothing above reached the user-scope record but its owner's change.
  const Json kept =
      Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me/buckets/notes/objects/" + note, "", m_ana.token));
  EXPECT_EQ(kept.at("secret"), "ana's");
  EXPECT_EQ(kept.at("n"), 2);
}

// Every record that the game makes is sent as an object, an empty one too: a creation without a body is malformed,
// like one whose body is no object, and stores nothing.
TEST_F(CloudRightsTest, ARecordIsMadeOfAnObjectAlone) {
  for (const std::string bucket : {"/buckets/GameUserShareData", "/users/me/buckets/notes"}) {
    const std::string objects = kApps + bucket + "/objects";
    for (const char* body : {"", "[1]", "null"}) {
      EXPECT_EQ(Send(HttpMethod::Post, objects, body, m_ana.token).status, 400) << bucket << " '" << body << "'";
    }
    EXPECT_EQ(Seen(m_ana, bucket), 0) << bucket;
    EXPECT_EQ(Send(HttpMethod::Post, objects, "{}", m_ana.token).status, 201) << bucket;
  }
}

/// The Kii scheme without `cloud.app_key`: a backend that makes its own key, which only its file server record tells.
class CloudKeylessKiiTest : public CloudLoopbackTest {
 protected:
  static bool WithoutKey() {
    Settings::Set("cloud.app_key", "");
    return true;
  }

  HttpResponse Deliver(const HttpRequest& request) override { return SendOverHttp(m_keyless_listener.Url(), request); }

  bool m_has_no_key = WithoutKey();
  StandInServer m_keyless{m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "keyless.sqlite")};
  HttpListener m_keyless_listener{HttpDeferringHandler([this](const HttpRequest& request, const HttpReply& reply) {
                                    m_keyless.HandleLater(request, reply);
                                  }),
                                  HttpListener::kLoopback, HttpListener::kAnyPort};
};

TEST_F(CloudKeylessKiiTest, RefusesEveryRequestWithoutTheKeyItMade) {
  const Account ana = SignUp("dev-keyless");
  const Json file_server =
      Body(Query(ana, "FileServerBucket", R"({"bucketQuery":{"clause":{"type":"all"}}})")).at("results").at(0);
  const std::string made = MemberOr<std::string>(file_server, "AppKey");
  EXPECT_GE(made.size(), 32);
  const auto kii = [&](std::optional<std::string> key) {
    HttpRequest request{.method = HttpMethod::Get, .url = std::string(kApps) + "/users/me"};
    request.headers.Set("Authorization", "Bearer " + ana.token);
    request.headers.Set("x-kii-appid", "lumenhall");
    if (key) {
      request.headers.Set("x-kii-appkey", *key);
    }
    return Deliver(request).status;
  };
  EXPECT_EQ(kii(std::nullopt), 401);
  EXPECT_EQ(kii(""), 401);
  EXPECT_EQ(kii("test-app-key"), 401);
  EXPECT_EQ(kii(made), 200);
  // The same key after a restart, so that games that read it keep it.
  m_keyless = StandInServer(m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "keyless.sqlite"));
  EXPECT_EQ(kii(made), 200);
}

}  // namespace
}  // namespace lh

#include <fmt/format.h>

#include <limits>

#include "server/cloud_backend_fixture.h"
#include "server/cloud_tables.h"

namespace lh {
namespace {

/// Players' pictures, uploaded as the game uploads them: with the file token of the file server's record, in the Kii
/// scheme, a new record each time, its body, then its publication.
class CloudPicturesTest : public CloudLoopbackTest {
 protected:
  static constexpr const char* kPictures = "/api/apps/lumenhall/buckets/HeadBucket/objects";

  /// The file token that the file server's record gives the account.
  std::string FileTokenOf(const Account& account) {
    const HttpResponse answer = Query(account, "FileServerBucket", R"({"bucketQuery":{"clause":{"type":"all"}}})");
    EXPECT_EQ(answer.status, 200);
    return MemberOr<std::string>(Body(answer).at("results").at(0), "Token");
  }

  HttpResponse AsFileServer(HttpMethod method, const std::string& path, const std::string& body,
                            const std::string& file_token) {
    HttpRequest request{.method = method, .url = kPictures + path, .body = body};
    request.headers.Set("Authorization", "Bearer " + file_token);
    request.headers.Set("x-kii-appid", "lumenhall");
    request.headers.Set("x-kii-appkey", kAppKey);
    request.headers.Set("Content-Type", method == HttpMethod::Put ? "image/jpeg" : "application/json");
    return Deliver(request);
  }

  struct Picture {
    std::string id;
    std::string url;
  };

  /// The game's upload: a record, its body and its publication fifty years ahead.
  Picture Upload(const std::string& file_token, const std::string& bytes) {
    const HttpResponse made = AsFileServer(HttpMethod::Post, "", "{}", file_token);
    EXPECT_EQ(made.status, 201);
    const std::string id = MemberOr<std::string>(Body(made), "objectID");
    EXPECT_EQ(AsFileServer(HttpMethod::Put, "/" + id + "/body", bytes, file_token).status, 204);
    const HttpResponse published =
        AsFileServer(HttpMethod::Post, "/" + id + "/body/publish", R"({"expiresAt":653000000000000000})", file_token);
    EXPECT_EQ(published.status, 200);
    return {id, MemberOr<std::string>(Body(published), "url")};
  }

  HttpResponse Download(const std::string& url) {
    return Deliver({.method = HttpMethod::Get, .url = url.substr(url.find("/api/"))});
  }

  Account m_ana = SignUp("dev-ana");
  Account m_bo = SignUp("dev-bo");
};

TEST_F(CloudPicturesTest, APictureIsChangedOrDeletedByItsMakerAlone) {
  const std::string ana_file = FileTokenOf(m_ana);
  const std::string bo_file = FileTokenOf(m_bo);
  EXPECT_NE(ana_file, bo_file);
  EXPECT_EQ(FileTokenOf(m_ana), ana_file) << "the same for each read, and kept nowhere";
  const Picture ana = Upload(ana_file, "ana's face");

  // Another player, with its own file token or its own login token, reads but never writes the picture.
  const std::string body = "/" + ana.id + "/body";
  for (const std::string& token : {bo_file, m_bo.token}) {
    EXPECT_EQ(AsFileServer(HttpMethod::Get, "/" + ana.id, "", token).status, 200);
    EXPECT_EQ(AsFileServer(HttpMethod::Put, body, "bo's bytes", token).status, 403);
    EXPECT_EQ(AsFileServer(HttpMethod::Post, "/" + ana.id, R"({"n":1})", token).status, 403);
    EXPECT_EQ(AsFileServer(HttpMethod::Post, body + "/publish", R"({"expiresAt":653000000000000000})", token).status,
              403);
    EXPECT_EQ(AsFileServer(HttpMethod::Delete, "/" + ana.id, "", token).status, 403);
  }
  EXPECT_EQ(Download(ana.url).body, "ana's face");
  // A token that looks like a file token but was not made for the account opens nothing.
  std::string forged = bo_file;
  forged.replace(0, m_ana.id.size(), m_ana.id);
  EXPECT_EQ(AsFileServer(HttpMethod::Put, body, "forged", forged).status, 401);

  EXPECT_EQ(AsFileServer(HttpMethod::Delete, "/" + ana.id, "", ana_file).status, 204);
  EXPECT_EQ(Download(ana.url).status, 404);
}

TEST_F(CloudPicturesTest, PicturesCountAgainstTheQuotaAndANewOneReplacesTheOld) {
  Settings::Set("cloud.account_bytes", "3000");
  m_server = StandInServer(m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
  const std::string file_token = FileTokenOf(m_ana);
  const std::string picture(1000, 'p');

  // The game uploads a picture each time the player changes it: the account holds the newest alone, and stays
  // within its quota however often it does.
  Picture shown;
  for (int change = 0; change < 5; ++change) {
    const Picture before = shown;
    shown = Upload(file_token, picture + std::to_string(change));
    EXPECT_EQ(Download(shown.url).status, 200) << change;
    if (!before.url.empty()) {
      EXPECT_EQ(Download(before.url).status, 404) << change;
    }
  }
  CloudTables store(m_root.Path() / "cloud.sqlite");
  EXPECT_EQ(store.RecordsOf("HeadBucket", m_ana.id).size(), 1);

  // A picture in progress beside the one shown: a body beyond the quota is refused and nothing of it kept.
  const HttpResponse made = AsFileServer(HttpMethod::Post, "", "{}", file_token);
  ASSERT_EQ(made.status, 201);
  const std::string next = MemberOr<std::string>(Body(made), "objectID");
  EXPECT_EQ(AsFileServer(HttpMethod::Put, "/" + next + "/body", std::string(2500, 'q'), file_token).status, 400);
  EXPECT_EQ(AsFileServer(HttpMethod::Get, "/" + next + "/body", "", file_token).status, 404);
  EXPECT_EQ(Download(shown.url).status, 200);
  // Share records and pictures share the quota.
  EXPECT_EQ(Send(HttpMethod::Post, std::string(kApps) + "/buckets/GameUserShareData/objects",
                 fmt::format(R"({{"v":"{}"}})", std::string(2000, 's')), m_ana.token)
                .status,
            400);
  Settings::Set("cloud.account_bytes", "");
}

TEST_F(CloudPicturesTest, APublicationFromBeforeTheEpochHasExpired) {
  const std::string file_token = FileTokenOf(m_ana);
  const Picture picture = Upload(file_token, "face");
  const std::string publish = "/" + picture.id + "/body/publish";
  for (const int64_t ticks : {std::numeric_limits<int64_t>::min(), int64_t{0}, int64_t{-1}}) {
    const HttpResponse published =
        AsFileServer(HttpMethod::Post, publish, fmt::format(R"({{"expiresAt":{}}})", ticks), file_token);
    ASSERT_EQ(published.status, 200);
    EXPECT_EQ(Download(MemberOr<std::string>(Body(published), "url")).status, 404) << ticks;
  }
}

}  // namespace
}  // namespace lh

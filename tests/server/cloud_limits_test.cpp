#include <functional>

#include "server/cloud_backend_fixture.h"
#include "server/cloud_limits.h"
#include "server/cloud_query.h"

namespace lh {
namespace {

class CloudLimitsTest : public CloudLoopbackTest {
 protected:
  /// A record whose arrays and objects nest `depth` levels deep, itself included.
  static std::string Nested(int depth, const std::string& extra_keys = "") {
    const auto levels = static_cast<size_t>(depth - 1);
    return R"({"deep":)" + std::string(levels, '[') + std::string(levels, ']') + extra_keys + "}";
  }

  HttpResponse UpdateUser(const Account& account, const std::string& body) {
    return Send(HttpMethod::Post, std::string(kApps) + "/users/" + account.id, body, account.token);
  }

  HttpResponse Register(const std::string& login_name, const std::string& keys) {
    const std::string body =
        R"({"loginName":")" + login_name + R"(","password":")" + kPassword + "\"," + keys.substr(1);
    return Send(HttpMethod::Post, std::string(kApps) + "/users", body);
  }

  static std::string Clause(const std::string& clause) { return R"({"bucketQuery":{"clause":)" + clause + "}}"; }

  Account m_ana = SignUp("dev-ana", R"(,"UserCoin":5)");
  Account m_bo = SignUp("dev-bo");
};

TEST_F(CloudLimitsTest, WhatAWriteTakesReadsBackFromEveryAnswer) {
  const std::string objects = std::string(kApps) + "/buckets/GameUserShareData/objects";
  const std::string record = Create(m_ana, "GameUserShareData", R"({"n":"t"})");
  struct Write {
    const char* what;
    std::function<HttpResponse(const std::string& record)> send;
    int status;
  };
  int registrations = 0;
  const Write writes[] = {
      {"a record made", [&](const std::string& r) { return Send(HttpMethod::Post, objects, r, m_ana.token); }, 201},
      {"a record changed",
       [&](const std::string& r) { return Send(HttpMethod::Post, objects + "/" + record, r, m_ana.token); }, 200},
      {"an account changed", [&](const std::string& r) { return UpdateUser(m_ana, r); }, 200},
      {"an account made",
       [&](const std::string& r) { return Register("dev-deep-" + std::to_string(++registrations), r); }, 201},
  };
  for (const int depth : {CloudLimits::kObjectDepth, CloudLimits::kObjectDepth + 1}) {
    const bool fits = depth <= CloudLimits::kObjectDepth;
    for (const Write& write : writes) {
      EXPECT_EQ(write.send(Nested(depth)).status, fits ? write.status : 400) << write.what << ", depth " << depth;
    }
  }
  // Its owner reads the bucket whole, wrapped in an answer; the client's parser takes what JSON may nest.
  for (const char* clause : {R"({"type":"all"})", R"({"type":"not","clause":{"type":"eq","field":"n","value":"x"}})"}) {
    const HttpResponse answer = Query(m_ana, "GameUserShareData", Clause(clause));
    ASSERT_EQ(answer.status, 200) << clause;
    EXPECT_EQ(Body(answer).at("results").as_array().size(), 2) << clause;
  }
  EXPECT_EQ(Send(HttpMethod::Get, objects + "/" + record, "", m_ana.token).status, 200);
  EXPECT_NO_THROW(Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", m_ana.token)));
  EXPECT_EQ(LogIn("dev-deep-1").token.size(), 64);
}

TEST_F(CloudLimitsTest, NumbersThatJsonCannotHoldAreRefused) {
  const std::string objects = std::string(kApps) + "/buckets/TeamDataTable/objects";
  const std::string user = std::string(kApps) + "/users/" + m_ana.id;
  const std::string query = std::string(kApps) + "/buckets/TeamDataTable/query";
  const std::pair<std::string, std::string> refused[] = {
      {user, R"({"UserCoin":1e999999})"},
      {user, R"({"UserCoin":-1e999999})"},
      {user, R"({"Items":[1,{"n":1e400}]})"},
      {user, "{\"UserCoin\":1" + std::string(400, '0') + "}"},
      {objects, R"({"v":1e999999})"},
      {query, R"({"bucketQuery":{"clause":{"type":"eq","field":"v","value":1e999999}}})"},
      {std::string(kApps) + "/users", R"({"loginName":"dev-cy","password":"24681357","UserCoin":1e999999})"},
  };
  for (const auto& [path, body] : refused) {
    EXPECT_EQ(Send(HttpMethod::Post, path, body, m_ana.token).status, 400) << path << " " << body;
  }
  const Json me = Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", m_ana.token));
  EXPECT_EQ(me.at("UserCoin"), 5);
  EXPECT_EQ(FindMember(me, "Items"), nullptr);
  EXPECT_EQ(Send(HttpMethod::Get, std::string(kApps) + "/users/LOGIN_NAME:dev-cy", "", m_ana.token).status, 404);

  // The largest that a double holds, and integers past 64 bits, which read as doubles, are still numbers.
  ASSERT_EQ(UpdateUser(m_ana, R"({"UserCoin":1.7e308,"Big":18446744073709551616})").status, 200);
  const Json kept = Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", m_ana.token));
  EXPECT_EQ(kept.at("UserCoin").as_double(), 1.7e308);
  EXPECT_EQ(kept.at("Big").as_double(), 18446744073709551616.0);
}

TEST_F(CloudLimitsTest, AStoredObjectGrowsNoLargerThanTheCap) {
  EXPECT_EQ(CloudLimits::FromSettings().ObjectBytes(), CloudLimits::kDefaultObjectBytes);
  for (const char* wrong : {"0", "-1", "many", "10k"}) {
    Settings::Set("cloud.max_object_bytes", wrong);
    EXPECT_THROW(CloudLimits::FromSettings(), std::runtime_error) << wrong;
  }
  Settings::Set("cloud.max_object_bytes", "2000");
  m_server = StandInServer(m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
  const std::string piece(800, 'x');
  const auto key = [&](int n) { return R"({"Key)" + std::to_string(n) + R"(":")" + piece + "\"}"; };

  // Each change is small; what the account would become is not.
  EXPECT_EQ(UpdateUser(m_ana, key(1)).status, 200);
  EXPECT_EQ(UpdateUser(m_ana, key(2)).status, 200);
  EXPECT_EQ(UpdateUser(m_ana, key(3)).status, 400);
  const Json me = Body(Send(HttpMethod::Get, std::string(kApps) + "/users/me", "", m_ana.token));
  EXPECT_TRUE(FindMember(me, "Key2"));
  EXPECT_FALSE(FindMember(me, "Key3"));

  const std::string objects = std::string(kApps) + "/buckets/GameUserShareData/objects";
  const std::string record = Create(m_bo, "GameUserShareData", key(1));
  EXPECT_EQ(Send(HttpMethod::Post, objects + "/" + record, key(2), m_bo.token).status, 200);
  EXPECT_EQ(Send(HttpMethod::Post, objects + "/" + record, key(3), m_bo.token).status, 400);
  EXPECT_EQ(Send(HttpMethod::Post, objects, R"({"a":")" + std::string(2000, 'x') + "\"}", m_bo.token).status, 400);
  EXPECT_EQ(Register("dev-cy", R"({"a":")" + std::string(2000, 'x') + "\"}").status, 400);
  Settings::Set("cloud.max_object_bytes", "");
}

TEST_F(CloudLimitsTest, AnAccountKeepsNoMoreThanItsQuota) {
  Settings::Set("cloud.account_records", "3");
  Settings::Set("cloud.account_bytes", "3000");
  m_server = StandInServer(m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
  const std::string share = std::string(kApps) + "/buckets/GameUserShareData/objects";
  const std::string own = std::string(kApps) + "/users/me/buckets/Saves/objects";
  const std::string text(1500, 'x');
  const std::string large = R"({"v":")" + text + "\"}";

  // Records: the share bucket and the account's own scope count together.
  const std::string first = Create(m_ana, "GameUserShareData", "{}");
  Create(m_ana, "GameUserShareData", "{}");
  EXPECT_EQ(Send(HttpMethod::Post, own, "{}", m_ana.token).status, 201);
  EXPECT_EQ(Send(HttpMethod::Post, share, "{}", m_ana.token).status, 400);
  EXPECT_EQ(Send(HttpMethod::Post, own, "{}", m_ana.token).status, 400);
  EXPECT_EQ(Send(HttpMethod::Delete, share + "/" + first, "", m_ana.token).status, 204);
  EXPECT_EQ(Send(HttpMethod::Post, share, "{}", m_ana.token).status, 201);

  // Bytes: of records and of their bodies; a change that shrinks passes.
  const std::string record = Create(m_bo, "GameUserShareData", large);
  EXPECT_EQ(Send(HttpMethod::Post, share, large, m_bo.token).status, 400);
  EXPECT_EQ(Send(HttpMethod::Post, share + "/" + record, R"({"w":")" + text + "\"}", m_bo.token).status, 400);
  HttpRequest upload{.method = HttpMethod::Put, .url = share + "/" + record + "/body", .body = text};
  upload.headers.Set("torvinex-appid", "lumenhall");
  upload.headers.Set("torvinex-token", m_bo.token);
  EXPECT_EQ(Deliver(upload).status, 400);
  EXPECT_EQ(Send(HttpMethod::Post, share + "/" + record, R"({"v":""})", m_bo.token).status, 200);
  upload.body = std::string(1400, 'y');
  EXPECT_EQ(Deliver(upload).status, 204);
  EXPECT_EQ(Send(HttpMethod::Post, share, large, m_bo.token).status, 400);

  for (const char* key : {"cloud.account_records", "cloud.account_bytes"}) {
    Settings::Set(key, "0");
    EXPECT_THROW(CloudLimits::FromSettings(), std::runtime_error) << key;
    Settings::Set(key, "");
  }
}

TEST_F(CloudLimitsTest, AQueryHoldsSoManyValuesAndTermsAtMost) {
  Create(m_ana, "GameUserShareData", R"({"n":7})");
  const auto numbers = [](size_t count) {
    std::string values;
    for (size_t i = 1; i <= count; ++i) {
      values += (i > 1 ? "," : "") + std::to_string(i);
    }
    return values;
  };
  const auto in = [&](size_t count) { return R"({"type":"in","field":"n","values":[)" + numbers(count) + "]}"; };
  /// "or" counts one term, and so does each clause in it.
  const auto any_of = [](size_t count, const std::string& clause) {
    std::string clauses;
    for (size_t i = 0; i < count; ++i) {
      clauses += (i > 0 ? "," : "") + clause;
    }
    return R"({"type":"or","clauses":[)" + clauses + "]}";
  };
  const std::string equal = R"({"type":"eq","field":"n","value":7})";
  struct Case {
    const char* name;
    std::string clause;
    int status;
  };
  const Case cases[] = {
      {"as many values as an \"in\" holds", in(kMaxInValues), 200},
      {"one value more", in(kMaxInValues + 1), 400},
      {"a flood of values, longer than a query's body may be", in(45'000), 413},
      {"as many terms as a query holds", any_of(kMaxClauseTerms - 1, equal), 200},
      {"one term more", any_of(kMaxClauseTerms, equal), 400},
      {"values that count as terms", any_of(2, in(kMaxInValues)), 400},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const HttpResponse answer = Query(m_ana, "GameUserShareData", Clause(test.clause));
    ASSERT_EQ(answer.status, test.status);
    if (test.status == 200) {
      EXPECT_EQ(Body(answer).at("results").as_array().size(), 1);
    }
  }
}

}  // namespace
}  // namespace lh

/*
 * Gives the cloud tests a backend with an empty database in a temporary folder, and helpers that
 * build requests, sign accounts up and read answers. The helpers all go through Send, which builds
 * a request in one of two header schemes and passes it to the virtual Deliver. Overriding Deliver
 * is therefore enough to run the same helpers over real connections, as the loopback fixture does.
 * The members depend on the order in which they are declared.
 */
#pragma once

#include <string>

#include "platform/core/json.h"
#include "platform/device/settings.h"
#include "server/http_listener.h"
#include "server/served_stand_in.h"
#include "server/stand_in_server.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace lh {

/// The cloud backend behind the in-process door, with an empty database.
class CloudBackendTest : public EngineTest {
 protected:
  // Decides how RequestOf carries the credentials: Kii as a bearer token with app id and key,
  // Torvinex as a plain token header with the app id alone.
  enum class Scheme { Kii, Torvinex };
  static constexpr const char* kAppKey = "test-app-key";
  static constexpr const char* kPassword = "24681357";
  static constexpr const char* kApps = "/api/apps/lumenhall";

  /// Before the backend starts, which reads them.
  static bool SetUpSettings() {
    Settings::Set("cloud.app_key", kAppKey);
    Settings::Set("cloud.mail_domain", "players.test");
    return true;
  }

  // What a login returns. A test may also fill in just the token, to act as a caller that has no
  // user id.
  struct Account {
    std::string id;
    std::string token;
  };

  HttpResponse Send(HttpMethod method, const std::string& path, const std::string& body = "",
                    const std::string& token = "", Scheme scheme = Scheme::Torvinex) {
    return Deliver(RequestOf(method, path, body, token, scheme));
  }

  // Sets the token header even when the token is empty, so a request without a user still proves
  // its app.
  static HttpRequest RequestOf(HttpMethod method, const std::string& path, const std::string& body = "",
                               const std::string& token = "", Scheme scheme = Scheme::Torvinex) {
    HttpRequest request{.method = method, .url = path, .body = body};
    if (scheme == Scheme::Kii) {
      request.headers.Set("Authorization", "Bearer " + token);
      request.headers.Set("x-kii-appid", "lumenhall");
      request.headers.Set("x-kii-appkey", kAppKey);
    } else {
      request.headers.Set("torvinex-token", token);
      request.headers.Set("torvinex-appid", "lumenhall");
    }
    return request;
  }

  /// In-process; the loopback fixture below sends it over HTTP instead.
  virtual HttpResponse Deliver(const HttpRequest& request) { return m_server.Handle(request); }

  static Json Body(const HttpResponse& response) { return ParseJson(response.body); }

  /// Registers and logs in.
  Account SignUp(const std::string& login_name, const std::string& extra_keys = "") {
    const std::string body = R"({"loginName":")" + login_name + R"(","password":")" + kPassword +
                             R"(","DisplayName":"Ana")" + extra_keys + "}";
    EXPECT_EQ(Send(HttpMethod::Post, std::string(kApps) + "/users", body).status, 201) << login_name;
    return LogIn(login_name);
  }

  Account LogIn(const std::string& login_name) {
    const Json login = Json(JsonObject{{"username", login_name}, {"password", kPassword}});
    const HttpResponse answer = Send(HttpMethod::Post, "/api/oauth2/token", WriteJson(login));
    EXPECT_EQ(answer.status, 200) << login_name;
    const Json json = Body(answer);
    return {MemberOr<std::string>(json, "id"), MemberOr<std::string>(json, "access_token")};
  }

  /// The new record's id.
  std::string Create(const Account& account, const std::string& bucket, const std::string& record) {
    const HttpResponse answer =
        Send(HttpMethod::Post, std::string(kApps) + "/buckets/" + bucket + "/objects", record, account.token);
    EXPECT_EQ(answer.status, 201) << bucket << " " << record;
    // A refused request fails the test above but doesn't stop it; the caller gets an empty id.
    return answer.status == 201 ? MemberOr<std::string>(Body(answer), "objectID") : "";
  }

  HttpResponse Query(const Account& account, const std::string& bucket, const std::string& query) {
    return Send(HttpMethod::Post, std::string(kApps) + "/buckets/" + bucket + "/query", query, account.token);
  }

  // Exists for its initializer, which has to run before m_server is built. Moved below it, the
  // settings would come too late.
  bool m_has_settings = SetUpSettings();
  TempFolder m_root;
  // Needs the folder above to exist, and is destroyed before it, as members go in reverse order.
  StandInServer m_server{m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "cloud.sqlite")};
};

/// The same backend served on a port of this machine, as `lumenhall-server` serves it: requests come over real
/// connections, several at once.
class CloudLoopbackTest : public CloudBackendTest {
 protected:
  HttpResponse Deliver(const HttpRequest& request) override { return SendOverHttp(m_listener.Url(), request); }

  // Holds on to the base class's m_server, which is built before it and outlives it. Requests sent
  // while the base is still being built would use the in-process Deliver.
  ServedStandIn m_listener{m_server, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{}};
};

}  // namespace lh

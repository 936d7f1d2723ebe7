/*
 * Sets up an in-process backend, the client's HTTP hook and the login state, so that team tests
 * run against real request handling. The constructor boots the game, points a server and a direct
 * table handle at one SQLite file, routes the client's HTTP to that server, then signs up and logs
 * in the player. The helpers call the server object directly, past the hook, so their requests are
 * neither recorded in `m_seen` nor stopped by `m_refused`.
 */
#include "teams/team_test.h"

#include <fmt/format.h>

#include "cloud/cloud_game_user.h"
#include "framework/app/app.h"
#include "platform/core/json.h"
#include "platform/net/http.h"
#include "platform/store/prefs.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/settings/lumenhall_setting_data.h"

namespace lh {
namespace {

constexpr const char* kApps = "/api/apps/lumenhall";
constexpr const char* kPassword = "13572468";

HttpRequest Request(HttpMethod method, const std::string& path, const std::string& body, const std::string& token) {
  HttpRequest request{.method = method, .url = path, .body = body};
  request.headers.Set("torvinex-appid", "lumenhall");
  request.headers.Set("torvinex-token", token);
  return request;
}

std::string PathOf(const std::string& url) {
  const size_t start = url.find(kApps);
  return start == std::string::npos ? url : url.substr(start + std::string(kApps).size());
}

}  // namespace

TeamTest::TeamTest() {
  Boot();
  LoadBundle("datas/gamedatas");
  LumenhalleApp::SettingData = LumenhallSettingData::Load();
  m_config = CloudInitializing::Instance;
  App::SetDevelopMode(true);
  WallClock::Set(DateTime(2026, 1, 28, 9, 0, 0).AsUtc());  // a Wednesday
  m_server =
      std::make_shared<StandInServer>(m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "cloud.sqlite"));
  m_store = std::make_unique<CloudTables>(m_root.Path() / "cloud.sqlite");
  // A request is recorded before the refusal is decided, so `TakeRequests` lists refused ones too.
  // The refusal is a substring match on the whole URL, and an empty string is found in any string,
  // so without the `empty()` check everything would get a 500.
  Http::UseInProcessServer([this](const HttpRequest& request) {
    m_seen.push_back(std::string(HttpMethodName(request.method)) + " " + PathOf(request.url));
    if (!m_refused.empty() && request.url.find(m_refused) != std::string::npos) {
      return HttpResponse{.status = 500, .body = "{}"};
    }
    return m_server->Handle(request);
  });
  CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
  Prefs::Set("FirebaseFlagCloudSwitchTeam", 1);
  LocalUser::Current().AvailabeStage = 30;
  // Differs from the login name "ana-device" on purpose, so a test can tell a record's `userName`
  // from its `userId`.
  LocalUser::Current().NickName = "Ana";
  m_player = SignUp("ana-device");
  LogIn(m_player);
}

// The clock, the flag instance and the settings are static state that would otherwise carry over
// into the next test.
TeamTest::~TeamTest() {
  WallClock::Reset();
  CloudFlag::SetInstance(nullptr);
  LumenhalleApp::SettingData.reset();
}

TeamTest::Account TeamTest::SignUp(const std::string& name) {
  const std::string login = WriteJson(JsonObject{{"loginName", name}, {"password", kPassword}});
  EXPECT_EQ(m_server->Handle(Request(HttpMethod::Post, std::string(kApps) + "/users", login, "")).status, 201);
  const std::string credentials = WriteJson(JsonObject{{"username", name}, {"password", kPassword}});
  const Json token = ParseJson(m_server->Handle(Request(HttpMethod::Post, "/api/oauth2/token", credentials, "")).body);
  return {name, MemberOr<std::string>(token, "id"), MemberOr<std::string>(token, "access_token")};
}

// Sets client state alone and asks the backend nothing; the token must come from an earlier
// `SignUp`.
void TeamTest::LogIn(const Account& account) {
  m_config->Token = account.token;
  auto user = std::make_shared<CloudGameUser>();
  user->SetUserId(account.id);
  m_login.CurrentUser = user;
  m_login.Account = account.name;
  m_login.CurrLoginState = CloudLoginState::LoginSuccess;
}

std::string TeamTest::Seed(const Account& account, const char* table, const std::string& record) {
  JsonObject json = ParseJson(record).as_object();
  const int64_t now = (WallClock::UtcNow() - DateTime::UnixEpoch()).Ticks() / kTicksPerMillisecond;
  // Eight hex digits of Unix seconds, then sixteen of a counter. At 2026-01-28 09:00:00 UTC, which
  // is 1769590800 seconds, the first id is 6979d010 followed by 0000000000000001. The counter
  // keeps ids apart when several records are seeded within one second.
  const std::string id = fmt::format("{:08x}{:016x}", now / 1000, ++m_seeded);
  json["_id"] = id;
  json["_owner"] = account.id;
  json["_created"] = now;
  json["_modified"] = now;
  json["_version"] = 1;
  EXPECT_TRUE(m_store->AddRecord(table, {.id = id, .owner = account.id, .json = WriteJson(json)})) << table << record;
  return id;
}

void TeamTest::ChangeStored(const char* table, const std::string& id, const JsonObject& changes) {
  const std::optional<StoredRecord> record = m_store->Record(table, id);
  // A failed ASSERT leaves this helper, not the calling test, which runs on with the record
  // unchanged.
  ASSERT_TRUE(record) << table << " " << id;
  JsonObject json = ParseJson(record->json).as_object();
  for (const auto& [key, value] : changes) {
    json[key] = value;
  }
  m_store->ChangeRecord(table, id, WriteJson(json));
}

// `account.name` keeps the old login name afterwards, as the account is passed as const.
void TeamTest::Rename(const Account& account, const std::string& loginName) {
  const std::string body = WriteJson(JsonObject{{"loginName", loginName}});
  const HttpResponse answer =
      m_server->Handle(Request(HttpMethod::Post, std::string(kApps) + "/users/me", body, account.token));
  EXPECT_EQ(answer.status, 200) << answer.body;
}

Json TeamTest::Stored(const Account& account, const char* table, const std::string& id) {
  const std::string path = std::string(kApps) + "/buckets/" + table + "/objects/" + id;
  const HttpResponse answer = m_server->Handle(Request(HttpMethod::Get, path, "", account.token));
  return answer.status == 200 ? ParseJson(answer.body) : Json();
}

void TeamTest::StartService() {
  m_teams.DetectActive();
  m_teams.InitData();
  m_teams.RequestData();
  Settle();
}

}  // namespace lh

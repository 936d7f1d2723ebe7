#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "cloud/account_deletion.h"
#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_store.h"
#include "cloud/cloud_test.h"
#include "cloud/rest/cloud_file_bucket.h"
#include "cloud/unanswered_registrations.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/wall_clock.h"
#include "platform/device/data_folder.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "platform/render/bitmap.h"
#include "platform/render/texture.h"
#include "server/served_stand_in.h"
#include "server/stand_in_server.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "support/corrupting_proxy.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace lh {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kPassword = "24681357";
constexpr std::string_view kUsersPath = "/api/apps/lumenhall/users/";

/// The first scene's cloud configuration with the cloud switched on, against the game's own backend in this process,
/// which notes each request. The login manager and the cloud store are made afresh by `Restart`, as a new start of
/// the game on the same data would make them.
class CloudLoginTest : public FrameworkTest {
 protected:
  CloudLoginTest() {
    StartApp();
    // A run of several tests shares the data folder: each starts as a first start.
    DB::DeleteAll();
    std::filesystem::remove(DataFolder::Path() / "device_id");
    LocalUser::Current().NickName = "User";
    LocalUser::Current().Coins = 0;
    App::SetDevelopMode(true);
    Http::UseInProcessServer([this](const HttpRequest& request) {
      m_requests.push_back(request);
      const bool isStandIn =
          m_standIn && request.method == HttpMethod::Post && request.url.starts_with(m_standIn->first);
      if (isStandIn) {
        return m_standIn->second;
      }
      HttpResponse answer = m_backend.Handle(request);
      if (m_corrupt) {
        m_corrupt(request, answer);
      }
      return answer;
    });
    Restart();
  }

  static void Settle() { RunFrames(3); }

  /// Runs frames as the game's per-frame hook would, which steps the login manager.
  void RunHooked(float seconds) {
    RunUntil(
        [&] {
          m_login->Update();
          return false;
        },
        seconds);
  }

  void Restart() {
    m_login.reset();
    m_store.reset();
    m_store.emplace();
    m_login.emplace();
    CloudSyncManager::Instance->SetSyncLocalObject(LocalUser::Current());
  }

  /// Logs in as a fresh start or a restart would, and runs the merge that the home map asks for.
  void LogInAndMerge() {
    m_login->AutoLogin();
    ASSERT_TRUE(RunUntil([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }, 5));
    ASSERT_EQ(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
    ASSERT_TRUE(Merge());
  }

  /// The merge that the home map asks for, with the cloud side that the game's sync handlers would give it.
  bool Merge() {
    CloudSyncManager::Instance->SetSyncServerObject(m_login->CurrentUser);
    return m_login->SyncDataToClient();
  }

  /// "POST /api/apps/lumenhall/users" and the like, of the requests since the last call.
  std::vector<std::string> TakeRequests() {
    std::vector<std::string> lines;
    for (const HttpRequest& request : std::exchange(m_requests, {})) {
      lines.push_back(std::string(HttpMethodName(request.method)) + " " + request.url);
    }
    return lines;
  }

  std::vector<HttpRequest> UserUpdates() const {
    std::vector<HttpRequest> updates;
    for (const HttpRequest& request : m_requests) {
      const bool isUpdate = request.method == HttpMethod::Post && request.url.starts_with(kUsersPath);
      if (isUpdate) {
        updates.push_back(request);
      }
    }
    return updates;
  }

  /// Before the backend and the first scene, which read them.
  static bool SetUpSettings() {
    Settings::Set("cloud.password", kPassword);
    Settings::Set("cloud.app_key", "test-app-key");
    Settings::Set("cloud.mail_domain", "players.test");
    return true;
  }

  bool m_hasSettings = SetUpSettings();
  TempFolder m_root;
  StandInServer m_backend{m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "cloud.sqlite")};
  std::vector<HttpRequest> m_requests;
  /// When set, what the backend answers every POST under that path with, in place of its own answer.
  std::optional<std::pair<std::string, HttpResponse>> m_standIn;
  /// When set, changes what the backend answered, as a broken proxy would; the backend has done its work.
  std::function<void(const HttpRequest&, HttpResponse&)> m_corrupt;
  std::optional<CloudStore> m_store;
  std::optional<CloudLoginManager> m_login;
};

TEST_F(CloudLoginTest, AFreshStartRegistersTheDeviceAndARestartLogsInByToken) {
  m_login->AutoLogin();
  RunUntil([&] { return m_login->CurrLoginState == CloudLoginState::LoginSuccess; }, 5);
  ASSERT_EQ(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
  const std::vector<std::string> first = TakeRequests();
  ASSERT_GE(first.size(), 3);
  EXPECT_EQ(first[0], "POST /api/apps/lumenhall/users");
  EXPECT_EQ(first[1], "POST /api/oauth2/token");
  // The login's token reads its own record, which must be of the login's id.
  EXPECT_THAT(first, Contains("GET /api/apps/lumenhall/users/me"));
  const std::string account = Device::Id();
  EXPECT_EQ(m_login->Account, account);
  EXPECT_EQ(DB::GetString("CloudAccount"), account);
  EXPECT_FALSE(DB::GetString("kiitoken").empty());
  const std::string id = m_login->CurrentUser->UserId();
  EXPECT_EQ(id.size(), 24);
  EXPECT_THAT(first, Not(Contains("GET /api/apps/lumenhall/users/" + id)));
  EXPECT_EQ(m_login->CurrentUser->NumberId(), 1);
  EXPECT_FALSE(m_login->CurrentUser->Has("password"));
  // The local name, which a first start leaves automatic.
  EXPECT_EQ(m_login->CurrentUser->DisplayName(), "User");

  Restart();
  m_login->AutoLogin();
  RunUntil([&] { return m_login->CurrLoginState == CloudLoginState::LoginSuccess; }, 5);
  ASSERT_EQ(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
  const std::vector<std::string> again = TakeRequests();
  EXPECT_THAT(again, Contains("GET /api/apps/lumenhall/users/me"));
  EXPECT_THAT(again, Not(Contains("POST /api/apps/lumenhall/users")));
  EXPECT_THAT(again, Not(Contains("POST /api/oauth2/token")));
  EXPECT_EQ(m_login->CurrentUser->UserId(), id);
  EXPECT_EQ(m_login->Account, account);
}

TEST_F(CloudLoginTest, TheKiiKindNumbersByMailAndSendsEveryKey) {
  CloudInitializing::Instance->ServerType = CloudServerType::Kii;
  Restart();
  LogInAndMerge();
  const std::shared_ptr<CloudGameUser> user = m_login->CurrentUser;
  EXPECT_EQ(user->GetString("emailAddress"), "1@players.test");
  EXPECT_EQ(user->NumberId(), 1);
  EXPECT_EQ(user->UserId().size(), 24);
  EXPECT_NEAR((user->ServerTime() - WallClock::UtcNow()).TotalSeconds(), 0, 5);
  m_requests.clear();
  user->SetJson("UserCoin", Json(3));
  user->Update({});
  user->Update({});
  Settle();
  ASSERT_EQ(UserUpdates().size(), 2);
  EXPECT_EQ(UserUpdates()[0].body, UserUpdates()[1].body);
  EXPECT_THAT(UserUpdates()[1].body, HasSubstr("\"UserCoin\":3"));
  EXPECT_THAT(UserUpdates()[1].body, HasSubstr("\"loginName\""));
}

TEST_F(CloudLoginTest, ATakenNameLogsInToItAndAWrongPasswordFails) {
  LogInAndMerge();
  const std::string id = m_login->CurrentUser->UserId();
  m_login->LogOut();
  EXPECT_EQ(m_login->CurrLoginState, CloudLoginState::UnLogin);
  EXPECT_FALSE(DB::HasKey("kiitoken"));

  // No token: the device registers again, the backend answers 409, and the password opens the account.
  LogInAndMerge();
  EXPECT_EQ(m_login->CurrentUser->UserId(), id);

  m_login->LogOut();
  Settings::Set("cloud.password", "13572468");
  Restart();
  bool failed = false;
  m_login->OnLoginStateChange.Add([&](CloudLoginState state) { failed |= state == CloudLoginState::LoginFailed; });
  m_login->AutoLogin();
  RunUntil([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }, 5);
  EXPECT_TRUE(failed);
  // The social login's listener logs a failed login out.
  EXPECT_EQ(m_login->CurrLoginState, CloudLoginState::UnLogin);
  EXPECT_TRUE(m_login->CurrentUser->UserId().empty());
}

TEST_F(CloudLoginTest, ARetryStartsAgainFromTheStepThatFailed) {
  const auto runLogin = [&] {
    m_login->RetryAutoLogin();
    RunUntil([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }, 5);
  };
  Http::SetReachability(Reachability::None);
  m_login->AutoLogin();
  RunUntil([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }, 5);
  // The social login's listener logs a failed login out: a retry then starts from the beginning.
  EXPECT_EQ(m_login->CurrLoginFlow, CloudLoginFlow::None);
  Http::SetReachability(Reachability::LocalNetwork);
  runLogin();
  EXPECT_EQ(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
  EXPECT_EQ(m_login->CurrLoginFlow, CloudLoginFlow::EndLogin);

  // A password login that failed is tried again as one.
  const std::string id = m_login->CurrentUser->UserId();
  m_login->CurrLoginState = CloudLoginState::LoginFailed;
  m_login->ChangeLoginFlow(CloudLoginFlow::TryLoginAccount);
  RunFrames(10);
  TakeRequests();
  runLogin();
  EXPECT_EQ(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
  const std::vector<std::string> again = TakeRequests();
  EXPECT_THAT(again, Contains("POST /api/oauth2/token"));
  EXPECT_THAT(again, Not(Contains("POST /api/apps/lumenhall/users")));
  EXPECT_EQ(m_login->CurrentUser->UserId(), id);

  RunFrames(10);
  const size_t sent = m_requests.size();
  m_login->RetryAutoLogin();
  RunFrames(10);
  EXPECT_EQ(m_requests.size(), sent);
}

TEST_F(CloudLoginTest, AFailedTokenLoginDropsTheTokenButKeepsTheNameChosenOffline) {
  DB::SetString("kiitoken", "a-token-the-backend-never-made");
  DB::SetString("DisplayName", "Marigold");
  DB::SetString("HeadUrl", "portrait_3");
  std::vector<CloudLoginState> states;
  m_login->OnLoginStateChange.Add([&](CloudLoginState state) { states.push_back(state); });
  m_login->AutoLogin();
  RunFrames(5);
  // The social login's own listener may log out inside the failure's event: only the end is certain.
  EXPECT_THAT(states, Contains(CloudLoginState::LoginFailed));
  EXPECT_EQ(states.back(), CloudLoginState::UnLogin);
  EXPECT_EQ(m_login->CurrLoginState, CloudLoginState::UnLogin);
  EXPECT_FALSE(DB::HasKey("kiitoken"));
  EXPECT_EQ(DB::GetString("DisplayName"), "Marigold");
  EXPECT_EQ(DB::GetString("HeadUrl"), "portrait_3");

  // A logout of an account that was logged in forgets them.
  LogInAndMerge();
  m_login->LogOut();
  EXPECT_FALSE(DB::HasKey("DisplayName"));
  EXPECT_FALSE(DB::HasKey("HeadUrl"));
}

TEST_F(CloudLoginTest, AnUpdateSendsOnlyTheKeysWhoseTextChanged) {
  LogInAndMerge();
  const std::shared_ptr<CloudGameUser> user = m_login->CurrentUser;
  std::vector<std::string> sentKeys;
  user->OnFieldsChange.Add([&](const std::string& key) { sentKeys.push_back(key); });
  m_requests.clear();

  std::vector<std::pair<WebRequestResult, int>> outcomes;
  const auto note = [&](std::shared_ptr<CloudUser>, const CloudRequestState& state) {
    outcomes.emplace_back(state.Result, state.ResponseCode);
  };
  user->SetJson("UserCoin", Json(5));
  user->SetJson("TeamId", Json("t-1"));
  user->Update(note);
  // Changed while the first update is in flight: it must go with the next one.
  user->SetJson("TeamId", Json("t-2"));
  Settle();
  ASSERT_EQ(UserUpdates().size(), 1);
  EXPECT_EQ(ParseJson(UserUpdates()[0].body), ParseJson(R"({"UserCoin":5,"TeamId":"t-1"})"));
  EXPECT_THAT(sentKeys, testing::UnorderedElementsAre("UserCoin", "TeamId"));

  // 5 and "5" are one text; null and "" are too.
  user->SetJson("UserCoin", Json("5"));
  user->Update(note);
  Settle();
  ASSERT_EQ(UserUpdates().size(), 2);
  EXPECT_EQ(ParseJson(UserUpdates()[1].body), ParseJson(R"({"TeamId":"t-2"})"));
  user->Update(note);
  EXPECT_THAT(outcomes,
              ElementsAre(std::pair(WebRequestResult::Success, 200), std::pair(WebRequestResult::Success, 200),
                          std::pair(WebRequestResult::InProgress, 200)));
  EXPECT_EQ(UserUpdates().size(), 2);

  user->SetLoginTime(DateTime(2026, 1, 31, 9, 0, 0));
  user->SetJson("StoryId", Json(3));
  user->Update(note);
  Settle();
  EXPECT_THAT(UserUpdates().back().body, Not(HasSubstr("LoginTime")));
  EXPECT_THAT(UserUpdates().back().body, Not(HasSubstr("\"_id\"")));
}

TEST_F(CloudLoginTest, UploadsWaitAQuarterSecondAndOneAtATime) {
  int succeeded = 0;
  int failed = 0;
  const Action onSuccess = [&] { ++succeeded; };
  const Action onError = [&] { ++failed; };
  m_login->AutoLogin();
  RunUntil([&] { return m_login->CurrLoginState == CloudLoginState::LoginSuccess; }, 5);
  // Before the first merge nothing goes up.
  m_login->UploadUserData(onSuccess, onError);
  EXPECT_FALSE(m_login->IsUploadingUserData);
  ASSERT_TRUE(Merge());
  m_requests.clear();

  LocalUser::Current().Coins = 40;
  m_login->UploadUserData(onSuccess, onError);
  RunHooked(0.1f);
  m_login->UploadUserData(onSuccess, onError);
  RunHooked(0.1f);
  EXPECT_THAT(UserUpdates(), IsEmpty());
  RunHooked(0.1f);
  Settle();
  ASSERT_EQ(UserUpdates().size(), 1);
  EXPECT_THAT(UserUpdates()[0].body, HasSubstr("\"UserCoin\":40"));
  EXPECT_FALSE(m_login->IsUploadingUserData);
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(failed, 0);

  // Nothing changed since: the save sends nothing, and that is not a success.
  m_login->UploadUserData(onSuccess, onError);
  RunHooked(0.3f);
  EXPECT_EQ(UserUpdates().size(), 1);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(m_login->IsUploadingUserData);

  // A cloud save of a newer build refuses them all.
  m_login->CurrentUser->SetJson("AppVer", Json(App::BuildVersionNum() + 1));
  m_login->UploadUserData(onSuccess, onError);
  EXPECT_FALSE(m_login->IsUploadingUserData);
}

TEST_F(CloudLoginTest, ASaveOfANewerBuildIsNeitherMergedNorOverwritten) {
  m_login->AutoLogin();
  RunUntil([&] { return m_login->CurrLoginState == CloudLoginState::LoginSuccess; }, 5);
  m_login->CurrentUser->SetJson("AppVer", Json(App::BuildVersionNum() + 1));
  EXPECT_FALSE(Merge());
  EXPECT_TRUE(m_login->IsLowVersion);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("client app is low version!")));
  // The merge's turn has passed: the next load asks in vain.
  EXPECT_FALSE(Merge());
  m_login->UploadUserData();
  EXPECT_FALSE(m_login->IsUploadingUserData);
}

TEST_F(CloudLoginTest, ALogoutDropsAPendingUploadWithItsErrorCallback) {
  LogInAndMerge();
  m_requests.clear();
  int failed = 0;
  m_login->CurrentUser->SetJson("UserCoin", Json(7));
  m_login->UploadUserData({}, [&] { ++failed; });
  m_login->LogOut();
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(m_login->IsUploadingUserData);
  RunHooked(0.5f);
  EXPECT_THAT(UserUpdates(), IsEmpty());
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CloudLoginTest, ALoginAnsweredBadlyFailsLoggedAndTheNextStartLogsIn) {
  const std::pair<const char*, const char*> cases[] = {
      {"<html>busy</html>", "not JSON"},
      {R"({"id":"a1","access_token":)", "cut short"},
      {R"(["id","a1"])", "a list"},
      {R"({"id":7,"access_token":true})", "mistyped"},
  };
  LocalUser::Current().SetNickName("Chosen");
  LocalUser::Current().Coins = 120;
  for (const auto& [answer, what] : cases) {
    SCOPED_TRACE(what);
    m_standIn.emplace("/api/oauth2/token", HttpResponse{.status = 200, .body = answer});
    m_login->AutoLogin();
    EXPECT_TRUE(RunUntil([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }, 5));
    EXPECT_NE(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
    EXPECT_TRUE(DB::GetString("kiitoken").empty());
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Cloud")));
    EXPECT_EQ(LocalUser::Current().Coins, 120);
    EXPECT_EQ(DB::GetString("DisplayName"), "Chosen");
  }
  m_standIn.reset();
  LogInAndMerge();
  EXPECT_EQ(LocalUser::Current().Coins, 120);
  EXPECT_EQ(m_login->CurrentUser->GetString("DisplayName"), "Chosen");
}

TEST_F(CloudLoginTest, AFailedUploadCallsItsErrorAndItsValuesGoUpWithTheNext) {
  LogInAndMerge();
  int failed = 0;
  m_standIn.emplace(std::string(kUsersPath), HttpResponse{.status = 503, .body = "busy"});
  LocalUser::Current().Coins = 77;
  m_login->UploadUserData({}, [&] { ++failed; });
  RunHooked(0.3f);
  Settle();
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(m_login->IsUploadingUserData);
  TakeErrors();

  m_standIn.reset();
  m_requests.clear();
  m_login->UploadUserData({}, [&] { ++failed; });
  RunHooked(0.3f);
  Settle();
  ASSERT_EQ(UserUpdates().size(), 1);
  EXPECT_THAT(UserUpdates()[0].body, HasSubstr("\"UserCoin\":77"));
  EXPECT_EQ(failed, 1);
}

TEST_F(CloudLoginTest, AMergeForAnAccountWhoseIdIsNotHexLogsItsLine) {
  m_login->AutoLogin();
  RunUntil([&] { return m_login->CurrLoginState == CloudLoginState::LoginSuccess; }, 5);
  m_login->CurrentUser->SetUserId("dev-device-one");
  std::vector<std::string> lines;
  const Log::Sink outer = Log::SetSink([&](LogLevel level, std::string_view line) {
    lines.emplace_back(line);
    outer(level, line);
  });
  EXPECT_NO_THROW(Merge());
  Log::SetSink(outer);
  EXPECT_THAT(lines, Contains(HasSubstr("login account:")));
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CloudLoginTest, ARegistrationThatMadeTheAccountSpendsTheChangesItSent) {
  DB::InitCoreResourcesSyncField({"UserCoin"});
  DB::SetInt("UserCoin_Change", 30);
  m_login->AutoLogin();
  // Gained while the registration is on its way: the cloud has not seen it.
  DB::SetInt("UserCoin_Change", 45);
  RunUntil([&] { return m_login->CurrLoginState == CloudLoginState::LoginSuccess; }, 5);
  EXPECT_EQ(DB::GetInt("UserCoin_Change"), 15);

  // A registration answered 409 made nothing: the changes stay for the merge.
  m_login->LogOut();
  m_login->AutoLogin();
  RunUntil([&] { return m_login->CurrLoginState == CloudLoginState::LoginSuccess; }, 5);
  EXPECT_EQ(DB::GetInt("UserCoin_Change"), 15);
}

TEST_F(CloudLoginTest, AChangeWhileAnUploadIsInFlightGoesUpAfterItAndKeepsItsShareOfTheChanges) {
  DB::InitCoreResourcesSyncField({"UserCoin"});
  LogInAndMerge();
  m_requests.clear();
  LocalUser& user = LocalUser::Current();
  const auto grant = [&](int coins) {
    user.Coins += coins;
    DB::SetInt("UserCoin", user.Coins);
    m_login->UploadUserData();
  };
  Http::SetAnswerDelay(1);
  grant(100);
  RunHooked(0.5f);
  ASSERT_EQ(UserUpdates().size(), 1);
  grant(50);
  // The first answer spends the 100 that it carried; the 50 wait for the upload that follows it.
  RunHooked(0.9f);
  EXPECT_EQ(DB::GetInt("UserCoin_Change"), 50);
  RunHooked(2);
  ASSERT_EQ(UserUpdates().size(), 2);
  EXPECT_EQ(ParseJson(UserUpdates()[0].body).at("UserCoin"), 100);
  EXPECT_EQ(ParseJson(UserUpdates()[1].body).at("UserCoin"), 150);
  EXPECT_EQ(DB::GetInt("UserCoin_Change"), 0);
  EXPECT_FALSE(m_login->IsUploadingUserData);

  // A first merge, as of an install that starts afresh on this data, finds the cloud in step.
  Http::SetAnswerDelay(0);
  DB::DeleteKey("CloudSync_FirstInstall");
  Restart();
  LogInAndMerge();
  EXPECT_EQ(user.Coins, 150);
}

TEST_F(CloudLoginTest, WhatIsEarnedAfterARegistrationWhoseAnswerWasLostSurvivesTheFirstMerge) {
  DB::InitCoreResourcesSyncField({"UserCoin"});
  LocalUser& user = LocalUser::Current();
  user.Coins = 1000;
  DB::SetInt("UserCoin", 1000);
  // The backend makes the account; its answer never arrives.
  Http::SetAnswerDelay(1);
  m_login->AutoLogin();
  RunFrames(5);
  Http::SetReachability(Reachability::None);
  RunUntil([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }, 5);
  EXPECT_NE(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
  ASSERT_THAT(TakeRequests(), ElementsAre("POST /api/apps/lumenhall/users"));
  user.Coins = 1309;
  DB::SetInt("UserCoin", 1309);

  Http::SetAnswerDelay(0);
  Http::SetReachability(Reachability::LocalNetwork);
  Restart();
  LogInAndMerge();
  EXPECT_EQ(user.Coins, 1309);
  m_login->UploadUserData();
  RunHooked(0.5f);
  EXPECT_EQ(ParseJson(UserUpdates().back().body).at("UserCoin"), 1309);
  TakeErrors();
}

TEST_F(CloudLoginTest, OnlyARegistrationThatMayHaveMadeTheAccountIsKeptUnanswered) {
  const auto unanswered = [] { return ParseJson(DB::GetString("RegistrationsUnanswered")).as_array().size(); };
  // Sent, and its answer lost: it may have made the account.
  Http::SetAnswerDelay(1);
  m_login->AutoLogin();
  RunFrames(5);
  Http::SetReachability(Reachability::None);
  RunUntil([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }, 5);
  Http::SetAnswerDelay(0);
  ASSERT_EQ(unanswered(), 1);
  // Starts without the network send nothing, and so made nothing.
  for (int start = 0; start < 3; ++start) {
    Restart();
    m_login->AutoLogin();
    RunUntil([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }, 5);
    EXPECT_NE(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
  }
  EXPECT_EQ(unanswered(), 1);
  TakeErrors();
}

TEST_F(CloudLoginTest, AUserRecordWithoutTheBalancesOrWithNegativeOnesLeavesTheLocalOnesForTheNextUpload) {
  DB::InitCoreResourcesSyncField({"UserCoin", "UserMoney"});
  LocalUser& user = LocalUser::Current();
  user.Coins = 1809;
  user.Money = 1000;
  DB::SetInt("UserCoin", 1809);
  DB::SetInt("UserMoney", 1000);
  LogInAndMerge();
  const std::string id = m_login->CurrentUser->UserId();
  // As the password login reads it, with its new token.
  const std::string record = std::string(kUsersPath) + "me";
  for (const std::string& answer :
       {WriteJson(JsonObject{{"_id", id}}), WriteJson(JsonObject{{"_id", id}, {"UserCoin", -1}, {"UserMoney", -1}})}) {
    SCOPED_TRACE(answer);
    m_corrupt = [&](const HttpRequest& request, HttpResponse& response) {
      if (request.method == HttpMethod::Get && request.url == record) {
        response.body = answer;
      }
    };
    // A new install on this device: the password login reads the record, and the first merge follows.
    m_login->LogOut();
    DB::DeleteKey("CloudSync_FirstInstall");
    Restart();
    LogInAndMerge();
    EXPECT_EQ(user.Coins, 1809);
    EXPECT_EQ(user.Money, 1000);
    EXPECT_EQ(DB::GetInt("UserCoin"), 1809);
    TakeErrors();

    m_corrupt = nullptr;
    m_requests.clear();
    m_login->UploadUserData();
    RunHooked(0.5f);
    ASSERT_EQ(UserUpdates().size(), 1);
    const Json sent = ParseJson(UserUpdates()[0].body);
    EXPECT_EQ(sent.at("UserCoin"), 1809);
    EXPECT_EQ(sent.at("UserMoney"), 1000);
  }
  // The backend holds them: a start on its good answer merges them.
  m_login->LogOut();
  DB::DeleteKey("CloudSync_FirstInstall");
  user.Coins = 0;
  user.Money = 0;
  Restart();
  LogInAndMerge();
  EXPECT_EQ(user.Coins, 1809);
  EXPECT_EQ(user.Money, 1000);
}

TEST_F(CloudLoginTest, ANewSocialIdRenamesTheAccountAndAKnownOneSwitchesToIt) {
  LogInAndMerge();
  const std::string deviceUser = m_login->CurrentUser->UserId();
  int succeeded = 0;
  m_login->RegeisterToLoginWithSocial("g-1001", "Ana", "", [&] { ++succeeded; }, {});
  RunUntil([&] { return succeeded == 1; }, 5);
  EXPECT_EQ(DB::GetString("CloudAccount"), "g-1001");
  EXPECT_EQ(m_login->CurrentUser->UserId(), deviceUser);
  EXPECT_EQ(m_login->CurrentUser->Get<int32_t>("NewSocialUser"), 1);

  // Another device finds the account of that id and switches to it.
  std::filesystem::remove(DataFolder::Path() / "device_id");
  DB::DeleteKey("CloudAccount");
  DB::DeleteKey("kiitoken");
  Restart();
  LogInAndMerge();
  ASSERT_NE(m_login->CurrentUser->UserId(), deviceUser);
  m_login->RegeisterToLoginWithSocial("g-1001", "Ana", "", [&] { ++succeeded; }, {});
  RunUntil([&] { return succeeded == 2; }, 5);
  EXPECT_EQ(m_login->CurrentUser->UserId(), deviceUser);
  EXPECT_EQ(m_login->Account, "g-1001");
  EXPECT_EQ(m_login->CurrLoginState, CloudLoginState::LoginSuccess);
  // Its own save comes down before this device's goes up.
  m_login->UploadUserData();
  EXPECT_FALSE(m_login->IsUploadingUserData);
}

TEST_F(CloudLoginTest, LogLinesNameNoAccountPasswordOrToken) {
  std::vector<std::string> lines;
  const Log::Sink outer = Log::SetSink([&](LogLevel level, std::string_view line) {
    lines.emplace_back(line);
    outer(level, line);
  });
  LogInAndMerge();
  m_login->RegeisterToLoginWithSocial("g-2002", "Bo", "", {}, {});
  RunSeconds(0.5f);
  Log::SetSink(outer);
  const std::string token = DB::GetString("kiitoken");
  ASSERT_FALSE(token.empty());
  for (const std::string& secret : {Device::Id(), std::string(kPassword), token, std::string("g-2002")}) {
    for (const std::string& line : lines) {
      EXPECT_THAT(line, Not(HasSubstr(secret)));
    }
  }
  EXPECT_THAT(lines, Contains(HasSubstr("try to register with:" + CloudTool::AccountTag(Device::Id()))));
}

TEST_F(CloudLoginTest, TheDeviceAccountFollowsTheIdentifierAndWhatIsStored) {
  const std::filesystem::path idFile = DataFolder::Path() / "device_id";
  struct Case {
    const char* name;
    const char* device;
    std::optional<std::string> stored;
    bool generated;
    bool lost;
  };
  const Case cases[] = {
      {"a fresh device", "1b4e28ba-2fa1-11d2-883f-0016d3cca427", std::nullopt, false, false},
      {"no identifier", CloudLoginManager::kNullDeviceId, std::nullopt, true, true},
      {"blank stored, no identifier", CloudLoginManager::kNullDeviceId, "  ", true, false},
      {"stored another", "1b4e28ba-2fa1-11d2-883f-0016d3cca427", "older-device", false, true},
  };
  for (const Case& each : cases) {
    WriteFileAtomically(idFile, each.device, FileAccess::OwnerOnly);
    DB::DeleteKey("AutoGenDevicesId");
    if (each.stored) {
      DB::SetString("CloudAccount", *each.stored);
    } else {
      DB::DeleteKey("CloudAccount");
    }
    Restart();
    const std::string expected = each.generated             ? DB::GetString("AutoGenDevicesId")
                                 : each.stored && each.lost ? *each.stored
                                                            : std::string(each.device);
    EXPECT_EQ(m_login->GenerateAccount(), expected) << each.name;
    EXPECT_EQ(CloudLoginManager::HighProbableLoseAccount, each.lost) << each.name;
  }
  EXPECT_EQ(DB::GetInt("CloudAccountAlert"), 2);
}

TEST_F(CloudLoginTest, ASaveNamesAnAutomaticNameByTheNumberAndADeletionLogsOut) {
  LogInAndMerge();
  const std::shared_ptr<CloudGameUser> user = m_login->CurrentUser;
  int saved = 0;
  user->Save([&] { ++saved; }, {});
  Settle();
  EXPECT_EQ(saved, 1);
  ASSERT_FALSE(UserUpdates().empty());
  const Json sent = ParseJson(UserUpdates().back().body);
  EXPECT_EQ(sent.at("DisplayName"), "User1");
  user->SetDisplayName("Marigold");
  user->Save([&] { ++saved; }, {});
  Settle();
  EXPECT_EQ(user->DisplayName(), "Marigold");

  int deleted = 0;
  user->Clear1(m_login->Account, [&] { ++deleted; }, {});
  EXPECT_FALSE(user->Has("UserCoin"));
  Settle();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(m_login->CurrLoginState, CloudLoginState::UnLogin);
  // The account is gone: its name opens nothing.
  auto gone = std::make_shared<CloudUser>();
  gone->SetAccount(Device::Id());
  gone->SetPassword(kPassword);
  std::optional<int> code;
  gone->Login([&](std::shared_ptr<CloudUser>, const CloudRequestState& state) { code = state.ResponseCode; });
  Settle();
  EXPECT_EQ(code, 400);
}

TEST_F(CloudLoginTest, DataWithoutAnAccountIsReadAgainOnceItsIntervalHasPassed) {
  using S = CloudDataState::RequestState;
  std::vector<S> told;
  bool allowed = true;
  CloudDataState data(
      60, [&](S state) { told.push_back(state); }, [&] { return allowed; });
  EXPECT_TRUE(data.NeedRefresh());
  data.SetState(S::Requesting);
  EXPECT_FALSE(data.NeedRefresh());
  data.SetState(S::RequestSuccess);
  WallClock::Advance(TimeSpan::FromSeconds(30));
  EXPECT_FALSE(data.NeedRefresh());
  data.ResetState();
  EXPECT_FALSE(data.NeedRefresh());
  data.SetIgnoreInterval(true);
  EXPECT_TRUE(data.NeedRefresh());
  data.SetIgnoreInterval(false);
  WallClock::Advance(TimeSpan::FromSeconds(31));
  EXPECT_TRUE(data.NeedRefresh());
  allowed = false;
  EXPECT_FALSE(data.NeedRefresh());
  EXPECT_EQ(data.GetState(), S::Checked);
  EXPECT_THAT(told, ElementsAre(S::Requesting, S::RequestSuccess));

  // Without an interval: whenever asked, until a condition has said no.
  CloudDataState always(0, {}, {});
  EXPECT_TRUE(always.NeedRefresh());
  always.SetState(S::Checked);
  EXPECT_FALSE(always.NeedRefresh());
}

/// The same game against the backend over real HTTP, behind a proxy that spoils the answers of one route at a time.
class CloudProxiedLoginTest : public CloudLoginTest {
 protected:
  using Fault = CorruptingProxy::Fault;

  CloudProxiedLoginTest() { Http::UseServer(m_proxy.Url()); }

  /// Logs in, and when that succeeds runs the merge.
  bool LogInOverHttp() {
    m_login->AutoLogin();
    EXPECT_TRUE(RunUntilAnswered([&] { return m_login->CurrLoginState != CloudLoginState::Logining; }));
    return m_login->CurrLoginState == CloudLoginState::LoginSuccess && Merge();
  }

  void UploadOverHttp() {
    m_login->UploadUserData();
    EXPECT_TRUE(RunUntilAnswered([&] {
      m_login->Update();
      return !m_login->IsUploadingUserData;
    }));
  }

  /// A player of so many coins, logged in and in step with the backend; gives the account's id.
  std::string LogInInStepWith(int coins) {
    DB::InitCoreResourcesSyncField({"UserCoin"});
    LocalUser::Current().Coins = coins;
    DB::SetInt("UserCoin", coins);
    EXPECT_TRUE(LogInOverHttp());
    UploadOverHttp();
    return m_login->CurrentUser->UserId();
  }

  /// A start whose token the backend refuses, so that the next logs in by the password; from then on that login's
  /// answer has the patch laid over it.
  void RefuseTheTokenThenPatchThePasswordLogin(JsonObject patch) {
    m_proxy.Corrupt(
        {.method = HttpMethod::Get, .path = "/api/apps/*/users/me", .fault = Fault::Refused, .status = 401});
    Restart();
    EXPECT_FALSE(LogInOverHttp());
    m_proxy.Corrupt(
        {.method = HttpMethod::Post, .path = "/api/oauth2/token", .fault = Fault::Patch, .patch = std::move(patch)});
  }

  /// A start on a good server: it logs in, and uploads what the merge asks for.
  void StartInStep() {
    Restart();
    ASSERT_TRUE(LogInOverHttp());
    UploadOverHttp();
  }

  /// Asks the backend, past the proxy, as the account logged in.
  HttpResponse AskServed(HttpMethod method, const std::string& path, const std::string& body = "") {
    HttpRequest request{.method = method, .url = path, .body = body};
    request.headers.Set("torvinex-appid", "lumenhall");
    request.headers.Set("torvinex-token", DB::GetString("kiitoken"));
    return SendOverHttp(m_served.Url(), request);
  }

  /// The account's shared records as the backend holds them.
  JsonArray StoredShared() {
    const Json answer = ParseJson(AskServed(HttpMethod::Post, "/api/apps/lumenhall/buckets/GameUserShareData/query",
                                            R"({"bucketQuery":{"clause":{"type":"all"}}})")
                                      .body);
    return answer.at("results").as_array();
  }

  int ProxiedDeletes() const {
    return static_cast<int>(std::ranges::count(m_proxy.Requests(), HttpMethod::Delete, &HttpRequest::method));
  }

  /// An answer of so many records, each with an id of its own and nothing else but `member`.
  static JsonObject ManyRecords(int count, const JsonObject& member) {
    JsonArray records;
    records.reserve(count);
    for (int record = 0; record < count; ++record) {
      JsonObject fields = member;
      fields["_id"] = fmt::format("{:024x}", record + 1);
      records.emplace_back(std::move(fields));
    }
    return JsonObject{{"results", std::move(records)}};
  }

  /// The account's record as the backend holds it.
  Json Stored(const std::string& id) {
    HttpRequest read{.url = std::string(kUsersPath) + id};
    read.headers.Set("torvinex-appid", "lumenhall");
    read.headers.Set("torvinex-token", DB::GetString("kiitoken"));
    return ParseJson(SendOverHttp(m_served.Url(), read).body);
  }

  /// Registers another player on the backend, past the proxy, with so many coins; gives her id.
  std::string SignUpServed(const std::string& name, int coins) {
    HttpRequest signUp{
        .method = HttpMethod::Post,
        .url = "/api/apps/lumenhall/users",
        .body = WriteJson(JsonObject{{"loginName", name}, {"password", kPassword}, {"UserCoin", coins}})};
    signUp.headers.Set("torvinex-appid", "lumenhall");
    return MemberOr<std::string>(ParseJson(SendOverHttp(m_served.Url(), signUp).body), "_id");
  }

  /// Another player's password login, past the proxy: her id and a token of hers.
  JsonObject LoginAnswerOf(const std::string& name) {
    HttpRequest login{.method = HttpMethod::Post,
                      .url = "/api/oauth2/token",
                      .body = WriteJson(JsonObject{{"username", name}, {"password", kPassword}})};
    login.headers.Set("torvinex-appid", "lumenhall");
    return ParseJson(SendOverHttp(m_served.Url(), login).body).as_object();
  }

  /// Another player's record as she reads it, past the proxy.
  Json StoredOf(const std::string& name) {
    const std::string token = MemberOr<std::string>(LoginAnswerOf(name), "access_token");
    HttpRequest read{.url = std::string(kUsersPath) + "me"};
    read.headers.Set("torvinex-appid", "lumenhall");
    read.headers.Set("torvinex-token", token);
    return ParseJson(SendOverHttp(m_served.Url(), read).body);
  }

  /// As `lumenhall-server` serves it.
  StandInServer m_servedBackend{m_root.Path() / "content", CloudFiles::Beside(m_root.Path() / "served.sqlite")};
  ServedStandIn m_served{m_servedBackend, HttpListener::kLoopback, HttpListener::kAnyPort, HttpLimits{}};
  CorruptingProxy m_proxy{CorruptingProxy::Forward(m_served.Url())};
};

TEST_F(CloudProxiedLoginTest, ABrokenUserRecordCostsNoBalanceAndAGoodServerGetsThemBack) {
  DB::InitCoreResourcesSyncField({"UserCoin", "UserMoney"});
  LocalUser& user = LocalUser::Current();
  user.Coins = 1809;
  user.Money = 1000;
  DB::SetInt("UserCoin", 1809);
  DB::SetInt("UserMoney", 1000);
  ASSERT_TRUE(LogInOverHttp());
  const std::string id = m_login->CurrentUser->UserId();
  for (const Fault fault : {Fault::EmptyObject, Fault::NegativeNumbers, Fault::WrongTypes, Fault::Html, Fault::CutShort,
                            Fault::ServerError}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // A new install on this device: the password login reads the record, and the first merge follows.
    m_login->LogOut();
    DB::DeleteKey("CloudSync_FirstInstall");
    Restart();
    m_proxy.Corrupt({.method = HttpMethod::Get, .path = "/api/apps/*/users/*", .fault = fault});
    if (LogInOverHttp()) {
      // As the game's own merge asks for.
      UploadOverHttp();
    }
    EXPECT_EQ(user.Coins, 1809);
    EXPECT_EQ(user.Money, 1000);
    EXPECT_EQ(DB::GetInt("UserMoney"), 1000);

    m_proxy.Heal();
    Restart();
    ASSERT_TRUE(LogInOverHttp());
    UploadOverHttp();
    const Json stored = Stored(id);
    EXPECT_EQ(MemberOr<int>(stored, "UserCoin"), 1809);
    EXPECT_EQ(MemberOr<int>(stored, "UserMoney"), 1000);
    EXPECT_EQ(user.Coins, 1809);
    TakeErrors();
  }
}

TEST_F(CloudProxiedLoginTest, RegistrationsWhoseAnswersAreLostSpendOnlyTheChangesOfTheOneThatMadeTheAccount) {
  DB::InitCoreResourcesSyncField({"UserCoin"});
  LocalUser& user = LocalUser::Current();
  user.Coins = 1000;
  DB::SetInt("UserCoin", 1000);
  // Every registration's answer is cut: the first makes the account, the one sent at the next start finds it made.
  m_proxy.Corrupt({.method = HttpMethod::Post, .path = "/api/apps/*/users", .fault = Fault::CutShort});
  EXPECT_FALSE(LogInOverHttp());
  user.Coins = 1309;
  DB::SetInt("UserCoin", 1309);
  Restart();
  EXPECT_FALSE(LogInOverHttp());
  EXPECT_EQ(m_proxy.SpoiledCount(), 2);

  m_proxy.Heal();
  Restart();
  ASSERT_TRUE(LogInOverHttp());
  EXPECT_EQ(user.Coins, 1309);
  UploadOverHttp();
  const std::string id = m_login->CurrentUser->UserId();
  EXPECT_EQ(MemberOr<int>(Stored(id), "UserCoin"), 1309);

  // Counted once: the first merge of a new install on this device finds the cloud in step.
  m_login->LogOut();
  DB::DeleteKey("CloudSync_FirstInstall");
  Restart();
  ASSERT_TRUE(LogInOverHttp());
  UploadOverHttp();
  EXPECT_EQ(user.Coins, 1309);
  EXPECT_EQ(MemberOr<int>(Stored(id), "UserCoin"), 1309);
  TakeErrors();
}

TEST_F(CloudProxiedLoginTest, ARecordWithoutTheDevicesMarkCostsNoCoinsEarnedSinceTheRegistrationThatMadeIt) {
  DB::InitCoreResourcesSyncField({"UserCoin"});
  LocalUser& user = LocalUser::Current();
  struct Case {
    const char* name;
    /// Laid over the mark in every answer for a user.
    Json mark;
    /// Coins of an account of the device's name that another install made before; 0 for none.
    int madeElsewhere;
    int kept;
  };
  const Case cases[] = {
      {"no mark", Json(), 0, 1700},
      {"a mark of no registration here", Json("3f2b8c1e-9d4a-4e6f-8a57-0c1d2e3f4a5b"), 0, 1700},
      // The cloud holds none of this device's balances: its own save comes down, as at any first merge.
      {"another install's account", Json(), 5000, 5000},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new device, whose registration's answer is lost.
    DB::DeleteAll();
    std::filesystem::remove(DataFolder::Path() / "device_id");
    if (test.madeElsewhere > 0) {
      SignUpServed(Device::Id(), test.madeElsewhere);
    }
    Restart();
    user.Coins = 1500;
    DB::SetInt("UserCoin", 1500);
    m_proxy.Corrupt({.method = HttpMethod::Post, .path = "/api/apps/*/users", .fault = Fault::CutShort});
    EXPECT_FALSE(LogInOverHttp());
    user.Coins = 1700;
    DB::SetInt("UserCoin", 1700);

    m_proxy.Corrupt({.method = HttpMethod::Get,
                     .path = "/api/apps/*/users/*",
                     .fault = Fault::Patch,
                     .patch = JsonObject{{UnansweredRegistrations::kMarkKey, test.mark}}});
    Restart();
    ASSERT_TRUE(LogInOverHttp());
    UploadOverHttp();
    EXPECT_EQ(user.Coins, test.kept);
    const std::string id = m_login->CurrentUser->UserId();

    // In step: a restart, and the first merge of a new install on this device.
    m_proxy.Heal();
    Restart();
    ASSERT_TRUE(LogInOverHttp());
    UploadOverHttp();
    m_login->LogOut();
    DB::DeleteKey("CloudSync_FirstInstall");
    Restart();
    ASSERT_TRUE(LogInOverHttp());
    UploadOverHttp();
    EXPECT_EQ(user.Coins, test.kept);
    EXPECT_EQ(MemberOr<int>(Stored(id), "UserCoin"), test.kept);
    TakeErrors();
  }
}

TEST_F(CloudProxiedLoginTest, ARecordOfAnotherAccountIsNeverTakenAsThePlayersOwn) {
  DB::InitCoreResourcesSyncField({"UserCoin", "UserMoney"});
  HttpRequest signUp{.method = HttpMethod::Post,
                     .url = "/api/apps/lumenhall/users",
                     .body = WriteJson(JsonObject{{"loginName", "mallory"},
                                                  {"password", kPassword},
                                                  {"DisplayName", "Mallory"},
                                                  {"UserCoin", 10},
                                                  {"UserMoney", 0},
                                                  {"AvailabeStage", 55}})};
  signUp.headers.Set("torvinex-appid", "lumenhall");
  // Her record as she reads it, laid over every answer for a user.
  const Json hers = ParseJson(SendOverHttp(m_served.Url(), signUp).body);
  const std::string herId = MemberOr<std::string>(hers, "_id");
  ASSERT_FALSE(herId.empty());
  const auto spoil = [&] {
    m_proxy.Corrupt(
        {.method = HttpMethod::Get, .path = "/api/apps/*/users/*", .fault = Fault::Patch, .patch = hers.as_object()});
  };
  LocalUser& user = LocalUser::Current();
  user.Coins = 1000;
  user.Money = 100;
  DB::SetInt("UserCoin", 1000);
  DB::SetInt("UserMoney", 100);
  const auto expectOwnValues = [&] {
    EXPECT_EQ(user.Coins, 1000);
    EXPECT_EQ(user.Money, 100);
    for (const HttpRequest& request : m_proxy.Requests()) {
      EXPECT_FALSE(request.method == HttpMethod::Post && request.url.find(herId) != std::string::npos) << request.url;
    }
  };

  // At the first login, which reads the record by its id.
  spoil();
  EXPECT_FALSE(LogInOverHttp());
  expectOwnValues();
  m_proxy.Heal();
  Restart();
  ASSERT_TRUE(LogInOverHttp());
  UploadOverHttp();
  const std::string id = m_login->CurrentUser->UserId();
  EXPECT_NE(id, herId);

  // At a later start, by the token.
  spoil();
  Restart();
  EXPECT_FALSE(LogInOverHttp());
  expectOwnValues();
  EXPECT_EQ(m_login->CurrentUser->UserId(), "");

  m_proxy.Heal();
  Restart();
  ASSERT_TRUE(LogInOverHttp());
  UploadOverHttp();
  EXPECT_EQ(m_login->CurrentUser->UserId(), id);
  expectOwnValues();
  const Json stored = Stored(id);
  EXPECT_EQ(MemberOr<int>(stored, "UserCoin"), 1000);
  EXPECT_EQ(MemberOr<int>(stored, "UserMoney"), 100);
  EXPECT_EQ(MemberOr<int>(stored, "AvailabeStage"), 1);
  TakeErrors();
}

TEST_F(CloudProxiedLoginTest, AnAnswerNamingAnotherAccountLeavesTheDeviceOnItsOwnAndTheOtherUntouched) {
  const std::string theirs = SignUpServed("mallory", 7777);
  LocalUser& user = LocalUser::Current();
  const std::string id = LogInInStepWith(1000);
  const std::string account = Device::Id();
  struct Case {
    const char* name;
    /// A start without the token reads the record after the password login.
    bool dropsToken;
  };
  for (const Case& test : {Case{"the token login", false}, Case{"the password login's user read", true}}) {
    SCOPED_TRACE(test.name);
    if (test.dropsToken) {
      m_login->LogOut();
    }
    // The right id, and her name.
    m_proxy.Corrupt({.method = HttpMethod::Get,
                     .path = "/api/apps/*/users/*",
                     .fault = Fault::Patch,
                     .patch = JsonObject{{"loginName", "mallory"}}});
    Restart();
    EXPECT_FALSE(LogInOverHttp());
    EXPECT_EQ(DB::GetString("CloudAccount"), account);
    // A later token that the backend no longer takes, if one was kept: the device then registers the name it knows
    // as its own, and logs in to that account.
    m_proxy.Corrupt({.method = HttpMethod::Get, .path = "/api/apps/*/users/me", .fault = Fault::Refused});
    Restart();
    LogInOverHttp();
    m_proxy.Heal();
    for (int start = 0; start < 2; ++start) {
      Restart();
      ASSERT_TRUE(LogInOverHttp());
      UploadOverHttp();
      EXPECT_EQ(m_login->CurrentUser->UserId(), id);
      EXPECT_EQ(m_login->Account, account);
    }
    EXPECT_EQ(user.Coins, 1000);
    EXPECT_EQ(MemberOr<int>(Stored(id), "UserCoin"), 1000);
    EXPECT_EQ(MemberOr<int>(StoredOf("mallory"), "UserCoin"), 7777);
    for (const HttpRequest& request : m_proxy.Requests()) {
      EXPECT_FALSE(request.method == HttpMethod::Post && request.url.find(theirs) != std::string::npos) << request.url;
    }
  }
  TakeErrors();
}

TEST_F(CloudProxiedLoginTest, APasswordLoginNamingAnotherAccountThanTheDevicesIsRefusedAndBothStayAsTheyWere) {
  DB::InitCoreResourcesSyncField({"UserCoin"});
  SignUpServed("mallory", 7777);
  const JsonObject hers = LoginAnswerOf("mallory");
  const std::string herId = MemberOr<std::string>(hers, "id");
  const auto herRecord = [&] {
    Json record = StoredOf("mallory");
    record.as_object().erase("_time");
    return record;
  };
  const Json herBefore = herRecord();
  LocalUser& user = LocalUser::Current();
  user.Coins = 1300;
  user.NickName = "Marigold";
  user.AvailabeStage = 40;
  DB::SetInt("UserCoin", 1300);
  ASSERT_TRUE(LogInOverHttp());
  UploadOverHttp();
  const std::string id = m_login->CurrentUser->UserId();
  const std::string account = Device::Id();

  // A token that the backend refuses at one start; at the next, the password login answers with her id and token,
  // and the read of her record names the player.
  RefuseTheTokenThenPatchThePasswordLogin({{"id", herId}, {"access_token", hers.at("access_token")}});
  m_proxy.CorruptAlso({.method = HttpMethod::Get,
                       .path = "/api/apps/*/users/" + herId,
                       .fault = Fault::Patch,
                       .patch = JsonObject{{"loginName", account}}});
  Restart();
  EXPECT_FALSE(LogInOverHttp());
  EXPECT_NE(DB::GetString("kiitoken"), MemberOr<std::string>(hers, "access_token"));
  EXPECT_EQ(DB::GetString("CloudUserId"), id);

  m_proxy.Heal();
  for (int start = 0; start < 2; ++start) {
    StartInStep();
    EXPECT_EQ(m_login->CurrentUser->UserId(), id);
    EXPECT_EQ(m_login->Account, account);
  }
  EXPECT_EQ(user.Coins, 1300);
  const Json stored = Stored(id);
  EXPECT_EQ(MemberOr<int>(stored, "UserCoin"), 1300);
  EXPECT_EQ(MemberOr<std::string>(stored, "DisplayName"), "Marigold");
  EXPECT_EQ(MemberOr<int>(stored, "AvailabeStage"), 40);
  EXPECT_EQ(herRecord(), herBefore);
  for (const HttpRequest& request : m_proxy.Requests()) {
    EXPECT_EQ(request.url.find(herId), std::string::npos) << "nothing of hers is read or written: " << request.url;
  }
  TakeErrors();
}

TEST_F(CloudProxiedLoginTest, APasswordLoginWithItsOwnIdAndAnotherAccountsTokenIsRefusedByTheReadThatFollows) {
  SignUpServed("mallory", 7777);
  const std::string herToken = MemberOr<std::string>(LoginAnswerOf("mallory"), "access_token");
  const std::string id = LogInInStepWith(1300);

  // A token that the backend refuses at one start; at the next, the password login answers with the player's id and
  // her token.
  RefuseTheTokenThenPatchThePasswordLogin({{"access_token", herToken}});
  Restart();
  EXPECT_FALSE(LogInOverHttp());
  UploadOverHttp();
  EXPECT_NE(DB::GetString("kiitoken"), herToken);
  EXPECT_EQ(DB::GetString("CloudUserId"), id);

  m_proxy.Heal();
  for (int start = 0; start < 2; ++start) {
    StartInStep();
    EXPECT_EQ(m_login->CurrentUser->UserId(), id);
  }
  EXPECT_EQ(LocalUser::Current().Coins, 1300);
  EXPECT_EQ(MemberOr<int>(Stored(id), "UserCoin"), 1300);
  EXPECT_EQ(MemberOr<int>(StoredOf("mallory"), "UserCoin"), 7777);
  for (const HttpRequest& request : m_proxy.Requests()) {
    const bool isHers = request.headers.Get("torvinex-token") == herToken;
    EXPECT_FALSE(isHers && request.method != HttpMethod::Get) << "nothing is written with her token: " << request.url;
  }
  TakeErrors();
}

TEST_F(CloudProxiedLoginTest, ADeletionWhoseAnswerNeverCameIsCarriedThroughAtTheNextStartAndARefusedOneIsForgotten) {
  const struct {
    const char* name;
    CorruptingProxy::Spoil spoil;
    /// The deletion may have happened: its mark stays for the next start.
    bool mayBeGone;
  } cases[] = {
      {"done, its answer lost", {.method = HttpMethod::Post, .fault = Fault::CutShort}, true},
      {"never heard of, a server error", {.method = HttpMethod::Post, .fault = Fault::Refused, .status = 503}, true},
      {"refused", {.method = HttpMethod::Post, .fault = Fault::Refused, .status = 403}, false},
  };
  for (auto each : cases) {
    SCOPED_TRACE(each.name);
    DB::DeleteAll();
    Restart();
    ASSERT_FALSE(LogInInStepWith(1300).empty());
    each.spoil.path = "/api/apps/*/server-code/versions/current/clear_user1";
    m_proxy.Corrupt(each.spoil);
    std::optional<bool> failed;
    bool deleted = false;
    AccountDeletion::Send(
        m_login->CurrentUser, [&] { deleted = true; }, [&](bool mayBeGone) { failed = mayBeGone; });
    EXPECT_TRUE(RunUntilAnswered([&] { return failed.has_value() || deleted; }));
    EXPECT_EQ(failed, std::optional(each.mayBeGone));
    EXPECT_EQ(AccountDeletion::IsPending(), each.mayBeGone);

    m_proxy.Heal();
    Restart();
    if (!each.mayBeGone) {
      ASSERT_TRUE(LogInOverHttp());
      EXPECT_EQ(MemberOr<int>(Stored(m_login->CurrentUser->UserId()), "UserCoin"), 1300);
      continue;
    }
    failed.reset();
    AccountDeletion::CarryThrough(
        kPassword, [&] { deleted = true; }, [&](bool mayBeGone) { failed = mayBeGone; });
    EXPECT_TRUE(RunUntilAnswered([&] { return failed.has_value() || deleted; }));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(LoginAnswerOf(Device::Id()).contains("id")) << "no account of the name is left";
  }
  TakeErrors();
}

TEST_F(CloudProxiedLoginTest, AnAccountGoneFromTheBackendIsMadeAgainAndTheDeviceTakesItsNewId) {
  DB::InitCoreResourcesSyncField({"UserCoin"});
  LocalUser& user = LocalUser::Current();
  const struct {
    const char* name;
    /// The registration that makes the account again loses its answer.
    bool answerLost;
  } cases[] = {{"its registration answered", false}, {"its registration's answer lost", true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    user.Coins = 1300;
    DB::SetInt("UserCoin", 1300);
    ASSERT_TRUE(LogInOverHttp());
    UploadOverHttp();
    const std::string before = m_login->CurrentUser->UserId();
    // Deleted by another install of the same device: the token and the id that this one knows open nothing now.
    ASSERT_EQ(AskServed(HttpMethod::Delete, std::string(kUsersPath) + "me").status, 204);
    Restart();
    EXPECT_FALSE(LogInOverHttp());
    if (each.answerLost) {
      m_proxy.Corrupt({.method = HttpMethod::Post, .path = "/api/apps/*/users", .fault = Fault::CutShort, .times = 1});
      Restart();
      EXPECT_FALSE(LogInOverHttp());
    }
    StartInStep();
    StartInStep();
    const std::string id = m_login->CurrentUser->UserId();
    EXPECT_NE(id, before);
    EXPECT_EQ(DB::GetString("CloudUserId"), id);
    EXPECT_EQ(user.Coins, 1300);
    EXPECT_EQ(MemberOr<int>(Stored(id), "UserCoin"), 1300);
  }
  TakeErrors();
}

TEST_F(CloudProxiedLoginTest, AHundredThousandSharedRecordsOfNoKindAreReadNoFurtherThanAnAccountHoldsAndDeletedInTurn) {
  ASSERT_TRUE(LogInOverHttp());
  ASSERT_EQ(AskServed(HttpMethod::Post, "/api/apps/lumenhall/buckets/GameUserShareData/objects",
                      R"({"DataType":3,"Value1":"HALLGOLD"})")
                .status,
            201);
  ASSERT_EQ(
      AskServed(HttpMethod::Post, "/api/apps/lumenhall/buckets/GameUserShareData/objects", R"({"Note":"of no kind"})")
          .status,
      201);
  m_proxy.Corrupt({.method = HttpMethod::Post,
                   .path = "/api/apps/*/buckets/GameUserShareData/query",
                   .fault = Fault::Patch,
                   .patch = ManyRecords(100'000, JsonObject{{"Note", "of no kind"}})});
  Restart();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(LogInOverHttp());
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  // As many as one account holds on the game's own backend, a few at a time.
  EXPECT_TRUE(RunUntilAnswered([&] { return ProxiedDeletes() >= 1000 && !Http::IsAwaitingNetwork(); }));
  RunFrames(10);
  EXPECT_EQ(ProxiedDeletes(), 1000);

  m_proxy.Heal();
  Restart();
  ASSERT_TRUE(LogInOverHttp());
  EXPECT_TRUE(RunUntilAnswered([&] { return StoredShared().size() == 1; }));
  ASSERT_EQ(m_login->CurrentUser->UseCodes.size(), 1);
  EXPECT_EQ(m_login->CurrentUser->UseCodes[0]->RewordCode(), "HALLGOLD");
  TakeErrors();
}

TEST_F(CloudProxiedLoginTest, ARedemptionThatCannotReadTheCodesSaysSoAndAGoodServerPaysItOnce) {
  ASSERT_TRUE(LogInOverHttp());
  const auto hasCodes = [&] { return !m_store->GameInformation()->RewardCodes.empty(); };
  ASSERT_TRUE(RunUntilAnswered(hasCodes));
  const auto redeem = [&](const std::string& code) {
    std::optional<RewardState> answer;
    m_store->OpenRewardCode(code,
                            [&answer](RewardState state, const std::shared_ptr<CloudReward>&) { answer = state; });
    RunUntilAnswered([&] { return answer.has_value(); });
    return answer;
  };
  // The body is text, which the faults of JSON leave as it is.
  for (const Fault fault :
       {Fault::CutShort, Fault::Html, Fault::ServerError, Fault::EmptyObject, Fault::RedirectAway}) {
    SCOPED_TRACE(static_cast<int>(fault));
    m_proxy.Corrupt(
        {.method = HttpMethod::Get, .path = "/api/apps/*/buckets/GameInfoBucket/objects/*/body", .fault = fault});
    EXPECT_EQ(redeem("HALLGOLD"), RewardState::SeverError);
  }

  // Of a query answered with ten thousand records the first counts, whose body there is none of.
  m_proxy.Corrupt({.method = HttpMethod::Post,
                   .path = "/api/apps/*/buckets/GameInfoBucket/query",
                   .fault = Fault::Patch,
                   .patch = ManyRecords(10'000, JsonObject{{"NewGameVersion", JsonArray()}})});
  m_store->GetGameInformation();
  ASSERT_TRUE(RunUntilAnswered([&] { return !hasCodes() && !Http::IsAwaitingNetwork(); }));
  EXPECT_EQ(redeem("HALLGOLD"), RewardState::SeverError);
  EXPECT_THAT(m_login->CurrentUser->UseCodes, IsEmpty());

  m_proxy.Heal();
  Restart();
  ASSERT_TRUE(LogInOverHttp());
  ASSERT_TRUE(RunUntilAnswered(hasCodes));
  EXPECT_EQ(redeem("HALLGOLD"), RewardState::GetRewardSuccess);
  EXPECT_EQ(redeem("HALLGOLD"), RewardState::CodeHasBeenUsed);
  Restart();
  ASSERT_TRUE(LogInOverHttp());
  EXPECT_EQ(m_login->CurrentUser->UseCodes.size(), 1);
  TakeErrors();
}

using CloudUserAnswers = CloudTest;

TEST_F(CloudUserAnswers, ALoginAnswerWithoutIdOrTokenIsUnreadable) {
  for (const char* answer :
       {R"({"access_token":"t"})", R"({"id":"a1"})", R"({"id":"a1","access_token":""})", "[1]", "{broken"}) {
    Answer(200, answer);
    auto user = std::make_shared<CloudUser>();
    user->SetAccount("dev-1");
    user->SetPassword(kPassword);
    std::optional<WebRequestResult> result;
    user->Login([&](std::shared_ptr<CloudUser> taken, const CloudRequestState& state) {
      result = taken ? WebRequestResult::Success : state.Result;
    });
    Settle();
    EXPECT_EQ(result, WebRequestResult::DataProcessingError) << answer;
    EXPECT_TRUE(m_config->Token.empty()) << answer;
    EXPECT_EQ(m_requests.size(), 1) << answer;
    m_requests.clear();
  }
  for (const char* answer : {"{}", R"({"loginName":"dev-1","UserCoin":5})"}) {
    Answer(200, answer);
    auto user = std::make_shared<CloudUser>();
    std::optional<WebRequestResult> result;
    user->LoginWithToken([&](std::shared_ptr<CloudUser> taken, const CloudRequestState& state) {
      result = taken ? WebRequestResult::Success : state.Result;
    });
    Settle();
    EXPECT_EQ(result, WebRequestResult::DataProcessingError) << answer;
    EXPECT_FALSE(user->Has("UserCoin")) << answer;
  }
  TakeErrors();
}

TEST_F(CloudUserAnswers, ARecordOfAnotherUserThanTheOneAskedIsUnreadable) {
  struct Case {
    const char* name;
    /// What the user knows before it asks: "id" a1, "number" 12, or nothing.
    const char* knows;
    bool byToken;
    const char* answer;
    bool taken;
  };
  const Case cases[] = {
      {"its own id", "id", false, R"({"_id":"a1","UserCoin":10})", true},
      {"another id", "id", false, R"({"_id":"b2","UserCoin":10})", false},
      {"no id", "id", false, R"({"UserCoin":10})", false},
      {"its own number", "number", false, R"({"_id":"b2","numid":12,"UserCoin":10})", true},
      {"another number", "number", false, R"({"_id":"b2","numid":13,"UserCoin":10})", false},
      {"a token login of another id", "id", true, R"({"_id":"b2","UserCoin":10})", false},
      {"a token login of its own id", "id", true, R"({"_id":"a1","UserCoin":10})", true},
      {"a token login that knows no id", "", true, R"({"_id":"b2","UserCoin":10})", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Answer(200, test.answer);
    auto user = std::make_shared<CloudUser>();
    if (test.knows == std::string_view("id")) {
      user->SetUserId("a1");
    } else if (test.knows == std::string_view("number")) {
      user->SetNumberId(12);
    }
    std::optional<WebRequestResult> result;
    const auto answered = [&](std::shared_ptr<CloudUser> taken, const CloudRequestState& state) {
      result = taken ? WebRequestResult::Success : state.Result;
    };
    test.byToken ? user->LoginWithToken(answered) : user->Refresh(answered);
    Settle();
    EXPECT_EQ(result, test.taken ? WebRequestResult::Success : WebRequestResult::DataProcessingError);
    EXPECT_EQ(user->Get<int32_t>("UserCoin"), test.taken ? 10 : 0);
    // A token login reads the file server too, whose answer here is no record.
    const bool logged = std::ranges::any_of(TakeErrors(), [](const std::string& line) {
      return line.find("answers for another user") != std::string::npos;
    });
    EXPECT_EQ(logged, !test.taken);
  }
}

TEST_F(CloudUserAnswers, TheServerClockComesFromTheAnswerOfEitherKind) {
  auto own = std::make_shared<CloudUser>();
  Answer(200, R"({"_id":"a1","loginName":"dev-1","_time":")" + (WallClock::UtcNow().AddHours(1)).ToIso8601() + R"("})");
  Answer(200, R"({"results":[{"_id":"f1","Url":"http://files.test"}]})");
  own->LoginWithToken([](std::shared_ptr<CloudUser>, const CloudRequestState&) {});
  Settle();
  CloudFileBucket::Reset();
  EXPECT_NEAR((own->ServerTime() - WallClock::UtcNow()).TotalMinutes(), 60, 0.1);
  EXPECT_FALSE(own->Has("_time"));
  EXPECT_EQ(own->Account(), "dev-1");

  const std::pair<const char*, DateTime> dates[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", DateTime(1994, 11, 6, 8, 49, 37)},
      {"Sun, 06 Nov 1994 16:49:37 +0800", DateTime(1994, 11, 6, 8, 49, 37)},
  };
  for (const auto& [text, utc] : dates) {
    EXPECT_EQ(CloudUser::GMT2Local(text), utc) << text;
  }
  EXPECT_NEAR((CloudUser::GMT2Local("") - WallClock::UtcNow()).TotalSeconds(), 0, 1);
}

TEST_F(CloudUserAnswers, AUserAddressIsEncodedAndAUserWithoutIdIsNeverUpdated) {
  auto user = std::make_shared<CloudUser>();
  user->SetUserId("a/b?c");
  user->SetAccount("x");
  Answer(200, "{}");
  Answer(200, R"({"_id":"a/b?c"})");
  user->Update({});
  user->Refresh({});
  Settle();
  ASSERT_EQ(m_requests.size(), 2);
  EXPECT_EQ(m_requests[0].url, "/api/apps/lumenhall/users/a%2Fb%3Fc");
  EXPECT_EQ(m_requests[1].url, "/api/apps/lumenhall/users/a%2Fb%3Fc");
  auto byName = std::make_shared<CloudUser>();
  byName->SetAccount("dev 1");
  byName->Refresh({});
  Settle();
  EXPECT_EQ(Last().url, "/api/apps/lumenhall/users/LOGIN_NAME%3Adev%201");
  EXPECT_THROW(byName->Update({}), std::logic_error);
}

TEST_F(CloudUserAnswers, ClearingKeepsTheBackendsKeysAndTheJoinKeysUnlessFull) {
  CloudUser user;
  for (const char* key : {"_id", "loginName", "DisplayName", "JoinVersion", "UserCoin", "password", "LoginTime"}) {
    user.SetJson(key, Json("v"));
  }
  user.ClearCustomerData(false);
  EXPECT_EQ(ParseJson(user.ToJson()), ParseJson(R"({"_id":"v","loginName":"v","DisplayName":"v","JoinVersion":"v"})"));
  user.ClearCustomerData(true);
  EXPECT_FALSE(user.Has("JoinVersion"));
  user.SetDisplayName("User0");
  EXPECT_EQ(user.DisplayName(), "User");
}

TEST_F(CloudUserAnswers, AvatarPicturesAreDownloadedOncePerAddress) {
  const std::string kPictureA = std::string(Http::kServerAddress) + "/pictures/a.png?token=t";
  const std::string kPictureB = std::string(Http::kServerAddress) + "/pictures/b.png";
  CloudLoginManager login;
  const std::string picture = Bitmap(2, 2).ToPng();
  std::vector<bool> answers;
  const auto note = [&](std::shared_ptr<Texture> texture) { answers.push_back(texture != nullptr); };
  Answer(200, picture);
  Answer(404, "{}");
  login.DownLoadHead(kPictureA, note);
  login.DownLoadHead(kPictureA, note);
  login.DownLoadHead(kPictureB, note);
  Settle();
  EXPECT_EQ(m_requests.size(), 2);
  EXPECT_THAT(answers, ElementsAre(true, false));
  // Cached: at once. Failed: never again, and no answer.
  login.DownLoadHead(kPictureA, note);
  login.DownLoadHead(kPictureB, note);
  Settle();
  EXPECT_THAT(answers, ElementsAre(true, false, true));
  EXPECT_EQ(m_requests.size(), 2);
  for (const std::string& line : TakeLines()) {
    EXPECT_THAT(line, Not(HasSubstr("token=t")));
  }
}

TEST(CloudRecordDates, ComeFromTheFirstEightHexDigitsOfAnId) {
  EXPECT_EQ(CloudLoginManager::ParseToDate("65b9c0c0aaaaaaaaaaaaaaaa"), DateTime(2024, 1, 31, 3, 38, 40));
  EXPECT_EQ(CloudLoginManager::ParseToDate("5b9c0c0"), DateTime(1973, 1, 16, 19, 13, 4));
  EXPECT_THROW(CloudLoginManager::ParseToDate("dev-device-one"), std::invalid_argument);
}

}  // namespace
}  // namespace lh

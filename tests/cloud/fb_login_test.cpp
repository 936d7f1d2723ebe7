/*
 * Runs the Facebook login against a scripted SDK that answers every call at once, so a whole
 * `Authorize` is over when it returns. The tests then read the outcome from `DB` and
 * `SocialLoginManager`, and search the captured log for the token. The token's expiry check and
 * the friend list parser are static and are tested directly, without a login.
 */
#include <memory>

#include "cloud/cloud_login_manager.h"
#include "cloud/fb_login_adapter.h"
#include "cloud/social_login_manager.h"
#include "platform/core/wall_clock.h"
#include "platform/device/settings.h"
#include "platform/scene/loop.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using namespace testing;

constexpr std::string_view kToken = "tok-secret-123";

/// Logs in at once with a fixed token, and answers the profile with `profile`.
class ScriptedSocialSignIn final : public SocialSignIn {
 public:
  void SetAutoLogging(bool /*appEvents*/, bool /*advertiserId*/) override {}
  void SetOnGameViewHidden(Callback<void(bool)> /*listener*/) override {}
  void LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                Callback<void(const LoginResult&)> done) override {
    // Set before the callback, which runs inside this call and may already ask `IsLoggedIn`.
    loggedIn = true;
    done({});
  }
  std::optional<AccessToken> CurrentAccessToken() const override {
    // The space in the user id is deliberate input: it must be escaped in a URL but stay as it is
    // in the stored id.
    return AccessToken{.token = std::string(kToken), .userId = "10 7"};
  }
  void GraphGet(const std::string& path, Callback<void(const GraphResult&)> done) override {
    // Only the exact profile query succeeds; any other path, such as the one for the picture, gets
    // an error.
    done(path == "me?fields=id,name" ? GraphResult{.raw = profile} : GraphResult{.error = "no picture"});
  }
  bool IsLoggedIn() const override { return loggedIn; }
  void LogOut() override { loggedIn = false; }

  std::string profile;
  bool loggedIn = false;
};

class FBLoginTest : public EngineTest {
 protected:
  // `Use` takes ownership of the scripted SDK, and the reference kept here lets a test change its
  // profile later.
  FBLoginTest() : m_sdk(SocialSignIn::Use(std::make_unique<ScriptedSocialSignIn>())) {
    Prefs::DeleteAll();
    Settings::Set("facebook_graph_url", "https://graph.example/v15.0/");
    m_outerSink = Log::SetSink([this](LogLevel, std::string_view line) { m_lines.emplace_back(line); });
  }
  ~FBLoginTest() override { Log::SetSink(m_outerSink); }

  ScriptedSocialSignIn& m_sdk;
  CloudLoginManager m_cloud;
  std::vector<std::string> m_lines;
  Log::Sink m_outerSink;
};

TEST_F(FBLoginTest, AProfileWithoutANameIsAnAnonymousPlayerAndTheTokenStaysOutOfTheLog) {
  m_cloud.CurrLoginState = CloudLoginState::Logining;
  // A missing name and a JSON null are separate cases for a parser, and both must end in the same
  // fallback name.
  for (const std::string profile : {R"({"id": "107"})", R"({"id": "107", "name": null})"}) {
    m_sdk.profile = profile;
    SocialLoginManager::Instance->SetLoginPlatform(SocialLoginManager::kFacebook);
    SocialLoginManager::Instance->SetCurrentLoginState(SocialLoginState::LoginingToSDK);
    std::make_shared<FBLoginAdapter>()->Authorize(SocialLoginManager::kFacebook);
    EXPECT_EQ(DB::GetString("FBUserName"), "Anon FB Player");
  }
  EXPECT_EQ(SocialLoginManager::Instance->MyInfo.NickName, "Anon FB Player");
  // The space became %20, and the stored address does carry the token, which is why the log lines
  // are searched for it below.
  EXPECT_EQ(DB::GetString("FBApiUrl"), "https://graph.example/v15.0/10%207/picture?access_token=tok-secret-123");
  EXPECT_EQ(DB::GetString("FBID"), "10 7");
  for (const std::string& line : m_lines) {
    EXPECT_THAT(line, Not(HasSubstr(kToken)));
  }
}

TEST_F(FBLoginTest, TheTokenTimesOutWithLessThanAWholeDayLeft) {
  const auto markIn = [](double hours) {
    // The mark is stored as a tick count in text. What counts is whole days left: 30 hours still
    // hold one, 23 hours hold none, and a moment already past has timed out too.
    DB::SetString("FBTokenTimeOutDate", std::to_string((WallClock::Now() + TimeSpan::FromHours(hours)).Ticks()));
    return FBLoginAdapter::IsTokenTimeOut();
  };
  EXPECT_FALSE(FBLoginAdapter::IsTokenTimeOut()) << "no mark";
  EXPECT_FALSE(markIn(30));
  EXPECT_TRUE(markIn(23));
  EXPECT_TRUE(markIn(-5));
  // A mark that cannot be read as a number counts as timed out, whereas having no mark at all does
  // not.
  DB::SetString("FBTokenTimeOutDate", "soon");
  EXPECT_TRUE(FBLoginAdapter::IsTokenTimeOut());
}

TEST_F(FBLoginTest, FriendsAreReadOnlyFromAnObjectWithADataArray) {
  EXPECT_THAT(FBLoginAdapter::GetFriends(R"({"data": []})"), IsEmpty());
  EXPECT_THAT(FBLoginAdapter::GetFriends(R"([{"id": "1", "name": "A"}])"), IsEmpty());
  EXPECT_THAT(FBLoginAdapter::GetFriends(R"({"friends": []})"), IsEmpty());
  const std::vector<SocialUser> friends = FBLoginAdapter::GetFriends(
      R"({"data": [{"id": "1", "name": "A"}, 7, {"id": "2", "name": "B", "picture": {"data": {"url": "u"}}}]})");
  // The bare 7 is skipped and its neighbours are kept, so three entries give two friends.
  ASSERT_THAT(friends, SizeIs(2));
  EXPECT_EQ(friends[1].Name, "B");
  EXPECT_EQ(friends[1].ImgUrl, "u");
  // A picture that is a string and not an object is not skipped like the 7: it makes the whole
  // call throw.
  EXPECT_THROW(FBLoginAdapter::GetFriends(R"({"data": [{"id": "1", "name": "A", "picture": "u"}]})"),
               std::runtime_error);
}

}  // namespace
}  // namespace lh

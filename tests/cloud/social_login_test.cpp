/*
 * Takes SocialLoginManager through whole sign-ins, with a scripted platform below it and a cloud
 * login state that the tests write by hand. A test sets the cloud's state, signs in, answers for
 * the platform and runs frames, then reads the manager's state and two callback counters. Success
 * needs a yes with an id from the platform and a cloud that is logged in to the same account. What
 * a sign-in leaves in DB and Prefs outlives StartCloud, which is how the restart tests work. The
 * managers read it as they are made, so stored values must be written before that call.
 */
#include <memory>

#include "cloud/cloud_login_manager.h"
#include "cloud/google_login_adapter.h"
#include "cloud/social_login_manager.h"
#include "framework/framework_test.h"
#include "platform/core/json.h"
#include "platform/device/settings.h"
#include "platform/scene/loop.h"
#include "platform/services/play_games.h"
#include "platform/store/prefs.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

using namespace testing;
using State = SocialLoginState;
using Cloud = CloudLoginState;

/// Answers each sign-in when the test says, as oddly as it says: more than once, late, or with a blank id.
class ScriptedPlayGames final : public PlayGames {
 public:
  void SetDebugLog(bool /*on*/) override {}
  // Keeps the callback and answers nothing, so that a test can act while the manager is still
  // waiting for the platform.
  void SignIn(Callback<void(bool, const std::string&)> done) override { asks.push_back(std::move(done)); }
  void SignInSilently(Callback<void(SignInStatus)> /*done*/) override {}
  void Authenticate(Callback<void(bool)> /*done*/) override {}
  void SignOut() override {
    authenticated = false;
    playerId.clear();
  }
  bool IsAuthenticated() const override { return authenticated; }
  std::string PlayerId() const override { return playerId; }
  std::string DisplayName() const override { return "Ada"; }
  std::string AvatarUrl() const override { return ""; }

  /// Answers the latest sign-in, whether or not it has had its answer.
  void Answer(bool success, const std::string& id = "g1") {
    // Set before the callback runs, so that code asking for the player from inside it sees the
    // values of this answer.
    authenticated = success;
    playerId = success ? id : "";
    // A copy, because the callback may start another sign-in: the push_back could then move the
    // list while one of its elements is running. The original stays in the list and can be
    // answered again. A sign-in must have been asked for first, as back() needs a non-empty list.
    const auto done = asks.back();
    done(success, success ? "" : "Canceled");
  }

  std::vector<Callback<void(bool, const std::string&)>> asks;
  bool authenticated = false;
  std::string playerId;
};

class SocialLoginTest : public FrameworkTest {
 protected:
  // The platform is replaced before StartApp runs, and the fixture keeps no more than a reference
  // to it.
  SocialLoginTest() : m_games(PlayGames::Use(std::make_unique<ScriptedPlayGames>())) {
    // The first scene's cloud reaches no backend: every request fails as it is sent.
    Settings::Set("cloud.kind", "None");
    StartApp();
    Prefs::DeleteAll();
    StartCloud();
    // Game time 0 means "no time-out"; a player's tap never comes that early.
    RunFrames(1);
  }

  /// As after a restart: the store stays, the managers are new.
  void StartCloud() {
    // The old manager goes first. A plain assignment would construct the new one while the old one
    // still lives, and a second SocialLoginManager throws as long as there is one.
    m_cloud.reset();
    m_cloud = std::make_unique<CloudLoginManager>();
  }

  /// The cloud's account, in that state.
  void SetCloud(Cloud state, const std::string& account = "g1") {
    // OnLoginStateChange is not raised here; the test that needs the event raises it itself.
    m_cloud->CurrLoginState = state;
    m_cloud->CurrentUser->SetUserId("5f0000000000000000000001");
    // The login name is what the platform's id is held against: "g1" matches the default answer
    // and needs no binding, while "device-1" leads to one.
    m_cloud->CurrentUser->SetJson("loginName", Json(account));
  }

  static SocialLoginManager& Social() { return *SocialLoginManager::Instance; }

  void SignIn() {
    Social().Login([this] { ++m_successes; }, [this] { ++m_failures; }, SocialLoginManager::kGoogle);
  }

  /// With the per-frame call that the game makes.
  static void RunWithUpdates(float seconds) {
    // Counts a frame as 1/60 s: 50 s is about 3000 passes, 0.1 s about 6. The update comes before
    // its frame.
    for (float run = 0; run < seconds; run += 1.0f / 60) {
      Social().Update();
      RunFrames(1);
    }
  }

  ScriptedPlayGames& m_games;
  std::unique_ptr<CloudLoginManager> m_cloud;
  int m_successes = 0;
  int m_failures = 0;
};

// SignInWithoutId is a yes with an empty player id, which has to end like a refusal.
enum class Reply { SignIn, SignInWithoutId, Cancel };

struct OutcomeCase {
  const char* name;
  Cloud cloud;
  std::string account;
  Reply reply;
  /// 50 s after the reply.
  State end;
  int successes;
  int failures;
};

class SocialLoginOutcomeTest : public SocialLoginTest, public WithParamInterface<OutcomeCase> {};

TEST_P(SocialLoginOutcomeTest, EndsAsTheCloudAndThePlatformSay) {
  const OutcomeCase& c = GetParam();
  SetCloud(c.cloud, c.account);
  SignIn();
  EXPECT_EQ(Social().CurrentLoginState(), State::LoginingToSDK);
  ASSERT_THAT(m_games.asks, SizeIs(1));
  m_games.Answer(c.reply != Reply::Cancel, c.reply == Reply::SignInWithoutId ? "" : "g1");
  // Longer than the forty seconds that the wait for the cloud lasts, so the case whose cloud stays
  // at Logining has ended too.
  RunWithUpdates(50);

  EXPECT_EQ(Social().CurrentLoginState(), c.end);
  EXPECT_EQ(m_successes, c.successes);
  EXPECT_EQ(m_failures, c.failures);
  const bool succeeded = c.end == State::Success;
  // The platform is stored on success alone; after a failure the read falls back on its default,
  // -1.
  EXPECT_EQ(DB::GetInt("SocialLoginType", -1), succeeded ? SocialLoginManager::kGoogle : -1);
  // The platform's yes counts from its answer; a failure takes it back, and signs out of the platform.
  EXPECT_EQ(Social().HasLogined(), c.end != State::Failed);
  EXPECT_EQ(m_games.IsAuthenticated(), c.end != State::Failed);
  // No scene configures the cloud here: a binding's requests fail as they are sent.
  EXPECT_THAT(TakeErrors(), Each(HasSubstr("The cloud's kind is None")));
}

// The last two numbers of a row are the successes and failures. They add up to 1 in each row,
// since one sign-in gets exactly one of its two callbacks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocialLoginOutcomeTest,
    Values(OutcomeCase{"PlatformIdIsTheAccount", Cloud::LoginSuccess, "g1", Reply::SignIn, State::Success, 1, 0},
           // The binding is the account manager's, and has no time-out; with no backend to answer, it fails.
           OutcomeCase{"BindsAnotherAccount", Cloud::LoginSuccess, "device-1", Reply::SignIn, State::Failed, 0, 1},
           OutcomeCase{"Cancelled", Cloud::LoginSuccess, "g1", Reply::Cancel, State::Failed, 0, 1},
           OutcomeCase{"NoPlatformId", Cloud::LoginSuccess, "g1", Reply::SignInWithoutId, State::Failed, 0, 1},
           OutcomeCase{"CloudFailed", Cloud::LoginFailed, "g1", Reply::SignIn, State::Failed, 0, 1},
           OutcomeCase{"CloudLoggedOut", Cloud::UnLogin, "g1", Reply::SignIn, State::Failed, 0, 1},
           OutcomeCase{"CloudNeverEndsItsLogin", Cloud::Logining, "g1", Reply::SignIn, State::Failed, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// 30 s before the pause and 5 s after it make 35 s, still inside the limit of 40. Had the paused
// 30 s counted, the total of 65 would have ended the wait.
TEST_F(SocialLoginTest, TheWaitForTheCloudEndsWithItsLoginAndAPauseDoesNotCount) {
  SetCloud(Cloud::Logining);
  SignIn();
  m_games.Answer(true);
  RunWithUpdates(30);
  Loop::SetPaused(true);
  RunWithUpdates(30);
  Loop::SetPaused(false);
  RunWithUpdates(5);
  EXPECT_EQ(Social().CurrentLoginState(), State::LoginingToKii);

  // Changed without the event, so the manager has to find it by looking at the state while frames
  // run.
  m_cloud->CurrLoginState = Cloud::LoginSuccess;
  RunWithUpdates(0.1f);
  EXPECT_EQ(Social().CurrentLoginState(), State::Success);
  EXPECT_EQ(m_successes, 1);
  EXPECT_EQ(LocalUser::Current().NickName, "Ada");
}

TEST_F(SocialLoginTest, TheWaitGivesUpFortySecondsAfterItBegan) {
  SetCloud(Cloud::Logining);
  SignIn();
  m_games.Answer(true);
  RunWithUpdates(39.5f);
  EXPECT_EQ(Social().CurrentLoginState(), State::LoginingToKii);
  // 39.5 s and 1 s make 40.5, just past the limit.
  RunWithUpdates(1);
  EXPECT_EQ(Social().CurrentLoginState(), State::Failed);
  EXPECT_EQ(m_failures, 1);
}

TEST_F(SocialLoginTest, AnswersThatComeTooLateOrTwiceChangeNothing) {
  SetCloud(Cloud::LoginSuccess);
  SignIn();
  m_games.Answer(false);
  // Answers the same sign-in again and sets the platform to authenticated. The manager has to sign
  // out once more for the last check of this part to hold.
  m_games.Answer(true);
  EXPECT_EQ(Social().CurrentLoginState(), State::Failed);
  EXPECT_FALSE(Social().HasLogined()) << "the sign-in was given up; its late yes must not count";
  EXPECT_FALSE(m_games.IsAuthenticated());

  SignIn();
  m_games.Answer(true);
  m_games.Answer(true);
  EXPECT_EQ(Social().CurrentLoginState(), State::Success);
  // Both counters run over the two sign-ins: one failure from the first, one success from the
  // second, nothing from the repeated answers.
  EXPECT_EQ(m_successes, 1);
  EXPECT_EQ(m_failures, 1);
}

TEST_F(SocialLoginTest, ACloudLoginThatFailsWhileThePlatformAsksEndsTheSignIn) {
  SetCloud(Cloud::Logining);
  SignIn();
  // CurrLoginState stays at Logining, so the manager must go by the state that the event carries.
  // The platform has not answered yet.
  m_cloud->OnLoginStateChange.Raise(Cloud::LoginFailed);
  EXPECT_EQ(Social().CurrentLoginState(), State::Failed);
  EXPECT_EQ(m_failures, 1);
  m_games.Answer(true);
  EXPECT_EQ(Social().CurrentLoginState(), State::Failed);
  EXPECT_FALSE(Social().HasLogined());
  EXPECT_EQ(m_failures, 1);
}

TEST_F(SocialLoginTest, TheSignInOutlivesARestartWithoutAskingThePlatformAgain) {
  SetCloud(Cloud::LoginSuccess);
  SignIn();
  m_games.Answer(true);
  ASSERT_EQ(Social().CurrentLoginState(), State::Success);

  // Empties the platform's own player, so the id and the name read below can come from nowhere but
  // the store.
  m_games.SignOut();
  StartCloud();
  // The login state belongs to this run and starts over, while HasLogined tells of the platform's
  // stored yes; the two differ here on purpose.
  EXPECT_EQ(Social().CurrentLoginState(), State::UnLogin);
  EXPECT_TRUE(Social().HasLogined());
  EXPECT_EQ(Social().GetSocialLoginID(), "g1");
  EXPECT_EQ(Social().MyInfo.NickName, "Ada");

  SetCloud(Cloud::LoginSuccess);
  SignIn();
  EXPECT_EQ(Social().CurrentLoginState(), State::Success);
  // Still the one request from before the restart: the stored yes stood in for the platform's
  // answer.
  EXPECT_THAT(m_games.asks, SizeIs(1));
  EXPECT_EQ(m_successes, 2);
  SignIn();
  EXPECT_EQ(m_successes, 3) << "a second sign-in once done answers at once";
}

struct StoredCase {
  const char* name;
  int platform;
  int authenticated;
  std::string id;
  bool logined;
};

class SocialLoginStoredTest : public SocialLoginTest, public WithParamInterface<StoredCase> {};

TEST_P(SocialLoginStoredTest, AtStartTheStoredPlatformPicksTheAdapter) {
  const StoredCase& c = GetParam();
  // All three values are written before StartCloud, because the manager picks its adapter while it
  // is being made.
  DB::SetInt("SocialLoginType", c.platform);
  Prefs::SetInt(GoogleLoginAdapter::KEY_Authenticated, c.authenticated);
  Prefs::SetString(GoogleLoginAdapter::KEY_UserId, c.id);
  StartCloud();
  // With Apple stored no adapter is made, so the Google keys count for nothing even though they
  // hold a full sign-in.
  EXPECT_EQ(Social().HasLogined(), c.logined);
  EXPECT_EQ(Social().HasCreatedSocialLoginAdapter(), c.platform != SocialLoginManager::kApple);
}

// The blank id is a single space, so a check for an empty string would not be enough to refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, SocialLoginStoredTest,
                         Values(StoredCase{"Google", 2, 1, "g1", true},
                                StoredCase{"FacebookPicksGoogle", 0, 1, "g1", true},
                                StoredCase{"Apple", 1, 1, "g1", false}, StoredCase{"BlankId", 2, 1, " ", false},
                                StoredCase{"NotAuthenticated", 2, 0, "g1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The constructor cleared the store, so no adapter exists at this point. The refusal is an
// exception and not a failure callback, which is why the failure counter stays at 0 and the state
// at UnLogin.
TEST_F(SocialLoginTest, WithoutAnAdapterAPlatformOtherThanGoogleIsRefused) {
  EXPECT_THAT(
      [this] {
        Social().Login(
            {}, [this] { ++m_failures; }, SocialLoginManager::kFacebook);
      },
      ThrowsMessage<std::logic_error>(HasSubstr("EmptyAdapter")));
  EXPECT_EQ(Social().CurrentLoginState(), State::UnLogin);
  EXPECT_EQ(m_failures, 0);
  // The cloud's login was started again first, and failed for want of a backend.
  EXPECT_THAT(TakeErrors(), Each(HasSubstr("The cloud's kind is None")));
  EXPECT_THROW(SocialLoginManager(), std::logic_error) << "there is one already";
}

}  // namespace
}  // namespace lh

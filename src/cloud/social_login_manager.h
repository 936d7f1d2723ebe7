#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/callback.h"
#include "platform/core/enum_names.h"
#include "platform/core/ref.h"

namespace lh {

class SocialLoginAdapter;
enum class CloudLoginState : int32_t;

/// The outside platforms a player may sign in with. They travel and are stored as plain numbers; -1 is none.
LH_ENUM(SocialPlatform, Facebook = 0, Apple = 1, Google = 2);

/// `LoginingToSDK`: the platform is asking the player. `LoginingToKii`: the platform user is known, and the cloud
/// account is awaited or being bound.
LH_ENUM(SocialLoginState, UnLogin = 0, Failed = 1, LoginingToSDK = 2, LoginingToKii = 3, Success = 4);

/// Ties a sign-in on an outside platform to the player's cloud account. It keeps one current platform adapter, runs
/// the five-state machine above and, once both the platform and the cloud have logged the player in, binds the
/// platform id to the cloud account, or moves this device to the cloud account that already has it. Only the kind of
/// the last successful sign-in and what each adapter stored outlive the process: after a restart the state is
/// `UnLogin` and `HasLogined` rests on the adapter's stored authorisation.
///
/// The callbacks of the last `Login` are kept, and run again on every later success or failure. Waiting for the cloud
/// gives up after 40 s of game time, not counting a pause; the platform's own screen and the binding wait as long as
/// they take.
class SocialLoginManager : public Tracked {
 public:
  static constexpr int kFacebook = static_cast<int>(SocialPlatform::Facebook);
  static constexpr int kApple = static_cast<int>(SocialPlatform::Apple);
  static constexpr int kGoogle = static_cast<int>(SocialPlatform::Google);
  static constexpr int kNoPlatform = -1;
  static constexpr float kCloudWaitSeconds = 40;

  /// The platform user as the platform told it.
  struct SDKUser {
    std::string NickName;
    std::string Id;
    std::string PlatformHeadUrl;
  };

  static inline Ref<SocialLoginManager> Instance;

  /// Throws when there is one already. Picks the adapter of the stored platform, and listens to the cloud login.
  SocialLoginManager();
  ~SocialLoginManager();

  SDKUser MyInfo;
  /// False when an authorisation starts from `Failed`, true on `Success`.
  bool AdapterLoginResult = false;

  SocialLoginState CurrentLoginState() const { return m_state; }
  /// Without side effects.
  void SetCurrentLoginState(SocialLoginState state) { m_state = state; }

  /// An adapter's answer counts only while the platform asks. One that comes after the sign-in was given up (a
  /// failure, a log-out) is to be undone on the platform, or the platform would seem signed in with nothing bound.
  bool IsAwaitingPlatform() const { return m_state == SocialLoginState::LoginingToSDK; }
  bool HasGivenUpSignIn() const { return m_state == SocialLoginState::Failed || m_state == SocialLoginState::UnLogin; }

  /// Starts or completes a social login; a negative platform means the stored one. Either callback may be empty.
  /// Throws while no adapter is chosen and the platform does not choose one.
  void Login(Action onSuccess, Action onFailure, int platform);
  /// A real adapter holds a valid authorisation.
  bool HasLogined() const;
  std::string GetSocialLoginID() const;
  void CancelSDKLogin();
  /// The machine's only transition; adapters report through it.
  void ChangeSDKState(SocialLoginState target);
  /// Adapters report the platform user through it, before they report success.
  void FillUserData(const std::string& nickName, const std::string& ID, const std::string& headUrl);
  void OnLoginStageChanged(CloudLoginState state);
  void Update();

  void TryBindToGoogle();
  /// Signs out everywhere, forgets this device's progress, and quits.
  void LogOut();
  void ResetAccountToNewUser();
  void RefreshMyInfo();
  void OnPause();
  void OnResume();
  void SetLoginPlatform(int platform) { m_loginPlatform = platform; }
  bool HasCreatedSocialLoginAdapter() const;
  /// The stored platform, or -1.
  static int AdapterLogined();
  int AdapterLogining() const { return m_loginPlatform; }

  /// For logs: a platform id is also a login name, which with the one shared password opens the account.
  static std::string IdTag(const std::string& id);

  /// The current adapter; never null.
  const std::shared_ptr<SocialLoginAdapter>& CurrentAdapter() const { return m_curLoginAdapter; }

 private:
  void UseAdapter(std::shared_ptr<SocialLoginAdapter> adapter);
  void LoadMyInfo();
  std::string AdapterKey(const std::string& suffix) const;
  bool IsRealAdapter() const;
  bool IsSignedInToStoredPlatform() const;
  bool AnswerRepeatedLogin(const Action& onSuccess, const Action& onFailure) const;
  void AuthorizeFromFailed(SocialLoginState target);
  void Enter(SocialLoginState target);
  void EnterFailed();
  void EnterLoginingToSDK();
  void EnterLoginingToKii();
  void EnterSuccess();
  void BindToCloudServer();
  void OnBound();
  void TakePlatformProfile();
  void TakePlatformAvatar();
  void TimeOutCloudWait();
  void ImportFriendsOnce();
  void ForgetStoredLogin();
  void OnApplicationPause(bool paused);

  std::shared_ptr<SocialLoginAdapter> m_curLoginAdapter;
  SocialLoginState m_state = SocialLoginState::UnLogin;
  bool m_needWaittingKii = false;
  Action m_loginSucFunc;
  Action m_loginFailedFunc;
  float m_curLoginStateStartTime = 0;
  float m_pauseTime = 0;
  int m_loginPlatform = kNoPlatform;
  bool m_needSyncSocialFriends = true;
  bool hasTryBindToGoogle = false;
};

}  // namespace lh

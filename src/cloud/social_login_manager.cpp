/*
 * Runs the state machine that signs the player in to a platform and then ties that identity to the
 * cloud account. Login enters LoginingToSDK, where the adapter authorises; its answer arrives
 * through FillUserData and then ChangeSDKState with LoginingToKii, which waits for the cloud,
 * binds the account and ends in Success or Failed. Entering a state may itself call
 * ChangeSDKState, so changes nest. Update repeats the wait each frame and applies its time-out.
 * MyInfo and the platform number are shared by these steps and kept in DB for the next start.
 */
#include "cloud/social_login_manager.h"

#include <stdexcept>

#include "cloud/cloud_login_manager.h"
#include "cloud/cloud_store.h"
#include "cloud/google_login_adapter.h"
#include "cloud/social_datas.h"
#include "cloud/social_login_adapter.h"
#include "framework/game_debug.h"
#include "platform/core/hash.h"
#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/core/wall_clock.h"
#include "platform/scene/loop.h"
#include "platform/scene/time.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "SocialLoginManager";
constexpr std::string_view kTypeKey = "SocialLoginType";
constexpr std::string_view kStateKey = "SocialLoginState";
constexpr std::string_view kHeadUrlKey = "SocialHeadUrl";
/// The friends import names the platform by this number.
constexpr int kFriendsImportPlatform = 1;

// Without a cloud manager this reads as not logged in, so callers may dereference the manager once
// they have seen LoginSuccess.
CloudLoginState CloudState() {
  return CloudLoginManager::Instance ? CloudLoginManager::Instance->CurrLoginState : CloudLoginState::UnLogin;
}

// Runs a copy because the callback may call Login, which replaces the stored member. The copy
// keeps the running function alive until it returns.
void Run(const Action& callback) {
  const Action copy = callback;
  copy();
}

}  // namespace

// Lets log lines tell accounts apart without printing the id: the first 12 characters of its hash,
// or nothing for an empty id.
std::string SocialLoginManager::IdTag(const std::string& id) {
  constexpr size_t kTagLength = 12;
  return id.empty() ? std::string() : ContentHash(id).substr(0, kTagLength);
}

SocialLoginManager::SocialLoginManager() {
  if (Instance) {
    throw std::logic_error("重复的单例!");
  }
  Instance = this;
  // Set before anything else, so the adapter pointer can be dereferenced even when no platform is
  // stored.
  m_curLoginAdapter = std::make_shared<EmptyAdapter>();
  const int stored = AdapterLogined();
  // The Facebook login is never made here: its stored number picks the games service as well.
  if (stored == kFacebook || stored == kGoogle) {
    m_curLoginAdapter = std::make_shared<GoogleLoginAdapter>();
  }
  GameDebug::Log(kTag, "m_curLoginAdapter:" + TypeName(typeid(*m_curLoginAdapter)));
  // Must follow the choice of adapter, because the keys it reads begin with the adapter's type
  // name.
  LoadMyInfo();
  if (CloudLoginManager::Instance) {
    CloudLoginManager::Instance->OnLoginStateChange.Add(this, &SocialLoginManager::OnLoginStageChanged);
  }
  Loop::OnPause().Add(this, &SocialLoginManager::OnApplicationPause);
}

SocialLoginManager::~SocialLoginManager() = default;

void SocialLoginManager::LoadMyInfo() {
  MyInfo.Id = DB::GetString(AdapterKey("_Id"));
  MyInfo.NickName = DB::GetString(AdapterKey("_NickName"));
  MyInfo.PlatformHeadUrl = DB::GetString(AdapterKey("_HeadUrl"));
}

// Each adapter class gets its own stored id, name and picture address. Calling this before and
// after a change of adapter gives different keys.
std::string SocialLoginManager::AdapterKey(const std::string& suffix) const {
  return TypeName(typeid(*m_curLoginAdapter)) + suffix;
}

void SocialLoginManager::UseAdapter(std::shared_ptr<SocialLoginAdapter> adapter) {
  m_curLoginAdapter = std::move(adapter);
}

// A null pointer would count as real here, since the cast gives null for it too; the member must
// therefore hold an object.
bool SocialLoginManager::IsRealAdapter() const {
  return !dynamic_cast<const EmptyAdapter*>(m_curLoginAdapter.get());
}

bool SocialLoginManager::HasCreatedSocialLoginAdapter() const {
  return IsRealAdapter();
}

bool SocialLoginManager::HasLogined() const {
  return IsRealAdapter() && m_curLoginAdapter->IsAuthorizedValid();
}

std::string SocialLoginManager::GetSocialLoginID() const {
  return m_curLoginAdapter->GetSocialLoginID();
}

void SocialLoginManager::CancelSDKLogin() {
  m_curLoginAdapter->CancelAuthorize();
}

int SocialLoginManager::AdapterLogined() {
  return DB::GetInt(kTypeKey, kNoPlatform);
}

bool SocialLoginManager::IsSignedInToStoredPlatform() const {
  return IsRealAdapter() && m_curLoginAdapter->IsAuthorizedValid() && m_loginPlatform == AdapterLogined();
}

// A negative platform means the stored one, and kGoogle installs a fresh adapter. Any other number
// leaves both the adapter and m_loginPlatform as they were.
void SocialLoginManager::Login(Action onSuccess, Action onFailure, int platform) {
  // A failed start would otherwise fail every sign-in; so would one that its failure logged out.
  const CloudLoginState cloud = CloudState();
  if (CloudLoginManager::Instance && (cloud == CloudLoginState::LoginFailed || cloud == CloudLoginState::UnLogin)) {
    CloudLoginManager::Instance->AutoLogin();
  }
  if (platform < 0) {
    m_loginPlatform = AdapterLogined();
  } else if (platform == kGoogle) {
    UseAdapter(std::make_shared<GoogleLoginAdapter>());
    m_loginPlatform = kGoogle;
  }
  // Reached, for example, when nothing was stored at start and the caller passes a negative
  // platform: the adapter is still the empty one.
  if (!IsRealAdapter()) {
    throw std::logic_error("错误的SocialLoginAdapter:" + TypeName(typeid(*m_curLoginAdapter)));
  }
  Log::Info("[socialLogin]CurrentLoginState = " + EnumName(m_state));
  if (AnswerRepeatedLogin(onSuccess, onFailure)) {
    return;
  }
  m_loginSucFunc = std::move(onSuccess);
  m_loginFailedFunc = std::move(onFailure);
  // The platform has already authorised this player, so asking it again is skipped and only the
  // cloud half may remain.
  if (IsSignedInToStoredPlatform()) {
    if (CloudState() != CloudLoginState::LoginSuccess) {
      ChangeSDKState(SocialLoginState::LoginingToKii);
    } else {
      ChangeSDKState(SocialLoginState::Success);
      Log::Info("[socialLogin] login success!");
    }
    return;
  }
  // Drops a wait left from an earlier attempt; otherwise Update would push the state on to
  // LoginingToKii while the adapter is still asking.
  m_needWaittingKii = false;
  Log::Info("[socialLogin] login state = " + EnumName(m_state));
  ChangeSDKState(SocialLoginState::LoginingToSDK);
}

/// A login for the stored platform that is under way or done answers at once, and keeps the earlier callbacks.
bool SocialLoginManager::AnswerRepeatedLogin(const Action& onSuccess, const Action& onFailure) const {
  const bool busyOrDone = m_state == SocialLoginState::LoginingToSDK || m_state == SocialLoginState::LoginingToKii ||
                          m_state == SocialLoginState::Success;
  if (!busyOrDone || m_loginPlatform != AdapterLogined()) {
    return false;
  }
  // While a login is still under way the second caller is told of failure, even though the first
  // may yet succeed.
  Run(m_state == SocialLoginState::Success ? onSuccess : onFailure);
  return true;
}

void SocialLoginManager::ChangeSDKState(SocialLoginState target) {
  // Waiting for the cloud asks every frame; only real changes are worth a line.
  if (target != m_state) {
    Log::Info("Change to " + EnumName(target) + " " + WallClock::Now().ToString());
  }
  // Failed can be left only by a new authorisation. After a time-out, for instance, the wait flag
  // is still set, so the next Update asks for LoginingToKii; that request clears the flag here and
  // is then turned down.
  if (m_state == SocialLoginState::Failed) {
    m_needWaittingKii = false;
    AuthorizeFromFailed(target);
    return;
  }
  // A late or repeated platform answer must not bind an account that is already signed in.
  if (m_state == SocialLoginState::Success && target == SocialLoginState::LoginingToKii) {
    return;
  }
  // The state is stored before its entry step runs, because that step may change it again. Stored
  // afterwards, it would overwrite a nested Success or Failed.
  m_state = target;
  Enter(target);
}

void SocialLoginManager::AuthorizeFromFailed(SocialLoginState target) {
  if (target != SocialLoginState::LoginingToSDK) {
    Log::Info("[socialLogin]Can only change to LoginingToSDK from failed state" + EnumName(target));
    return;
  }
  m_state = SocialLoginState::LoginingToSDK;
  AdapterLoginResult = false;
  EnterLoginingToSDK();
}

void SocialLoginManager::Enter(SocialLoginState target) {
  switch (target) {
    case SocialLoginState::UnLogin:
      return;
    case SocialLoginState::Failed:
      return EnterFailed();
    case SocialLoginState::LoginingToSDK:
      return EnterLoginingToSDK();
    case SocialLoginState::LoginingToKii:
      return EnterLoginingToKii();
    case SocialLoginState::Success:
      return EnterSuccess();
  }
}

// The adapter is cancelled before the callback runs, so a callback that starts a new login does
// not have that login cancelled here.
void SocialLoginManager::EnterFailed() {
  Log::Info("[socialLogin]failed!");
  m_curLoginAdapter->CancelAuthorize();
  Run(m_loginFailedFunc);
}

void SocialLoginManager::EnterLoginingToSDK() {
  Log::Info("[socialLogin]Request Authroize");
  GA::LogEvent("SocialLogin:Request Login");
  // The adapter may be replaced while it asks; its answer still comes.
  const std::shared_ptr<SocialLoginAdapter> adapter = m_curLoginAdapter;
  adapter->Authorize(m_loginPlatform);
}

void SocialLoginManager::EnterLoginingToKii() {
  // Without an id there is nothing to bind, which is why FillUserData has to come before this
  // state.
  if (MyInfo.Id.empty()) {
    GA::LogEvent("SocialLogin:User Data Error");
    return ChangeSDKState(SocialLoginState::Failed);
  }
  const CloudLoginState cloud = CloudState();
  if (cloud == CloudLoginState::Logining) {
    // Update enters here again on each frame of the wait. The exchange yields false only the first
    // time, so the clock starts once and is not reset by later frames.
    if (!std::exchange(m_needWaittingKii, true)) {
      m_curLoginStateStartTime = Time::Now();
    }
    return;
  }
  // Cleared before binding: the bind answers later while the state stays LoginingToKii, and a flag
  // still set would make Update start another bind on every frame.
  m_needWaittingKii = false;
  if (cloud == CloudLoginState::LoginSuccess) {
    return BindToCloudServer();
  }
  GA::LogEvent("SocialLogin:Cloud Login Faile");
  ChangeSDKState(SocialLoginState::Failed);
}

// The platform is stored before the callback runs, so a Login made from the callback already finds
// it as the stored one.
void SocialLoginManager::EnterSuccess() {
  Log::Info("[socialLogin]Login Suc");
  DB::SetInt(kTypeKey, m_loginPlatform);
  DB::SetInt(kStateKey, 1);
  m_curLoginAdapter->SaveAuthorizeState();
  AdapterLoginResult = true;
  Run(m_loginSucFunc);
}

void SocialLoginManager::BindToCloudServer() {
  CloudLoginManager& cloud = *CloudLoginManager::Instance;
  const std::shared_ptr<CloudUser> user = cloud.CurrentUser;
  if (!user || user->UserId().empty()) {
    Log::Error("fb 登录发生意外!userid is null");
    return ChangeSDKState(SocialLoginState::Failed);
  }
  // The cloud user already carries this platform id as its account, so no registration is needed
  // and the login finishes at once.
  if (user->Account() == MyInfo.Id) {
    GA::LogEvent("SocialLogin:DirectLogin");
    TakePlatformProfile();
    TakePlatformAvatar();
    return ChangeSDKState(SocialLoginState::Success);
  }
  // Zero means that no clock is running: the time-out is off during the bind, and OnResume leaves
  // the value alone.
  m_curLoginStateStartTime = 0;
  GA::LogEvent("SocialLogin:StartBind");
  cloud.RegeisterToLoginWithSocial(MyInfo.Id, MyInfo.NickName, MyInfo.PlatformHeadUrl,
                                   Action(this, &SocialLoginManager::OnBound), Action(this, [this] {
                                     GA::LogEvent("SocialLogin:RegisterToKiiFailed");
                                     ChangeSDKState(SocialLoginState::Failed);
                                   }));
}

void SocialLoginManager::OnBound() {
  GA::LogEvent("SocialLogin:Logined");
  TakePlatformAvatar();
  TakePlatformProfile();
  ChangeSDKState(SocialLoginState::Success);
}

/// In memory only: the name reaches the cloud with the next upload.
void SocialLoginManager::TakePlatformProfile() {
  LocalUser::Current().NickName = MyInfo.NickName;
  if (const std::shared_ptr<CloudUser> user = CloudLoginManager::Instance->CurrentUser) {
    user->SetDisplayName(MyInfo.NickName);
  }
}

// Without an address the picture kept earlier stays in place.
void SocialLoginManager::TakePlatformAvatar() {
  if (MyInfo.PlatformHeadUrl.empty()) {
    return;
  }
  DB::SetString(kHeadUrlKey, MyInfo.PlatformHeadUrl);
  CloudLoginManager::Instance->DownLoadHead(
      MyInfo.PlatformHeadUrl, Callback<void(std::shared_ptr<Texture>)>(this, [](std::shared_ptr<Texture> texture) {
        // The download ends later, when the manager may be gone, so it is looked up again.
        if (CloudLoginManager::Instance) {
          CloudLoginManager::Instance->SetMyHeadImg(std::move(texture));
        }
      }));
}

// Stores the identity under the current adapter's keys, where LoadMyInfo finds it at the next
// start if the same adapter class is chosen.
void SocialLoginManager::FillUserData(const std::string& nickName, const std::string& ID, const std::string& headUrl) {
  GameDebug::Log(kTag, "[Social] id:" + IdTag(ID) + "  nickName:" + nickName);
  MyInfo = {.NickName = nickName, .Id = ID, .PlatformHeadUrl = headUrl};
  LocalUser::Current().NickName = nickName;
  DB::SetString(AdapterKey("_Id"), ID);
  DB::SetString(AdapterKey("_NickName"), nickName);
  DB::SetString(AdapterKey("_HeadUrl"), headUrl);
}

// Only a failed cloud login is handled here, and it takes the social login down with it. A
// successful one is noticed by the poll in Update.
void SocialLoginManager::OnLoginStageChanged(CloudLoginState state) {
  if (state != CloudLoginState::LoginFailed) {
    return;
  }
  ChangeSDKState(SocialLoginState::Failed);
  CloudLoginManager::Instance->LogOut();
  m_curLoginAdapter->CancelAuthorize();
}

// The poll comes before the time-out, so a cloud login that finished just at the limit is still
// bound rather than failed.
void SocialLoginManager::Update() {
  if (m_needWaittingKii) {
    ChangeSDKState(SocialLoginState::LoginingToKii);
  }
  TimeOutCloudWait();
  ImportFriendsOnce();
}

void SocialLoginManager::TimeOutCloudWait() {
  // Frames run on under a pause here, as they do not on a phone; the pause is taken off the wait when it ends.
  const bool paused = m_pauseTime > 0;
  const bool timing =
      !paused && m_state == SocialLoginState::LoginingToKii && m_needWaittingKii && m_curLoginStateStartTime > 0;
  // A wait of exactly the limit is still allowed; only a longer one fails.
  if (!timing || Time::Now() - m_curLoginStateStartTime <= kCloudWaitSeconds) {
    return;
  }
  GA::LogEvent("SocialLogin:Time out");
  Log::Info("[socialLogin]time out!");
  ChangeSDKState(SocialLoginState::Failed);
}

void SocialLoginManager::ImportFriendsOnce() {
  if (CloudState() != CloudLoginState::LoginSuccess || m_state != SocialLoginState::Success ||
      SocialDatas::Instance().FriendsInsideGameList.empty() || !m_needSyncSocialFriends) {
    return;
  }
  CloudSocialLoginManager::ImportSocialDatas({}, kFriendsImportPlatform);
  // Cleared as soon as the import has been requested, whatever its outcome, so that later frames
  // do not repeat it.
  m_needSyncSocialFriends = false;
}

// After this AdapterLogined returns kNoPlatform. The id, name and picture address under the
// adapter's own keys are left in place.
void SocialLoginManager::ForgetStoredLogin() {
  DB::DeleteKey(kTypeKey);
  DB::DeleteKey(kStateKey);
}

void SocialLoginManager::TryBindToGoogle() {
  // A call made before the cloud login has succeeded does not use up the single attempt.
  if (hasTryBindToGoogle || CloudState() != CloudLoginState::LoginSuccess) {
    return;
  }
  hasTryBindToGoogle = true;
  const auto* google = dynamic_cast<GoogleLoginAdapter*>(m_curLoginAdapter.get());
  const bool usesAuthorizedGoogle = google && m_curLoginAdapter->IsAuthorizedValid();
  const bool serviceSignedIn = GoogleLoginAdapter::IsAuthorized();
  // Acts only when the games service and the adapter disagree. If just the service is signed in, a
  // Google login is started; if just the adapter claims to be, the stored login is dropped and the
  // cloud logged out.
  if (serviceSignedIn && !usesAuthorizedGoogle) {
    const auto report = [](std::string_view event) {
      GameDebug::Log(kTag, event);
      GA::LogEvent(event);
    };
    Login([report] { report("SocialLogin:AutoGoogleLogin"); }, [report] { report("SocialLogin:AutoGoogleFailed"); },
          kGoogle);
  } else if (!serviceSignedIn && usesAuthorizedGoogle) {
    ForgetStoredLogin();
    m_curLoginAdapter->CancelAuthorize();
    CloudLoginManager::Instance->LogOut();
  }
}

void SocialLoginManager::LogOut() {
  ForgetStoredLogin();
  m_curLoginAdapter->CancelAuthorize();
  CloudLoginManager::Instance->LogOut();
  CloudStore::ClearLocalProgress();
  Loop::Quit();
}

void SocialLoginManager::ResetAccountToNewUser() {
  CloudLoginManager::Instance->AutoLogin();
  // Set directly because ChangeSDKState would refuse UnLogin from the Failed state. No entry step
  // or callback runs.
  m_state = SocialLoginState::UnLogin;
}

void SocialLoginManager::RefreshMyInfo() {
  m_curLoginAdapter->RefreshHead();
}

void SocialLoginManager::OnApplicationPause(bool paused) {
  if (paused) {
    OnPause();
  } else {
    OnResume();
  }
}

void SocialLoginManager::OnPause() {
  // A value above zero also serves as the mark that a pause is on, which TimeOutCloudWait checks.
  m_pauseTime = Time::Now();
  Log::Info("Social Login Pause");
}

void SocialLoginManager::OnResume() {
  // The engine's first report of "not paused" comes with no pause before it.
  if (m_pauseTime <= 0) {
    return;
  }
  const float paused = Time::Now() - std::exchange(m_pauseTime, 0.0f);
  Log::Info("[socialLogin]resume time delay " + std::to_string(paused));
  // A time-out that is not running stays off.
  if (m_curLoginStateStartTime > 0) {
    // Moving the start forward takes the pause out of the wait. With a start at 10, a pause at 14
    // and a resume at 20, the start becomes 16, so 4 seconds count as waited.
    m_curLoginStateStartTime += paused;
  }
}

}  // namespace lh

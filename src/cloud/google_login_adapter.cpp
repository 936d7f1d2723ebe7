/*
 * Passes sign-in requests to `PlayGames`, writes the outcome to the preferences and reports it to
 * `SocialLoginManager`. The visible path runs from `Authorize` to `OnLogin`, which moves the
 * manager's state only while the manager still waits for the platform. The silent path keeps a
 * state shared by the whole process and leaves the stored sign-in flag and user id alone.
 */
#include "cloud/google_login_adapter.h"

#include "cloud/social_login_manager.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "framework/util/app_extensions.h"
#include "platform/services/play_games.h"
#include "platform/store/prefs.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "GoogleLoginAdapter";

std::string BoolText(bool value) {
  return value ? "True" : "False";
}

void Log(const std::string& message) {
  GameDebug::Log(kTag, message);
}

}  // namespace

GoogleLoginAdapter::GoogleLoginAdapter()
    : m_isAuthenticated(Prefs::GetInt(KEY_Authenticated) == 1), m_userId(Prefs::GetString(KEY_UserId)) {
  // The stored flag counts as signed in only when it is exactly 1.
  if (App::DevelopMode()) {
    PlayGames::Get().SetDebugLog(true);
  }
}

void GoogleLoginAdapter::SetIsAuthenticated(bool authenticated) {
  // Member and preference change together, so the next start reads what this run last knew.
  m_isAuthenticated = authenticated;
  Prefs::SetInt(KEY_Authenticated, authenticated ? 1 : 0);
}

void GoogleLoginAdapter::SetUserId(const std::string& id) {
  m_userId = id;
  Prefs::SetString(KEY_UserId, id);
}

void GoogleLoginAdapter::Authorize(int /*loginType*/) {
  Log("Authorize");
  // The answer counts however late it comes, even when another adapter has taken this one's place.
  PlayGames::Get().SignIn(
      [self = shared_from_this()](bool success, const std::string& message) { self->OnLogin(success, message); });
}

void GoogleLoginAdapter::OnLogin(bool success, const std::string& message) {
  PlayGames& service = PlayGames::Get();
  if (!SocialLoginManager::Instance || !SocialLoginManager::Instance->IsAwaitingPlatform()) {
    Log("Login answered late:" + BoolText(success));
    // A late success is undone at the service only when there is no manager or the manager has
    // given up; otherwise the service's session stays. The stored mirror is not touched either
    // way.
    if (success && (!SocialLoginManager::Instance || SocialLoginManager::Instance->HasGivenUpSignIn())) {
      service.SignOut();
    }
    return;
  }
  SocialLoginState next = SocialLoginState::Failed;
  if (success) {
    SetIsAuthenticated(service.IsAuthenticated());
    SetUserId(service.PlayerId());
    SocialLoginManager::Instance->FillUserData(service.DisplayName(), service.PlayerId(), service.AvatarUrl());
    next = SocialLoginState::LoginingToKii;
  } else {
    SetIsAuthenticated(false);
    SetUserId("");
  }
  // The mirror and the user data are filled before the state changes, so code that runs on the
  // change finds them in place.
  SocialLoginManager::Instance->ChangeSDKState(next);
  Log("Login:" + BoolText(success) + ":" + message);
}

void GoogleLoginAdapter::CancelAuthorize() {
  SetIsAuthenticated(false);
  SetUserId("");
  PlayGames::Get().SignOut();
  Log("CancelAuthorize");
}

bool GoogleLoginAdapter::IsAuthorizedValid() {
  Log("IsAuthorizedValid:" + BoolText(m_isAuthenticated));
  // A set flag with a blank id does not count, since there would be no id to log in with.
  return m_isAuthenticated && !AppExtensions::IsNullOrWhiteSpace(m_userId);
}

std::string GoogleLoginAdapter::GetSocialLoginID() {
  Log("GetSocialLoginID:" + SocialLoginManager::IdTag(m_userId));
  return m_userId;
}

void GoogleLoginAdapter::SaveAuthorizeState() {
  const PlayGames& service = PlayGames::Get();
  SetIsAuthenticated(service.IsAuthenticated());
  SetUserId(service.PlayerId());
  Log("SaveAuthorizeState:" + BoolText(m_isAuthenticated));
}

void GoogleLoginAdapter::AuthorizeSilent() {
  m_silentAuthorizeState = SilentAuthorizeState::Loading;
  PlayGames::Get().SignInSilently([](SignInStatus status) {
    // `Finished` means answered, not signed in: a failure sets it too, which is why `IsAuthorized`
    // also asks the service.
    m_silentAuthorizeState = SilentAuthorizeState::Finished;
    Log("AuthorizeSilent:" + EnumName(status));
    if (HasCheckSilentLogin()) {
      return;
    }
    // The mark is stored before the visible sign-in starts, so a player who closes the game during
    // it is not asked again. A silent success uses up this one chance as well.
    Prefs::SetInt(KEY_HasCheckSilentLogin, 1);
    if (status != SignInStatus::Success) {
      PlayGames::Get().Authenticate([](bool success) { Log("First Authenticate:" + BoolText(success)); });
    }
  });
}

bool GoogleLoginAdapter::HasCheckSilentLogin() {
  return Prefs::HasKey(KEY_HasCheckSilentLogin);
}

bool GoogleLoginAdapter::IsAuthorized() {
  const PlayGames& service = PlayGames::Get();
  return m_silentAuthorizeState == SilentAuthorizeState::Finished && service.IsAuthenticated() &&
         !AppExtensions::IsNullOrWhiteSpace(service.PlayerId());
}

}  // namespace lh

/*
 * Runs two title windows that lead into the home through the shared EnterHome. In UILogin the play
 * button, the automatic test and a finished sign-in all reach OnClickPlay, whose flag lets only
 * the first of them through. The scenery starts before the window shows, from a table keyed by
 * skin, and the sign-in buttons are settled once it has shown.
 */
#include "shell/windows/ui_login.h"

#include <utility>

#include "cloud/social_login_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "home/map_pop_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/button.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/states/map_state_selector.h"
#include "shell/windows/ui_game_tips.h"

namespace lh {
namespace {

constexpr float kDevToastSeconds = 2;

struct SceneryClip {
  // A function and not a value, called when the scenery starts, so that the table itself can be a
  // compile-time constant.
  const AppSkin& (*edition)();
  const char* node;
  const char* clip;
};

constexpr SceneryClip kSceneryClips[] = {
    {AppSkin::Starloft, "LoginPlantPrefab", "AniLoginPlantIdle"},
    {AppSkin::Skin1, "Tree_Left", "AniLoginTreeIdle_Left"},
    {AppSkin::Skin1, "Tree_Right", "AniLoginTreeIdle_Right"},
    {AppSkin::Skin1, "Balloon", "AniLoginBalloon_Idle"},
    {AppSkin::Skin2, "LoginPlant_Left", "LoginPlantIdle_Left"},
    {AppSkin::Skin2, "LoginPlant_right", "LoginPlantIdle_right"},
    {AppSkin::Skin2, "LoginTree_Left", "LoginTreeIdle_Left"},
    {AppSkin::Skin2, "LoginTree_right", "LoginTreeIdle_right"},
};

void Animate(Ref<Node> node, std::string_view clip) {
  node->SetActive(true);
  node->Get<ClipPlayer>()->Play(clip);
}

void EnterHome(UIWindow& title) {
  TorvinexTracker::OnceStepTracker("LoginBtn");
  // Locked before the change of state, so that the title takes no further taps while the home
  // comes up.
  title.LockEvent();
  App::Instance->ChangeState(MapStateSelector::GetMapState());
  if (App::IsDevelopPackage()) {
    UIWindowManager::Instance->Get<UIGameTips>()->ShowTextTips("This is a Dev Package！！！", kDevToastSeconds, false);
  }
}

}  // namespace

void UILogin::OnCreate() {
  SocialLoginWindow::OnCreate();
  m_npc = Find<Node>("LoginNPCPrefab");
  m_plant = Find<Node>("LoginPlantPrefab");
  m_buttonGoogle = Find<Button>("BtnGoogle");
  m_buttonApple = Find<Button>("BtnApple");
  Find<Node>("DevTip")->SetActive(App::Skin() == AppSkin::Skin1() && App::DevelopMode());
  AddClickEvent("ButtonPlay", [this] { OnClickPlay(); });
  AddClickEvent(m_buttonGoogle, [this] { OnClickGoogleLogin(); });
  AddClickEvent(m_buttonApple, [this] { OnClickAppleLogin(); });
  AppExtensions::SetActive(m_buttonGoogle, false);
  AppExtensions::SetActive(m_buttonApple, false);
}

void UILogin::OnPreShow() {
  // OnClickPlay works once until this resets it, so a title that is shown again can be left again.
  m_clickedPlay = false;
  StartScenery();
}

void UILogin::StartScenery() {
  Animate(m_npc, "AniLoginNPCIdle");
  // Plays every row of the current skin and does not stop at the first match: Starloft has one,
  // Skin1 three and Skin2 four.
  for (const SceneryClip& scenery : kSceneryClips) {
    if (App::Skin() == scenery.edition()) {
      Animate(Find<Node>(scenery.node), scenery.clip);
    }
  }
}

void UILogin::OnShowOver() {
  RefreshLoginButtons();
  if (DebugSwitch::Instance && DebugSwitch::Instance->AutoTest) {
    OnClickPlay();
  }
}

void UILogin::OnHideOver() {
  m_npc->SetActive(false);
  m_plant->SetActive(false);
}

void UILogin::RefreshLoginButtons() {
  const bool isFirstRun = App::installState == App::InstallState::Install;
  AppExtensions::SetActive(m_buttonApple, false);
  AppExtensions::SetActive(m_buttonGoogle, !isFirstRun && !SocialLoginManager::Instance->HasLogined());
}

void UILogin::OnClickPlay() {
  // The exchange returns the old value: the first call reads false and enters, a second reads true
  // and does nothing.
  if (!std::exchange(m_clickedPlay, true)) {
    EnterHome(*this);
  }
}

void UILogin::OnClickGoogleLogin() {
  Login(SocialLoginManager::kGoogle, "GoogleLogin");
}

void UILogin::GrantFirstLoginCoins(const std::string& source) {
  MapPopManager::PopLoginRewardCoins(kFirstLoginCoins, source);
}

void UILogin::OnLoggedIn(bool /*rewarded*/) {
  // Enters whether or not coins were granted. If play was tapped while the sign-in was still
  // pending, the flag is already set and this has no effect.
  OnClickPlay();
}

void UILoginB::OnCreate() {
  AddClickEvent("ButtonPlay", [this] { OnClickPlay(); });
}

void UILoginB::OnClickPlay() {
  if (!std::exchange(m_clickedPlay, true)) {
    EnterHome(*this);
  }
}

}  // namespace lh

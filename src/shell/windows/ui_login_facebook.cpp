/*
 * Offers a social sign-in as a pop-up and decides where the player goes on leaving it. OnPreShow
 * picks the text and enables the login button according to CanLogIn; the close button, the mask
 * and the back key all end in OnBackKey. The save panel adds its own scaling to the panel steps of
 * the base class, which also calls for the coins and the reaction to a finished sign-in through
 * the overrides at the end.
 */
#include "shell/windows/ui_login_facebook.h"

#include "cloud/cloud_login_manager.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "home/map_pop_manager.h"
#include "home/ui_stage.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/analytics/debug_switch.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"

namespace lh {
namespace {

/// Up to this level, leaving the invitation leads straight to the next one.
constexpr int kLastGuidedStage = 3;
constexpr float kPanelSeconds = 0.3f;
constexpr Color kDisabledGrey{0.5f, 0.5f, 0.5f, 1};

// Asked for on each use and not kept, since the current state may have changed after the window
// was made.
StateUI& CurrentUI() {
  return App::Instance->CurentState()->UI;
}

bool CanLogIn() {
  // Evaluated left to right: InitFaceBook is called only when the module is active, and the login
  // manager is asked only when both hold.
  return ModuleSwitch::Instance().Get("FBLogin").IsActive() && DebugSwitch::InitFaceBook() &&
         !SocialLoginManager::Instance->HasLogined();
}

}  // namespace

void UILoginFacebook::OnCreate() {
  SocialLoginWindow::OnCreate();
  m_login = Find<Button>("ButtonLogin");
  m_content = Find<Text>("TextContent");
  m_saveProgressPanel = Find<Node>("SaveProgressPanel");
  AddClickEvent(m_login, [this] { OnClickFBLogin(); });
  AddClickEvent("ButtonFacebook", [this] { OnClickFBLogin(); });
  AddClickEvent("ButtonApple", [this] { OnClickAppleLogin(); });
  AddClickEvent("ButtonClose", [this] { OnBackKey(); });
  AddClickEvent("ImageMask", [this] { OnBackKey(); });
  AddClickEvent("ButtonSaveProgress", [this] { OpenSaveProgressPanel(); });
  // This ButtonClose is the one inside m_loginMask and closes just the save panel; the one bound
  // above leaves the whole window.
  AddClickEvent(GetChildComponent<Button>("ButtonClose", m_loginMask), [this] { CloseSaveProgressPanel(); });
  Find<Node>("ButtonSaveProgress")->SetActive(false);
}

void UILoginFacebook::OnPreShow() {
  const bool isAtRisk = CloudLoginManager::HighProbableLoseAccount;
  m_content->SetText(
      LocalizationManager::GetLocalizationStr(isAtRisk ? "UILoginFacebook_content2" : "UILoginFacebook_content1"));
  MapPopManager::RemoveWindow(this);
  const bool canLogIn = CanLogIn();
  m_login->SetInteractable(canLogIn);
  m_login->GetNode()->Get<Image>()->SetColor(canLogIn ? kWhite : kDisabledGrey);
}

void UILoginFacebook::OnBackKey() {
  // With AvailabeStage at 3 the stage pop-up still opens; at 4 the invitation just closes.
  if (LocalUser::Current().AvailabeStage > kLastGuidedStage) {
    CurrentUI().ClosePop();
  } else {
    CurrentUI().Get<UIStage>()->PopStageInfo(false);
  }
}

void UILoginFacebook::OpenWaitPanel() {
  SocialLoginWindow::OpenWaitPanel();
  m_saveProgressPanel->SetActive(false);
}

void UILoginFacebook::OpenSaveProgressPanel() {
  SocialLoginWindow::OpenSaveProgressPanel();
  m_saveProgressPanel->SetActive(true);
  ScaleSaveProgressPanel(0, 1);
}

void UILoginFacebook::CloseSaveProgressPanel() {
  CloseWaitPanel();
  // Shrinks the panel to nothing but does not deactivate it here; the next opening starts from
  // scale 0 again.
  ScaleSaveProgressPanel(1, 0);
}

void UILoginFacebook::ScaleSaveProgressPanel(float from, float to) {
  // Set at once, so that the tween starts from a known size whatever an earlier one left behind.
  m_saveProgressPanel->SetLocalScale(Vec3(from));
  Tween::Scale(m_saveProgressPanel, Vec3(to), kPanelSeconds).With(Ease::Flash).Play();
}

void UILoginFacebook::GrantFirstLoginCoins(const std::string& source) {
  // Stacked, so that the invitation stays beneath it.
  GameRewardManager::Instance->AppendCoins(kFirstLoginCoins, source).Show(WindowMode::PopSub);
}

void UILoginFacebook::OnLoggedIn(bool rewarded) {
  // A later sign-in reports here too, when some other pop-up may be the current one.
  if (!rewarded && Activite()) {
    CurrentUI().ClosePop();
  }
}

}  // namespace lh

/*
 * Carries a social sign-in from the click to its outcome. `Login` opens the wait panel and hands
 * `SocialLoginManager` one callback for success and one for failure; both close the panel. Success
 * grants the first-time coins if they are still due and then informs the derived window; failure
 * fills and shows the message box.
 */
#include "shell/windows/social_login_window.h"

#include "cloud/social_login_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/text.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/windows/ui_message_box.h"

namespace lh {
namespace {

constexpr float kBlinkSeconds = 2;
constexpr Color kFaintWhite{1, 1, 1, 0.2f};

}  // namespace

void SocialLoginWindow::OnCreate() {
  m_loginMask = Find<Node>("LoginMask");
  m_textWaiting = Find<Text>("TextWaiting");
  CloseWaitPanel();
}

void SocialLoginWindow::OnClickFBLogin() {
  Login(SocialLoginManager::kFacebook, "FacebookLogin");
}

void SocialLoginWindow::OnClickAppleLogin() {
  Login(SocialLoginManager::kApple, "AppleLogin");
}

void SocialLoginWindow::OpenWaitPanel() {
  m_loginMask->SetActive(true);
  m_textWaiting->GetNode()->SetActive(true);
  // The blink runs between the present colour and the faint one, and an earlier blink may have
  // left the text faint.
  m_textWaiting->SetColor(kWhite);
  m_blink.Kill();
  m_blink = Tween::Property(m_textWaiting, &Text::GetColor, &Text::SetColor, kFaintWhite, kBlinkSeconds)
                .Loops(Tween::kEndless, Tween::Repeat::PingPong)
                .Play();
}

void SocialLoginWindow::CloseWaitPanel() {
  m_blink.Kill();
  AppExtensions::SetActive(m_loginMask, false);
}

void SocialLoginWindow::OpenSaveProgressPanel() {
  // Shares the mask with the wait panel, so `CloseWaitPanel` closes either.
  m_loginMask->SetActive(true);
  m_textWaiting->GetNode()->SetActive(false);
}

void SocialLoginWindow::Login(int platform, const std::string& rewardSource) {
  OpenWaitPanel();
  // The reward and the message are due even if the outcome comes when the window has gone.
  const auto self = std::static_pointer_cast<SocialLoginWindow>(shared_from_this());
  try {
    SocialLoginManager::Instance->Login([self, rewardSource] { self->OnLoginSuccess(rewardSource); },
                                        [self] { self->OnLoginFail(); }, platform);
  } catch (const std::exception&) {
    // No outcome will come, and the panel would block the screen for good.
    CloseWaitPanel();
    throw;
  }
}

void SocialLoginWindow::OnLoginSuccess(const std::string& rewardSource) {
  GameDebug::Log(Name, "LoginSuccess");
  CloseWaitPanel();
  LocalUser& user = LocalUser::Current();
  const bool isRewardDue = App::Skin() != AppSkin::Skin2() && user.GotLoginCoin == 0;
  if (isRewardDue) {
    GrantFirstLoginCoins(rewardSource);
    // Set in memory too, since success may be reported again in this run.
    user.GotLoginCoin = 1;
    DB::SetInt("GotLoginCoin", 1);
  }
  // The coins do not depend on the window, but the hook for the derived window does.
  if (State != UIWindowState::Destory) {
    OnLoggedIn(isRewardDue);
  }
}

void SocialLoginWindow::OnLoginFail() {
  GameDebug::Log(Name, "LoginFail");
  CloseWaitPanel();
  // Taken from the current state, not from this window, which may have been destroyed by now.
  StateUI& ui = App::Instance->CurentState()->UI;
  // The box keeps what the last message set, so title, text and button are all given anew; the
  // centre button also replaces its old action with an empty one.
  ui.Get<UIMessageBox>()
      ->SetTitle(LocalizationManager::GetLocalizationStr("UIMessageBox_LoginFail"))
      .SetTips(LocalizationManager::GetLocalizationStr("UIMessageBox_LoginFailTip"))
      .SetCenterButton();
  ui.Pop<UIMessageBox>();
}

}  // namespace lh

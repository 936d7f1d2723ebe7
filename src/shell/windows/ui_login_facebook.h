#pragma once

#include "shell/windows/social_login_window.h"

namespace lh {

/// The pop-up that invites the player to connect a social account, so that their progress is kept.
class UILoginFacebook final : public SocialLoginWindow {
 public:
  void OpenWaitPanel() override;
  void OpenSaveProgressPanel() override;
  void CloseSaveProgressPanel() override;

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;
  void GrantFirstLoginCoins(const std::string& source) override;
  void OnLoggedIn(bool rewarded) override;
  void ScaleSaveProgressPanel(float from, float to);

  Ref<Button> m_login;
  Ref<Text> m_content;
  Ref<Node> m_saveProgressPanel;
};

}  // namespace lh

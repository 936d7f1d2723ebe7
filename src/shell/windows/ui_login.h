#pragma once

#include "shell/windows/social_login_window.h"

namespace lh {

/// The title: the play button, and from the second run on a button to sign in.
class UILogin final : public SocialLoginWindow {
 public:
  /// Enters the home; once for each showing.
  void OnClickPlay();
  void OnClickGoogleLogin();
  void RefreshLoginButtons();

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnHideOver() override;
  void GrantFirstLoginCoins(const std::string& source) override;
  void OnLoggedIn(bool rewarded) override;
  void StartScenery();

  Ref<Node> m_npc;
  Ref<Node> m_plant;
  Ref<Button> m_buttonGoogle;
  Ref<Button> m_buttonApple;
  bool m_clickedPlay = false;
};

/// The title with nothing but its play button.
class UILoginB final : public UIWindow {
 public:
  void OnClickPlay();

 private:
  void OnCreate() override;

  bool m_clickedPlay = false;
};

}  // namespace lh

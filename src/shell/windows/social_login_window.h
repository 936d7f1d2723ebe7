#pragma once

#include "framework/ui/ui_window.h"

namespace lh {

class Text;

/// The base of the windows from which a player signs in with a social account: the wait panel, the message after a
/// failure, and the coins for the first sign-in.
class SocialLoginWindow : public UIWindow {
 public:
  void OnClickFBLogin();
  void OnClickAppleLogin();
  virtual void OpenWaitPanel();
  void CloseWaitPanel();
  virtual void OpenSaveProgressPanel();
  virtual void CloseSaveProgressPanel() { CloseWaitPanel(); }

 protected:
  static constexpr int kFirstLoginCoins = 1000;

  /// Finds the wait panel, and hides it.
  void OnCreate() override;
  void Login(int platform, const std::string& rewardSource);

  // These two may be called after the layout has gone, since a sign-in can succeed again later.
  virtual void GrantFirstLoginCoins(const std::string& source) = 0;
  virtual void OnLoggedIn(bool rewarded) = 0;

  Ref<Node> m_loginMask;

 private:
  void OnLoginSuccess(const std::string& rewardSource);
  void OnLoginFail();

  Ref<Text> m_textWaiting;
};

}  // namespace lh

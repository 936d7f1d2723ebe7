#pragma once

#include "framework/ui/ui_window.h"
#include "platform/anim/tween.h"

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

  /// The outcomes of a sign-in. Either may come more than once, and after the window has been destroyed.
  void OnLoginSuccess(const std::string& rewardSource);
  void OnLoginFail();

 protected:
  static constexpr int kFirstLoginCoins = 1000;

  /// Finds the wait panel, and hides it.
  void OnCreate() override;
  void Login(int platform, const std::string& rewardSource);

  /// May be called after the layout has gone.
  virtual void GrantFirstLoginCoins(const std::string& source) = 0;
  virtual void OnLoggedIn(bool rewarded) = 0;

  Ref<Node> m_loginMask;

 private:
  Ref<Text> m_textWaiting;
  Tween m_blink;
};

}  // namespace lh

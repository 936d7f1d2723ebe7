#pragma once

#include <memory>
#include <string>

#include "cloud/cloud_reward.h"
#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class InputField;
struct SupportMail;

/// The support window: a letter to support with what they need to know about this player, and a field for reward
/// codes. A code is redeemed through the cloud, except the developer code, which switches develop mode and is known
/// only to installations whose settings hold it.
class UIContactUs final : public UIWindow {
 public:
  /// Codes shorter than this are typing errors, and never reach the cloud.
  static constexpr int kMinCodeLength = 8;

  /// Redeems the typed code.
  void OnRewardCode();
  void OpenRewardCode(const std::string& code);
  /// How the cloud answered for `code`: a toast, or the reward.
  static void OnRewardCodeResult(const std::string& code, RewardState state,
                                 const std::shared_ptr<CloudReward>& reward);
  /// Opens the player's mail program on a letter to support.
  void OnClickSubmit();

  static SupportMail ComposeSupportMail();

 private:
  void OnCreate() override;
  void OnBackKey() override;

  void SwitchDevelopMode();
  void Close();

  Ref<InputField> m_inputCode;
};

}  // namespace lh

#pragma once

#include <array>
#include <set>
#include <string>

#include "events/endless_rewards/endless_rewards_setting_data.h"
#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Image;
class Text;
enum class OrderState : int32_t;

/// The endless chain of rewards: three links, the first claimable (free, for an ad or bought) and the other two shown
/// locked. A claim that completes lays the reward window over this one; closing it brings the window back with the
/// chain moved on. Each ad point is reported as offered once until a close button is pressed.
class UIEndlessRewards final : public UIWindow {
 public:
  /// One reward of a link.
  struct UIReward {
    Ref<Node> m_transform;
    Ref<Image> m_imageIcon;
    Ref<Text> m_textCount;
  };

  /// One link of the chain, at its place `m_index` among the three shown.
  class UIItem {
   public:
    void Bind(UIEndlessRewards& window, const Ref<Node>& row, int index);
    void Refresh(const EndlessRewardsSettingData::RewardItem& item, int index, bool report);
    /// Each frame: an ad link follows its cool-down, and settles once whether an ad may show when it ends.
    void Update();

    int m_index = 0;
    EndlessRewardsSettingData::RewardItem m_rewardItem;

   private:
    void ShowRewards();
    void ShowPrice(const std::string& price);
    void ShowAdState(bool report);
    void ShowAdAvailability(bool available);
    void ShowCoolDown(const std::string& text);

    Ref<Image> m_imageBg;
    std::array<UIReward, 3> m_rewards;
    Ref<Button> m_buttonClaim;
    Ref<Text> m_textPrice;
    Ref<Node> m_imageLocked;
    Ref<Node> m_imageAds;
    Ref<Button> m_buttonCountDown;
    Ref<Text> m_textCountDown;
    Ref<Node> m_textAdsDisable;
    bool m_refreshedAds = false;
  };

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnUpdate() override;
  void OnBackKey() override;
  void OnHideOver() override;

 private:
  void RefreshView();
  void Claim(int index);
  void OnClaimed(OrderState state);
  void Close();

  Ref<Button> m_buttonMask;
  Ref<Button> m_buttonClose;
  Ref<Text> m_textCd;
  std::array<UIItem, 3> m_items;
  std::set<std::string> m_adsTracks;
};

}  // namespace lh

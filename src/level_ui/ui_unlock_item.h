#pragma once

#include "events/rewards/common_reward.h"
#include "framework/ui/ui_window.h"

namespace lh {

class Image;
class Text;

/// Tells a player that a pre-level booster has just opened, and gives it free and unlimited for ten minutes, once per
/// booster. The gift is credited as the window shows; its button leads on to the reward window.
class UIUnlockItem final : public UIWindow {
 public:
  static constexpr int kGiftMinutes = 10;

  /// The unlimited kind that a pre-level booster is given as; `None` for any other item.
  static GameItem GiftFor(GameItem booster);
  /// Sets up the gift for the booster of that pre-level slot. True while that gift has not been given.
  bool PrepareItem(int index);

  void OnBackKey() override;

 private:
  void OnCreate() override;
  void OnPreShow() override;

  Ref<Image> m_itemIcon;
  Ref<Text> m_itemName;
  Ref<Text> m_content;
  Ref<Image> m_rewardImg;
  Ref<Text> m_btnText;
  GameItem currentItem = GameItem::None;
  CommonReward currentReward;
};

}  // namespace lh

#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class ClipPlayer;
class Image;
class Text;

/// Shows what the chest of a won level held. While an ad can be shown the player may first watch one to trade the
/// chest for a bigger one, which pays its prize twice. The chest opens once: the prize is credited as it is opened,
/// and the window goes once the reward window is done.
class UISupriseChest final : public UIWindow {
 public:
  static constexpr std::string_view kAdPoint = "SupriseChest";
  /// Into the opening: the lid comes off.
  static constexpr float kLidOffAt = 0.65f;
  static constexpr float kGlowAfter = 1.1f;
  static constexpr float kOpenEffectDelay = 0.55f;
  static constexpr float kPrizeAfter = 0.2f;

 protected:
  void OnCreate() override;
  void OnPreShow() override;

 private:
  void PlaceWithAd();
  void PlaceWithoutAd();
  void FlyInFromTheBoard();
  void OnUpgrade();
  void OnUpgraded();
  void OnOpen();
  void PlayOpen();
  void OnOpenStarted();
  void TakeLid();
  Ref<Image> Target() const;

  Ref<Button> upgradeBtn;
  Ref<Button> openBtn;
  Ref<Text> openText;
  Ref<Image> boxImg;
  Ref<Image> boxImg2;
  Ref<Node> arrow;
  /// Both chests and the buttons, which slide together.
  Ref<Node> m_chests;
  Ref<ClipPlayer> m_legacy;
  Ref<Node> m_box2Effect;
  bool m_bigSuprise = false;
  bool m_clickUpgrade = false;
  bool noAds = false;
};

}  // namespace lh

#pragma once

#include <array>

#include "framework/ui/ui_window.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "shell/data/game_item.h"
#include "stage/position.h"

namespace lh {

class Box;
class Canvas;
class Image;
class Text;
class UIAgileObject;

/// The right panel of a level: the three boosters to use on the board, the settings drawer, and the buttons that a
/// collected chest and the pre-level double flying bomb fly to.
///
/// A tapped booster is only armed: the area around the board dims, the left panel steps aside and the next board tap
/// applies it. The inventory gives one up only once the controller says the booster really took effect.
class UIGameRight final : public UIWindow {
 public:
  static constexpr int kBoosterSlots = 3;
  static constexpr float kTipSeconds = 1.5f;

  static inline Ref<UIGameRight> Instance;

  void RefreshView();
  void OnClickItem(int index, bool force);
  /// False disarms the booster in use.
  void OnUseItem(bool isUsing);
  /// Applies the armed booster to the tapped cell, and takes it from the inventory once it was used.
  void SelectTarget(Position pos);
  void ShowSwitchSelect(Position pos);
  void HideSwitchSelect();
  void OnPlayingState();
  void OnNotPlayingState();

  void ShowSetting();
  void HideSetting();
  void RefreshBtn();
  /// Flies the chest from cell (x, y) to its button.
  void CollectSupriseChestEffect(int x, int y);
  /// Where the chest window's box starts from.
  Vec3 boxPos() const;
  /// The double flying-bomb booster arrives at the panel, and clears the controller's wish for it.
  void PlayDoubleFlyAgile();

 private:
  struct Booster {
    Ref<Node> button;
    Ref<Image> image;
    Ref<Node> countBG;
    Ref<Node> add;
    Ref<Text> count;
  };

  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void BindSetting();
  void BindBoosters();
  void BindMasks();
  void BindTips();
  void RefreshBooster(int index);
  bool IsUnlocked(int index) const;
  void BuyBooster(int index);
  void ShowBoosterInfo();
  // Named apart from the base window's `ShowMask`, which says whether a pop-up is dimmed behind.
  void ShowBoosterMask();
  void HideBoosterMask();
  void UIAreaMask();
  void StopMaskAnimations();
  void ReturnButton();
  void ApplySwitch(Position pos);
  void OnQuit();
  void ToggleMusic();
  void ToggleEffect();
  void ShowChestTip();
  void ShowBuffTip();
  void HideTips();
  void CountDownTips(float seconds);
  void FitScreenShape();

  Ref<Node> settingBoard;
  Ref<Image> buttonSettingMask;
  Ref<Node> buttonMusic;
  Ref<Node> buttonEffect;
  Ref<Node> buttonQuit;
  Ref<Node> buttonBackground;
  Ref<Image> imageMusic;
  Ref<Image> imageEffect;
  std::array<Booster, kBoosterSlots> m_items;
  Ref<Box> itemInfo;
  Ref<Image> imageBoosterIcon;
  Ref<Text> textBoosterName;
  Ref<Text> textBoosterDes;
  Ref<Node> boosterContent;
  Ref<Node> boosterUsingContent;
  Ref<Node> supriseChestBoard;
  Ref<Node> supriseBtn;
  Ref<Node> supriseChestTip;
  bool showTip = false;
  Ref<Node> buffBtn;
  Ref<Node> buffTip;
  float showBuffDuration = 0;
  bool showBuffTip = false;
  float subDuration = 0;
  Ref<Node> hideTipBtn;
  Ref<Node> ui_maskArea;
  Ref<Box> game_Mask;
  Ref<Canvas> maskCanvas;
  bool m_isItemUsed = false;
  Position m_exchangeFirstPos = Position::UnAvailablePos;
  int currentIndex = 0;
  int lastStage = -1;
};

}  // namespace lh

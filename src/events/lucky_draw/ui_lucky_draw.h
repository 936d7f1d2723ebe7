#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "events/rewards/common_reward.h"
#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class AnimationSpeed;
class Button;
class Image;

/// The lucky-draw wheel: eight faces that show the prizes of the tables, a spin for an ad and one for gems. The
/// prize is drawn and credited before the wheel turns; the turn lasts just long enough to stop on it, the wheel rests
/// there with the slot under the pointer, and the reward window then shows it. While the wheel turns the window takes
/// no input and the back key does nothing.
class UILuckyDraw final : public UIWindow {
 public:
  /// The turn of the wheel: idle at speed 1, and the spin that stops on a slot. The clip turns at this steady rate, in
  /// degrees a second, so that the spin's length follows from the angle it covers.
  static constexpr std::string_view kRotationClip = "LuckyDrawRotation";
  static constexpr float kSpinSpeed = 18;
  /// How long the wheel stands still on the drawn slot before the prize shows.
  static constexpr float kRestSeconds = 0.6f;

  /// The wheel's z rotation that brings each slot under the pointer.
  static float SlotAngle(int slot);

  bool isDrawing = false;

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnHideOver() override;
  void OnBackKey() override;

 private:
  void FindButtons();
  void FillFaces(std::string_view pans, const std::vector<RandomCommonReward>& table);
  void TintButtons(Color color);
  void LayOutButtons(bool adSpin);
  void ShowPrice();
  void ShowFirstEditionPrice();

  void WatchAd();
  void SpinForGems();
  void Spin();
  void ComeToRest(int slot);
  void ShowPrize();
  void SetButtonsInteractable(bool interactable);

  Ref<Node> m_rotationObj;
  Ref<Node> m_drawBoard;
  Ref<Button> closeBtn;
  Ref<Button> adsBtn;
  Ref<Button> moneyBtn;
  Ref<Button> skin1MoneyBtn;
  Ref<Button> underBtn;
  Ref<AnimationSpeed> animSpeed;
  std::array<float, 8> m_rewardAngle{};
};

}  // namespace lh

#pragma once

#include <array>
#include <string_view>

#include "framework/ui/ui_window.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Image;
class Text;

/// Asks the player to rate the game, in two steps. The first asks for stars here; the second sends the player to the
/// store's page, with coins as thanks when the switches say so. With `ModuleSwitch.RateUs` on, only five stars lead
/// to the second step; fewer, and the player is never asked again.
class UIRateUs final : public UIWindow {
 public:
  static constexpr int kStarCount = 5;
  /// Coins for rating in the store.
  static constexpr int kGoldRateCoins = 500;
  /// Interstitials keep away from someone who has just given five stars.
  static constexpr float kAdsPauseSeconds = 300;

  void OnClickStar(int index);
  void InitStar();
  void OnFirstClickRate();
  void OnSecondClickRate();

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnBackKey() override;

  void ShowFirstStep();
  void SetRateButtonEnabled(bool enabled);
  void RecordFiveStars();
  static void LogRateEvent(std::string_view designEvent, std::string_view firebaseEvent);
  static void ClosePop();

  Ref<Button> closeBtn1;
  Ref<Button> closeBtn2;
  Ref<Button> rateBtn1;
  Ref<Button> rateBtn2;
  std::array<Ref<Button>, kStarCount> starBtns;
  std::array<Ref<Image>, kStarCount> starImgs;
  Ref<Node> firstBoard;
  Ref<Node> secondBoard;
  Ref<Text> starCount;
  int m_currentStar = 0;
  Ref<Node> moneyTip;
  bool goldRate = false;
};

}  // namespace lh

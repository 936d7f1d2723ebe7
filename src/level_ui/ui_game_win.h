#pragma once

#include <string_view>

#include "framework/ui/ui_window.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class ClipPlayer;
class Image;
class Mode1Agile;
class Text;

/// Closes a won level: what it paid, an ad for a bonus, the coins flying to the counters, the level treasure when it
/// is due, and then the way out: home, or straight into the next level.
///
/// The controller has credited the coins and moved the level on before the window shows; the window only shows them.
/// Leaving locks its events until it has gone, so no button is taken twice.
class UIGameWin final : public UIWindow {
 public:
  static constexpr int kCoinsPerFlight = 50;
  static constexpr int kFestivalCoinsPerFlight = 10;
  static constexpr int kMaxExtraFlights = 8;
  /// What each flight carries to its counter: the pictures that the window and the counters show.
  static constexpr std::string_view kCoinSprite = "kit_coin";
  static constexpr std::string_view kFestivalCoinSprite = "kit_festival_coin";
  static constexpr std::string_view kGemSprite = "kit_gem";

  /// How many coins fly for an amount, and how long the number takes to count down to 0.
  struct Flights {
    int count = 0;
    float countDownSeconds = 0;
  };
  static Flights FlightsFor(int amount, int perFlight);
  /// Level 1 has just been won.
  static bool IsFirstStage();
  /// The bonus of an ad for coins or gems; a subscriber gets twice as much.
  static int CoinBonus(bool subscribed);
  static int MoneyBonus(bool subscribed);

  bool ShowMask() override { return false; }
  /// The coins and the way on are only ever taken by the window's buttons.
  void OnBackKey() override {}

  void RefreshBtn(bool firstStage);
  void OnClickContinue(bool nextStage);
  void OnClickSkip();
  void OnClickNext();

 private:
  void OnCreate() override;
  void OnPreShow() override;
  void OnShowOver() override;
  void OnPreHide() override;
  void OnUpdate() override;

  void BindButtons();
  void Reset();
  void TryShowNext();
  void ShowContinueLayout();
  void ShowSkipLayout();
  void ShowFestivalCoins();
  void ShowTreasureProgress();
  void PrepareTreasureBadge();
  void PrepareChampionBadge();
  void PlayNpcShow();
  int CoinsWon() const;

  void FlyCoins(int coins, bool nextStage);
  void FlyFestivalCoins(int coins, Ref<Node> from, Ref<Text> text, Action afterFirst);
  /// Where the window shows that picture under the holder, which is where its flights leave from.
  static DVec3 WhereItShows(const Ref<Node>& holder, std::string_view sprite);
  /// Counts the flight as one to see land before the window moves on.
  void Hold(Mode1Agile& run);
  /// Counts the counters' run to a credit as one to see end.
  void HoldWhileCounting();
  void LetGo();
  /// `next` runs as the last flight lands or the last counter ends its run, so that the screen changes only once every
  /// reward has been seen to arrive and each counter shows its whole balance.
  void WhenAllShown(Action next);
  void OnFirstCoinLanded(bool nextStage);
  void HandOutTreasure(bool nextStage);
  void Leave(bool nextStage);
  void OnShowInsertAds();
  static void ChangeToNextStage();
  static void ChangeToMapState();

  // The ad offers (ui_game_win_ads.cpp)
  void OnClickCoin();
  void OnClickMoney();
  void OnClickFirstStageBtn();
  static void CreditFirstStageBonus(int coinCount);
  void ShowCoinBonus(int coinCount);
  void ShowMoneyBonus(int moneyCount);
  void ShowFirstStageBonus(int coinCount);
  void PlayExtraCoins(int coinCount);
  void ShowConfirmBoard();
  void HideConfirmBoard(Action callback);

  Ref<Node> continueBtn;
  Ref<Node> skipBtn;
  Ref<Node> coinBtn;
  Ref<Node> moneyBtn;
  Ref<Node> nextBtn;
  Ref<ClipPlayer> m_mainAnim;
  bool m_hided = false;
  Ref<Node> continueTextObj;
  Ref<Text> coinText;
  Ref<Text> extraCoinText;
  Ref<Text> extraMoneyText;
  Ref<Text> festivalCoinText;
  Ref<Text> festivalCoinChampionText;
  Ref<Node> coinIcon;
  Ref<Node> extraCoinIcon;
  Ref<Node> extraMoneyIcon;
  Ref<Node> orText;
  Ref<Node> festivalIcon;
  Ref<Node> festivalChampionIcon;
  Ref<Node> treasureBox;
  Vec3 boxPos{};
  Ref<Node> levelTreasure_mainObj;
  Ref<Node> levelTreasure_enter;
  Ref<Image> treasureBoxImg;
  Ref<Text> levelTreasure_time;
  Ref<Text> levelTreasure_progressCount;
  Ref<Image> levelTreasure_progress;
  Ref<Node> levelTreasure_banner;
  bool getReward = false;
  bool m_progressUp = false;
  float passTime = 0;
  float progressGrowTime = 0.5f;
  float progressStart = 0;
  float progressEnd = 0;
  Ref<Node> effectTrans;
  Ref<Node> coinEffectTrans;
  Ref<Node> festivalCoinEffectTrans;
  Ref<Node> npc;
  Ref<Node> m_championIcon;
  Ref<Node> m_effectGameWinChamp;
  Ref<Node> m_firstStageAdsBtn;
  Ref<Node> m_firstStageCorfimBoard;
  Ref<Node> m_firstStageMask;
  bool m_clickNext = false;
  /// Flights in the air and counters still running, which the screen may not change under.
  int m_stillShowing = 0;
  Action m_afterShown;
  int m_showings = 0;  // each showing's own count, so that a late bound of an earlier one is dropped
};

}  // namespace lh

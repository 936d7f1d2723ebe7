#pragma once

#include "framework/ui/ui_window.h"
#include "platform/core/enum_names.h"
#include "platform/core/ref.h"

namespace lh {

class Button;
class Text;

/// The player's lives, and the ways to more at once: a refill for gems, one for an ad, one from a heart item, or
/// those that team mates sent. With full or unlimited lives it offers to play instead. Lives earned here are
/// credited at once, and the window then closes.
class UIGetMoreHeart final : public UIWindow {
 public:
  LH_NESTED_ENUM(AddHeartBy, Ads, Money);

  /// Gems for each missing life.
  static constexpr int kHeartPrice = 40;

  /// The ways to more lives that are offered while some are missing.
  struct Offers {
    bool item = false;
    bool ad = false;
    bool gems = false;
    bool team = false;

    bool operator==(const Offers&) const = default;
  };

  static Offers ChooseOffers(int heartItems, bool teamLives, bool ad);

  /// Lays the window out for the lives as they stand.
  void RefreshHeartPrice();

  int heartPrice = kHeartPrice;
  int currentPrice = 0;

 protected:
  void OnCreate() override;
  void OnPreShow() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnBackKey() override;

 private:
  bool TeamLivesReachable() const;
  void ShowInfinite();
  void ShowFull();
  void ShowMissing();
  void ShowTeamButton(bool shown, int count);
  void ShowGemsPrice();

  void WatchAd();
  void BuyWithGems();
  void UseHeartItem();
  void OpenTeamLives();
  void Play();
  void Close();

  Ref<Node> buttonAddHeart;
  Ref<Node> buttonAds;
  Ref<Node> buttonPlay;
  Ref<Node> buttonItemAddHeart;
  Ref<Node> buttonTeamAddHeart;
  Ref<Node> teamLivesDot;
  Ref<Text> teamLivesCount;
  Ref<Text> textRecoverTip;
  Ref<Text> textRecoverTime;
  Ref<Text> textCurHeart;
  Ref<Text> textPrice;
  Ref<Text> textTips;
  Ref<Text> textItemCount;
  Ref<Node> InfiniteImg;
};

}  // namespace lh

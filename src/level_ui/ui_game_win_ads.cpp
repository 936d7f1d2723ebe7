// The rewarded ads that the level-won window offers before the player leaves: coins or gems after an ordinary level,
// and after the first level the level's coins once more with three of each pre-level booster.

#include "board/game_area.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/util/app_extensions.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "level_ui/ui_game_win.h"
#include "level_ui/window_tweens.h"
#include "platform/core/format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "resources/agile_manager/mode1_agile.h"
#include "shell/data/game_extensions.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shop/ads/ads_adapter.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

constexpr const char* kBonusSource = "ADS_GameWin";
constexpr float kCountSeconds = 0.5f;
constexpr float kGemFlightSpacing = 0.05f;
/// One gem flies for each gem of the bonus, so the counter runs up by exactly the bonus.
constexpr int kGemsPerFlight = 1;
constexpr int kFirstStageBoosters = 3;
constexpr float kMoneyIconY = -260.4f;
constexpr float kMoneyIconXSkin1 = 257;

/// A refused ad leaves the offer as it was.
bool ShowRewardedAd(const char* placement, Action done) {
  return GlobalVars::Ads && GlobalVars::Ads->ShowAds(placement, std::move(done));
}

bool Subscribed() {
  return SubscribeManager::IsPlayerSubscribed();
}

void HideAll(std::initializer_list<Ref<Node>> nodes) {
  for (const Ref<Node>& node : nodes) {
    AppExtensions::SetActive(node, false);
  }
}

}  // namespace

// Each reward is the player's in the frame that counts the ad's view, whether or not the window is still there to
// show it; the window's part comes after and only shows it.

void UIGameWin::OnClickCoin() {
  const int coinCount = CoinBonus(Subscribed());
  const Action show = {this, [this, coinCount] { ShowCoinBonus(coinCount); }};
  ShowRewardedAd("GameWin", [coinCount, show] {
    LocalUser::Current().AddCoin(coinCount, kBonusSource);
    show();
  });
}

void UIGameWin::OnClickMoney() {
  const int moneyCount = MoneyBonus(Subscribed());
  const Action show = {this, [this, moneyCount] { ShowMoneyBonus(moneyCount); }};
  ShowRewardedAd("GameWin", [moneyCount, show] {
    LocalUser::Current().AddMoney(moneyCount, kBonusSource);
    show();
  });
}

void UIGameWin::OnClickFirstStageBtn() {
  const int coinCount = GameLogic::Instance ? GameLogic::Instance->m_finishRewardCoin : 0;
  const Action show = {this, [this, coinCount] { ShowFirstStageBonus(coinCount); }};
  ShowRewardedAd("GameWinFirstStage", [coinCount, show] {
    CreditFirstStageBonus(coinCount);
    show();
  });
}

void UIGameWin::CreditFirstStageBonus(int coinCount) {
  LocalUser::Current().AddCoin(coinCount, kBonusSource);
  GameRewardManager* rewards = GameRewardManager::Instance.Get();
  if (!rewards) {
    return;
  }
  for (const GameItem booster :
       {GameItem::ItemPreGame_Rainbow, GameItem::ItemPreGame_DoubleFly, GameItem::ItemPreGame_Bomb}) {
    rewards->AppendItem(booster, kFirstStageBoosters, 0, "FirstStageAds");
  }
}

void UIGameWin::ShowCoinBonus(int coinCount) {
  HideAll({orText, coinBtn, nextBtn, moneyBtn, skipBtn});
  PlayExtraCoins(coinCount);
}

/// The bonus coins appear beside the won ones, count over into them, and then the window leaves for home.
void UIGameWin::PlayExtraCoins(int coinCount) {
  if (extraCoinText) {
    extraCoinText->SetText(ToText(coinCount));
  }
  AppExtensions::SetActive(extraCoinIcon, true);
  PlayOn("UIGameWin_CoinMove", coinIcon);
  PlayOn("UIGameWin_CoinAppear", extraCoinIcon,
         {this, [this, coinCount] {
            const Ref<Node> extra = extraCoinIcon;
            GameExtensions::DONumber(extraCoinText, 0, kCountSeconds, [extra] {
              PlayOn("UIGameWin_CoinHide", extra, {extra, [extra] { AppExtensions::SetActive(extra, false); }});
            });
            GameExtensions::DONumber(coinText, static_cast<float>(CoinsWon() + coinCount), kCountSeconds,
                                     {this, [this] {
                                        PlayOn("UIGameWin_ExtraScale", coinIcon);
                                        OnClickContinue(false);
                                      }});
          }});
}

void UIGameWin::ShowMoneyBonus(int moneyCount) {
  if (extraMoneyText) {
    extraMoneyText->SetText(ToText(moneyCount));
  }
  if (extraMoneyIcon && coinIcon) {
    const Vec3 coin = coinIcon->LocalPosition();
    extraMoneyIcon->SetLocalPosition(App::Skin() == AppSkin::Skin1() ? Vec3{kMoneyIconXSkin1, coin.y, 0}
                                                                     : Vec3{coin.x, kMoneyIconY, 0});
  }
  AppExtensions::SetActive(extraMoneyIcon, true);
  PlayOn("UIGameWin_MoneyAppear", extraMoneyIcon,
         {this, [this, moneyCount] {
            // The way home starts first; the gems fly beside it.
            OnClickContinue(false);
            const DVec3 from = WhereItShows(extraMoneyIcon, kGemSprite);
            for (int gem = 0; gem < moneyCount; ++gem) {
              GameExtensions::DONumber(extraMoneyText, 0, kCountSeconds);
              Mode1Agile& run = AgileManager::Mode1("UIGameWin_MoneyFly").Image(std::string(kGemSprite));
              run.MoveFromTo(from, HudManager::moneyPos());
              run.Delay(kGemFlightSpacing * static_cast<float>(gem));
              run.OnSubItemComplete(Callback<void(int)>(this, [this](int) {
                LocalUser::Current().RefreshAddMoney(kGemsPerFlight);
                HoldWhileCounting();
                if (HudManager::iconMoney) {
                  AgileManager::Mode2("ItemFly_Icon", HudManager::iconMoney->GetNode()).Play();
                }
              }));
              Hold(run);
              run.Play();
            }
          }});
  HideAll({orText, moneyBtn, coinBtn, nextBtn, skipBtn});
}

/// The boosters first, in the reward window, then the coins beside the won ones.
void UIGameWin::ShowFirstStageBonus(int coinCount) {
  HideAll({m_firstStageAdsBtn, nextBtn, skipBtn});
  GameRewardManager* rewards = GameRewardManager::Instance.Get();
  const Action coinsOnceMore = {this, [this, coinCount] { PlayExtraCoins(coinCount); }};
  if (!rewards || !rewards->HasReward()) {
    coinsOnceMore();
    return;
  }
  rewards->OnAllComplete(coinsOnceMore).Show(WindowMode::Normal);
}

void UIGameWin::ShowConfirmBoard() {
  AppExtensions::SetActive(m_firstStageCorfimBoard, true);
  AppExtensions::SetActive(m_firstStageMask, true);
  PlayOn("SubWindow_Show_Common", m_firstStageCorfimBoard);
  PlayOn("UIGameWin_MaskShow", m_firstStageMask);
}

void UIGameWin::HideConfirmBoard(Action callback) {
  const Ref<Node> board = m_firstStageCorfimBoard;
  const Ref<Node> mask = m_firstStageMask;
  PlayOn("SubWindow_Hide_Common", board, {board, [board] { AppExtensions::SetActive(board, false); }});
  PlayOn("UIGameWin_MaskHide", mask, {mask, [mask, callback] {
                                        AppExtensions::SetActive(mask, false);
                                        if (callback) {
                                          callback();
                                        }
                                      }});
}

}  // namespace lh

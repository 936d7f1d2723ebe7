/*
 * Runs the won window from its first layout to the change of state. RefreshBtn picks the buttons
 * that fit the mode, the stage and the active ad placements, and the leaving taps handled here
 * meet in OnClickContinue, which sends the coins to the HUD. Flights and counters hold the window
 * through the shared count m_stillShowing; when it falls to zero, the action stored by
 * WhenAllShown runs. That action either leaves at once or first hands out the level treasure. The
 * window is reused, so OnPreShow and Reset have to undo what the last showing changed.
 */
#include "level_ui/ui_game_win.h"

#include <algorithm>
#include <array>
#include <memory>

#include "board/game_area.h"
#include "elements/views/state_pool.h"
#include "events/festival/festival_manager.h"
#include "events/level_treasure/level_treasure_manager.h"
#include "events/level_treasure/level_treasure_setting.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/window_tweens.h"
#include "platform/anim/clip_player.h"
#include "platform/core/format.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "resources/agile_manager/mode1_agile.h"
#include "resources/game_audio_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/data/game_extensions.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "shell/time/count_down_manager.h"
#include "shell/time/timer.h"
#include "shop/ads/ads_adapter.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

using Cache = GameObjectPool::CacheLevel;

// Seconds into the first flight at which the whole sum is credited.
constexpr float kCoinCreditDelay = 0.5f;
// Used both for the delay between flights and, in FlightsFor, for how long the label counts down;
// the two stay in step through it.
constexpr float kFlightSpacing = 0.1f;
/// The longest the window waits for its flights and counters: a flight held up for want of a pooled copy never lands,
/// and the player must not be kept on the won window for it.
constexpr float kLongestShowingSeconds = 6;
constexpr float kWinSoundDelay = 0.5f;
constexpr float kAudioFade = 0.5f;
constexpr int kCoinSounds = 10;
constexpr float kCoinSoundGap = 0.03f;
constexpr float kBannerHideDelay = 0.15f;
constexpr float kChestOpensAt = 2.05f;
constexpr int kChestSortingOrder = 1000;
/// The coin row stands on the middle line of its well, where the festival's coins line up with it.
constexpr Vec3 kCoinIconAt{-4.2f, -30, 0};
/// How far the coin row moves left to leave the festival's coins the right end of its line.
constexpr float kFestivalCoinsRoom = 70;
constexpr Vec3 kExtraCoinIconAt{182.6f, -174.1f, 0};
constexpr Vec3 kChestScale{0.73f, 0.73f, 0};
constexpr Vec2 kTreasureBadgeAt{-50, -50};
constexpr Vec3 kChampionBadgeAt{0, -53, 0};
/// The level whose win is the first one: the controller has already raised the available level.
constexpr int kAfterFirstStage = 2;

// A manager that has not been created counts as not running, so callers may use its instance after
// this returned true.
template <class Manager>
bool Running() {
  return Manager::instance && Manager::instance->IsActive();
}

bool InLeague() {
  return GameLogic::m_gameMode == GameLogic::GameMode::League;
}

bool AdPlacementActive(const char* placement) {
  return AdsPlaySetting::IsActive(placement);
}

/// The interstitials tried on the way home, in this order.
constexpr std::array<const char*, 3> kStageInserts{"GameWinInsert1", "GameWinInsert2", "GameWinInsert3"};

// Without an ads object this is false, and the caller simply tries its next placement.
bool ShowInterstitial(const char* placement) {
  return GlobalVars::Ads && GlobalVars::Ads->ShowAds(placement, {});
}

void Bounce(const Ref<Image>& icon) {
  if (icon) {
    AgileManager::Mode2("ItemFly_Icon", icon->GetNode()).Play();
  }
}

void SetTextOf(const Ref<Text>& text, int value) {
  if (text) {
    text->SetText(ToText(value));
  }
}

// The configured value is passed on unchecked; callers raise it to at least 1 before they divide
// by it or print it.
int NeedPassLevel() {
  return LumenhallSettingData::Current().Record(levelTreasureSetting).m_levelTreasureLevelConfigs.needPassLevel;
}

}  // namespace

// ---- Numbers

UIGameWin::Flights UIGameWin::FlightsFor(int amount, int perFlight) {
  // A negative amount counts as zero, and there is still one flight, which matters because the
  // first flight carries the credit and the leaving. With 35 coins, 10 per flight and a cap of at
  // least 3, the quotient is 3: four flights, and a label that counts for 0.3 + 0.2 = 0.5 seconds.
  // perFlight must not be zero.
  const int quotient = std::max(0, amount) / perFlight;
  // Beyond the cap the number of flights stops growing, so the spread is fixed as well.
  const float spread = quotient > kMaxExtraFlights ? 0.9f : kFlightSpacing * static_cast<float>(quotient);
  constexpr float kCountDownTail = 0.2f;
  return {1 + std::min(quotient, kMaxExtraFlights), spread + kCountDownTail};
}

bool UIGameWin::IsFirstStage() {
  return LocalUser::Current().AvailabeStage == kAfterFirstStage;
}

int UIGameWin::CoinBonus(bool subscribed) {
  constexpr int kCoins = 20;
  return subscribed ? 2 * kCoins : kCoins;
}

int UIGameWin::MoneyBonus(bool subscribed) {
  constexpr int kGems = 5;
  return subscribed ? 2 * kGems : kGems;
}

// Gives the number for the window's label: a timed stage has its own reward, other stages use the
// finish reward. Without a controller it is 0, and without a game area the stage counts as not
// timed.
int UIGameWin::CoinsWon() const {
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (!logic) {
    return 0;
  }
  const bool timed = logic->gameArea && logic->gameArea->StageType == StageType::TimeReward;
  return timed ? logic->m_stageRewardCoin : logic->m_finishRewardCoin;
}

// ---- Creating

void UIGameWin::OnCreate() {
  continueBtn = Find<Node>("ContinueBtn");
  skipBtn = Find<Node>("SkipBtn");
  coinBtn = Find<Node>("CoinBtn");
  moneyBtn = Find<Node>("MoneyBtn");
  nextBtn = Find<Node>("NextBtn");
  m_mainAnim = transform->Get<ClipPlayer>();
  continueTextObj = Find<Node>("ContinueText");
  coinText = Find<Text>("CoinText");
  coinIcon = Find<Node>("CoinIcon");
  extraCoinIcon = Find<Node>("CoinIconExtra");
  // Looked up below its own icon because the money icon has a child of the same name.
  extraCoinText = GetChildComponent<Text>("Text", extraCoinIcon);
  extraMoneyIcon = Find<Node>("DiamondIconExtra");
  extraMoneyText = GetChildComponent<Text>("Text", extraMoneyIcon);
  festivalCoinText = Find<Text>("FestivalCoinText");
  orText = Find<Node>("OrText");
  festivalIcon = Find<Node>("FestivalCoinIcon");
  effectTrans = Find<Node>("Effect_GameWin");
  // In Skin1 this reference is left unset, so the loops over the three effects carry an empty
  // entry there.
  if (App::Skin() != AppSkin::Skin1()) {
    coinEffectTrans = Find<Node>("Effect_GameWinCoin");
  }
  festivalCoinEffectTrans = Find<Node>("Effect_GameWinFestival");
  npc = Find<Node>("NPC1WinPrefab");
  m_firstStageAdsBtn = Find<Node>("FirstStageBtn");
  m_firstStageCorfimBoard = Find<Node>("FirstStageBoard");
  m_firstStageMask = Find<Node>("FirstStageMask");
  if (App::Instance && App::Instance->isLowDevice) {
    AppExtensions::SetActive(Find<Node>("Mask"), false);
  }
  BindButtons();
}

// After the first stage, skip and next do not leave directly but open the confirm board.
// ContinueBtn shares OnClickSkip, so it goes through the interstitial placements as well.
void UIGameWin::BindButtons() {
  AddClickEvent("ContinueBtn", [this] { OnClickSkip(); });
  AddClickEvent("CoinBtn", [this] { OnClickCoin(); });
  AddClickEvent("MoneyBtn", [this] { OnClickMoney(); });
  AddClickEvent("SkipBtn", [this] {
    if (IsFirstStage()) {
      // Remembers which button opened the board, so that ButtonForceClose can carry on to the map
      // or to the next stage as first asked.
      m_clickNext = false;
      ShowConfirmBoard();
    } else {
      OnClickSkip();
    }
  });
  AddClickEvent("NextBtn", [this] {
    if (IsFirstStage()) {
      m_clickNext = true;
      ShowConfirmBoard();
    } else {
      OnClickNext();
    }
  });
  AddClickEvent("FirstStageBtn", [this] { OnClickFirstStageBtn(); });
  AddClickEvent("ButtonGetReward", [this] { HideConfirmBoard({this, [this] { OnClickFirstStageBtn(); }}); });
  // Goes straight to OnClickContinue, so refusing the offer does not lead to an interstitial.
  AddClickEvent("ButtonForceClose", [this] { HideConfirmBoard({this, [this] { OnClickContinue(m_clickNext); }}); });
  // The empty action means that a tap beside the board starts no leaving.
  AddClickEvent("FirstStageMask", [this] { HideConfirmBoard({}); });
}

// ---- Showing

void UIGameWin::OnPreShow() {
  if (m_mainAnim) {
    // From its start: the hide of the last showing may have left the panel away.
    m_mainAnim->Rewind();
    m_mainAnim->Play("AniGameWinShow");
  }
  // Both flags are set by HandOutTreasure and read by OnPreHide; a value left from the last
  // showing would suppress this one's hide animations.
  getReward = false;
  m_hided = false;
  // OnFirstCoinLanded switched these off at the end of the last showing.
  for (const Ref<Node>& effect : {effectTrans, coinEffectTrans, festivalCoinEffectTrans}) {
    AppExtensions::SetActive(effect, true);
  }
  if (GameLogic::Instance) {
    GameLogic::Instance->HideUI();
  }
  // The badges have to exist before RefreshBtn runs at the end, since it chooses the league layout
  // and the treasure bar by whether they are there.
  PrepareTreasureBadge();
  PrepareChampionBadge();
  PlayNpcShow();
  GameAudioManager::Pause(kAudioFade);
  // The delay equals the fade of the background audio, so the win sound starts when the fade is
  // over.
  GameAudioManager::PlaySound("sound_gamewin", kWinSoundDelay);
  TorvinexTracker::OnceStepTracker("GameWin");
  RefreshBtn(IsFirstStage());
}

// The idle clip follows the entrance in every skin but Skin2. The callback holds the figure itself
// and does not touch the window.
void UIGameWin::PlayNpcShow() {
  const Ref<Node> figure = npc;
  PlayOn("UIGameWin_NPCShow", figure, {figure, [figure] {
                                         const Ref<ClipPlayer> clips = figure->Get<ClipPlayer>();
                                         if (clips && App::Skin() != AppSkin::Skin2()) {
                                           clips->Play("AniNPC1WinIdle");
                                         }
                                       }});
}

// The badge is built once and kept for later showings; the lines after the creation run each time
// and bring the chest back to its closed, resting look. It ends up hidden, and
// ShowTreasureProgress decides whether it is seen.
void UIGameWin::PrepareTreasureBadge() {
  if (!Running<LevelTreasureManager>()) {
    return;
  }
  StateObjectPool* pool = CurrentStatePool();
  if (!levelTreasure_mainObj && pool) {
    levelTreasure_mainObj = pool->CreatePrefab("LevelTreasureGameWinPrefab", Cache::NoCache);
    if (levelTreasure_mainObj) {
      // Parenting comes before the lookups, because those without a root node search the window
      // for the badge's parts.
      levelTreasure_mainObj->SetParent(transform, Keep::Local);
      levelTreasure_mainObj->SetLocalScale({1, 1, 1});
      if (const Ref<Box> box = levelTreasure_mainObj->Get<Box>()) {
        box->SetAnchoredPosition(kTreasureBadgeAt);
      }
      levelTreasure_enter = Find("LevelTreasureEnter", levelTreasure_mainObj);
      treasureBox = Find<Node>("TreasureBox");
      treasureBoxImg = treasureBox ? treasureBox->GetBelow<Image>() : Ref<Image>();
      // The resting place is noted once, straight from the prefab, because HandOutTreasure later
      // flies the chest away from it.
      boxPos = treasureBox ? treasureBox->LocalPosition() : Vec3{};
      levelTreasure_progress = Find<Image>("LT_Progress");
      levelTreasure_banner = Find<Node>("Banner");
      levelTreasure_time = Find<Text>("LT_Time");
      levelTreasure_progressCount = Find<Text>("LT_ProgressCount");
    }
  }
  if (!levelTreasure_mainObj) {
    return;
  }
  if (treasureBox) {
    treasureBox->SetLocalPosition(boxPos);
    treasureBox->SetLocalScale(kChestScale);
  }
  if (treasureBoxImg) {
    treasureBoxImg->GetNode()->SetLocalPosition({});
    // HandOutTreasure swaps in the open chest, so the closed one has to be set again.
    AppExtensions::SetSprite(treasureBoxImg, "a_treasure_chest");
  }
  AppExtensions::SetActive(levelTreasure_mainObj, false);
}

// Built once, and only in league mode. If the pool or the prefab is not there, m_championIcon
// stays null: RefreshBtn then falls back to the usual layouts, and OnClickContinue leaves without
// flights.
void UIGameWin::PrepareChampionBadge() {
  StateObjectPool* pool = CurrentStatePool();
  if (!InLeague() || m_championIcon || !pool) {
    return;
  }
  m_championIcon = pool->CreatePrefab("ChampionGameWinPrefab", Cache::NoCache);
  if (!m_championIcon) {
    return;
  }
  m_championIcon->SetParent(Find<Node>("Background"), Keep::Local);
  m_championIcon->SetLocalScale({1, 1, 1});
  m_championIcon->SetLocalPosition(kChampionBadgeAt);
  festivalChampionIcon = Find<Node>("FestivalCoinIconInChampion");
  m_effectGameWinChamp = Find<Node>("Effect_GameWinChamp");
  festivalCoinChampionText = Find<Text>("FestivalCoinTextInChampion");
}

void UIGameWin::OnShowOver() {
  // An automatic test run goes on to the map without a tap, and without trying the interstitials.
  if (DebugSwitch::Instance && DebugSwitch::Instance->AutoTest) {
    OnClickContinue(false);
  }
}

// ---- Layout

void UIGameWin::Reset() {
  // Everything optional is hidden first, so each layout in RefreshBtn only has to switch on its
  // own parts.
  for (const Ref<Node>& node : {extraCoinIcon, extraMoneyIcon, moneyBtn, coinBtn, skipBtn, continueBtn, orText,
                                m_firstStageCorfimBoard, m_firstStageAdsBtn, m_firstStageMask, nextBtn}) {
    AppExtensions::SetActive(node, false);
  }
  // ShowFestivalCoins may have moved the coin row to the left in an earlier showing.
  if (coinIcon) {
    coinIcon->SetLocalPosition(kCoinIconAt);
  }
  if (extraCoinIcon) {
    extraCoinIcon->SetLocalPosition(kExtraCoinIconAt);
  }
  // Holds and a pending action of an earlier showing are dropped. The raised number also disarms
  // its time limit, which WhenAllShown would otherwise let fire into this showing.
  m_stillShowing = 0;
  m_afterShown = {};
  ++m_showings;
}

// Chooses one of four layouts: league badge, first-stage offer, the choice between coins and
// money, or a plain continue. Reset has to run first, and ShowFestivalCoins comes last because it
// may move the coin row.
void UIGameWin::RefreshBtn(bool firstStage) {
  Reset();
  // A league win whose badge could not be built goes on to the usual layouts below.
  if (InLeague() && m_championIcon) {
    HudManager::ShowUserInfo(ShowInfoType::Coin, false);
    AppExtensions::SetActive(m_championIcon, true);
    AppExtensions::SetActive(m_effectGameWinChamp, true);
    AppExtensions::SetActive(coinIcon, false);
    ShowContinueLayout();
    ShowFestivalCoins();
    return;
  }
  AppExtensions::SetActive(m_championIcon, false);
  AppExtensions::SetActive(coinIcon, true);
  ShowTreasureProgress();
  SetTextOf(coinText, CoinsWon());
  if (firstStage && AdPlacementActive("GameWinFirstStage")) {
    HudManager::ShowUserInfo(ShowInfoType::Coin, false);
    AppExtensions::SetActive(m_firstStageAdsBtn, true);
    ShowSkipLayout();
    const int coins = GameLogic::Instance ? GameLogic::Instance->m_finishRewardCoin : 0;
    SetTextOf(GetChildComponent<Text>("Text1", m_firstStageCorfimBoard), coins);
    SetTextOf(GetChildComponent<Text>("Text1", m_firstStageAdsBtn), coins);
  } else if (!firstStage && AdPlacementActive("GameWin")) {
    // This layout offers money beside coins, so the HUD shows both balances; the others show coins
    // alone.
    HudManager::ShowUserInfo(ShowInfoType::CoinAndMoney, false);
    AppExtensions::SetActive(moneyBtn, true);
    AppExtensions::SetActive(coinBtn, true);
    ShowSkipLayout();
    AppExtensions::SetActive(orText, true);
    const bool subscribed = SubscribeManager::IsPlayerSubscribed();
    AppExtensions::SetActive(Find("Double", coinBtn), subscribed);
    AppExtensions::SetActive(Find("Double", moneyBtn), subscribed);
  } else {
    HudManager::ShowUserInfo(ShowInfoType::Coin, false);
    ShowContinueLayout();
  }
  ShowFestivalCoins();
}

void UIGameWin::ShowContinueLayout() {
  AppExtensions::SetActive(continueBtn, true);
  AppExtensions::SetActive(continueTextObj, true);
  PlayOn("UIGameWin_TextAlpha", continueTextObj);
}

void UIGameWin::ShowSkipLayout() {
  AppExtensions::SetActive(skipBtn, true);
  PlayOn("UIGameWin_Skip_Idle", skipBtn);
  TryShowNext();
}

// The next button needs both the flag at 1 and a stage still left to play. The skip label follows
// the same choice: beside a next button it speaks of going back, and alone it declines the offer.
void UIGameWin::TryShowNext() {
  const bool next =
      CloudFlag::Instance().GetIntFlag("BtnNextStageABTest", 1) == 1 && !LocalUser::Current().FinishAllStage;
  if (next) {
    AppExtensions::SetActive(nextBtn, true);
    PlayOn("UIGameWin_Skip_Idle", nextBtn);
  }
  const Ref<Text> label = GetChildComponent<Text>("SkipText", skipBtn);
  if (label) {
    label->SetText(LocalizationManager::GetLocalizationStr(next ? "UIGameWin_BackToBuild" : "UI_Btn_NoThanks"));
  }
}

// At most one of the two festival icons is on: the one in the league badge, or the one beside the
// coins. In the second case the coin row moves from x -4.2 to -74.2 to make room.
void UIGameWin::ShowFestivalCoins() {
  const int festival = GameLogic::Instance ? GameLogic::Instance->m_festivalCoin : 0;
  const bool shown = Running<FestivalManager>() && festival > 0;
  const bool inBadge = shown && InLeague() && m_championIcon;
  AppExtensions::SetActive(festivalChampionIcon, inBadge);
  AppExtensions::SetActive(festivalIcon, shown && !inBadge);
  if (coinIcon && shown && !inBadge) {
    coinIcon->SetLocalPosition(kCoinIconAt - Vec3(kFestivalCoinsRoom, 0, 0));
  }
  SetTextOf(inBadge ? festivalCoinChampionText : festivalCoinText, festival);
}

// Sets up the bar one win behind, and OnUpdate then fills the last step. With 3 passed and 5
// needed, it starts at 0.4 with the label 2/5 and grows towards 0.6. The badge stays hidden while
// the available stage is the very one that opens the treasure.
void UIGameWin::ShowTreasureProgress() {
  const int available = LocalUser::Current().AvailabeStage;
  if (!Running<LevelTreasureManager>() || !levelTreasure_mainObj ||
      available == LumenhallSettingData::Current().OpenLevelTreasureLevel) {
    return;
  }
  const int passed = LevelTreasureManager::instance->PassedCount();
  // At least 1, so the divisions below stay valid for a configured zero.
  const int needed = std::max(1, NeedPassLevel());
  progressEnd = static_cast<float>(passed) / static_cast<float>(needed);
  progressStart = static_cast<float>(passed - 1) / static_cast<float>(needed);
  if (levelTreasure_progress) {
    levelTreasure_progress->SetFillAmount(progressStart);
  }
  if (levelTreasure_progressCount) {
    levelTreasure_progressCount->SetText(ToText(passed - 1) + "/" + ToText(needed));
  }
  AppExtensions::SetActive(levelTreasure_mainObj, true);
  // The bar starts to grow only after the badge has finished its entrance; until then OnUpdate
  // leaves the fill alone.
  PlayOn("UIStage_TreasureEnterShow", levelTreasure_mainObj, {this, [this] {
                                                                m_progressUp = true;
                                                                passTime = progressGrowTime;
                                                              }});
}

// Keeps the event's remaining time fresh while it is visible, and drives the bar's growth. Without
// the treasure badge there is nothing to do.
void UIGameWin::OnUpdate() {
  if (!levelTreasure_mainObj) {
    return;
  }
  if (levelTreasure_mainObj->IsActive() && levelTreasure_time && levelTreasure_time->GetNode()->IsActive() &&
      CountDownManager::Instance) {
    levelTreasure_time->SetText(
        CountDownManager::Instance->GetCountDownStr("LevelTreasureTime", CountDownType::Local, false));
  }
  if (!m_progressUp) {
    return;
  }
  // The time runs down while the fill runs up: with three quarters of it left, a quarter of the
  // step has been filled.
  passTime -= Timer::s_deltaTime;
  if (passTime >= 0) {
    const float grown = (progressGrowTime - passTime) / progressGrowTime;
    if (levelTreasure_progress) {
      levelTreasure_progress->SetFillAmount(progressStart + grown * (progressEnd - progressStart));
    }
    return;
  }
  // Cleared first, so the label changes to the new count just once, after the bar has stopped
  // growing.
  m_progressUp = false;
  if (levelTreasure_progressCount && LevelTreasureManager::instance) {
    levelTreasure_progressCount->SetText(ToText(LevelTreasureManager::instance->PassedCount()) + "/" +
                                         ToText(std::max(1, NeedPassLevel())));
  }
}

// ---- Leaving

void UIGameWin::OnClickSkip() {
  LockEvent();
  PlayIfActive("UIGameWin_Skip_Hide", skipBtn);
  PlayIfActive("UIGameWin_Skip_Hide", nextBtn);
  OnShowInsertAds();
}

// The way to the next stage skips OnShowInsertAds, so these taps try no interstitial.
void UIGameWin::OnClickNext() {
  PlayIfActive("UIGameWin_Skip_Hide", skipBtn);
  PlayIfActive("UIGameWin_Skip_Hide", nextBtn);
  OnClickContinue(true);
}

void UIGameWin::OnShowInsertAds() {
  // The first placement that starts an ad is enough; leaving never waits on it.
  for (const char* placement : kStageInserts) {
    if (ShowInterstitial(placement)) {
      break;
    }
  }
  OnClickContinue(false);
}

// Starts the reward flights and ties the leaving to their end. Outside the league FlyCoins always
// carries the leaving, even for zero coins. In the league only festival coins fly, so without any
// the window leaves at once.
void UIGameWin::OnClickContinue(bool nextStage) {
  LockEvent();
  const Ref<GameLogic> logic = GameLogic::Instance;
  const int coins = logic ? logic->m_finishRewardCoin : 0;
  const int festival = logic ? logic->m_festivalCoin : 0;
  PlayOn("UI_Btn_Hide", continueTextObj);
  const bool festivalFlies = Running<FestivalManager>() && festival >= 1;
  if (!InLeague()) {
    GameAudioManager::PlayMultipleSound("sound_coin", kCoinSounds, kCoinSoundGap, 0);
    FlyCoins(coins, nextStage);
    if (festivalFlies) {
      // The empty action is enough because the coin flights already carry the leaving. Both kinds
      // of flight hold the same count, so the window waits for these too.
      FlyFestivalCoins(festival, festivalIcon, festivalCoinText, {});
    }
    return;
  }
  if (!m_championIcon) {
    // Without its badge a league win has nothing to show; it leaves as one without festival coins does.
    AppExtensions::SetActive(effectTrans, false);
    Leave(nextStage);
    return;
  }
  if (!festivalFlies) {
    AppExtensions::SetActive(effectTrans, false);
    Leave(nextStage);
    return;
  }
  // Here no coin flights run, so the festival flights have to carry the leaving themselves.
  FlyFestivalCoins(festival, festivalChampionIcon, festivalCoinChampionText, {this, [this, nextStage] {
                                                                                AppExtensions::SetActive(effectTrans,
                                                                                                         false);
                                                                                Leave(nextStage);
                                                                              }});
}

// Several icons fly, but the sum is credited once, by flight 0, which also names what follows.
// FlightsFor gives at least one flight, so that step exists for any amount.
void UIGameWin::FlyCoins(int coins, bool nextStage) {
  const Flights flights = FlightsFor(coins, kCoinsPerFlight);
  const DVec3 from = WhereItShows(coinIcon, kCoinSprite);
  for (int flight = 0; flight < flights.count; ++flight) {
    Mode1Agile& run = AgileManager::Mode1("UIGameWin_CoinFly").Image(std::string(kCoinSprite));
    run.MoveFromTo(from, HudManager::coinPos());
    // The flights start one behind another: flight 3 sets off after 0.3 seconds.
    run.Delay(kFlightSpacing * static_cast<float>(flight));
    run.OnSubItemComplete(Callback<void(int)>([](int) { Bounce(HudManager::iconCoins); }));
    // Each flight is counted before it is played, so the count cannot reach zero while later ones
    // are still being set up.
    Hold(run);
    if (flight == 0) {
      run.TimeAction(kCoinCreditDelay, Callback<void(Ref<Node>)>(this, [this, coins](Ref<Node>) {
                       // Crediting the coins sets off the HUD's counting, so a further hold is
                       // taken at the same moment to keep the window open for it.
                       LocalUser::Current().RefreshAddCoin(coins);
                       HoldWhileCounting();
                     }));
      run.OnAllComplete({this, [this, nextStage] {
                           // The action is stored before this flight lets go. If it were the last
                           // holder and let go first, the count would reach zero with nothing to
                           // run.
                           WhenAllShown({this, [this, nextStage] { OnFirstCoinLanded(nextStage); }});
                           LetGo();
                         }});
    }
    run.Play();
  }
  // The label runs down to zero while the icons leave it; the time comes from the same FlightsFor
  // result as their number.
  if (coinText) {
    GameExtensions::DONumber(coinText, 0, flights.countDownSeconds);
  }
}

// Works as FlyCoins does, with its own sprite, balance and amount per flight. An empty afterFirst
// means that another group of flights carries the leaving.
void UIGameWin::FlyFestivalCoins(int coins, Ref<Node> from, Ref<Text> text, Action afterFirst) {
  const Flights flights = FlightsFor(coins, kFestivalCoinsPerFlight);
  const DVec3 start = WhereItShows(from, kFestivalCoinSprite);
  for (int flight = 0; flight < flights.count; ++flight) {
    Mode1Agile& run = AgileManager::Mode1("UIGameWin_FestivalCoinFly").Image(std::string(kFestivalCoinSprite));
    run.MoveFromTo(start, HudManager::festivalCoinPos());
    run.Delay(kFlightSpacing * static_cast<float>(flight));
    run.OnSubItemComplete(Callback<void(int)>([](int) { Bounce(HudManager::iconFestivalCoins); }));
    Hold(run);
    if (flight == 0) {
      run.TimeAction(kCoinCreditDelay, Callback<void(Ref<Node>)>(this, [this, coins](Ref<Node>) {
                       LocalUser::Current().RefreshFestivalCoin(coins);
                       HoldWhileCounting();
                     }));
      // With no action, the first flight keeps the plain ending that Hold gave it and only lets
      // go.
      if (afterFirst) {
        run.OnAllComplete({this, [this, afterFirst] {
                             WhenAllShown(afterFirst);
                             LetGo();
                           }});
      }
    }
    run.Play();
  }
  if (text) {
    GameExtensions::DONumber(text, 0, flights.countDownSeconds);
  }
}

// Flights should start from the picture the player sees, which may sit off the holder's own
// centre. The first image below it with the named sprite gives the point, inactive ones included;
// failing that, the holder's position does, and a null holder gives the origin.
DVec3 UIGameWin::WhereItShows(const Ref<Node>& holder, std::string_view sprite) {
  if (!holder) {
    return {};
  }
  for (const Ref<Image>& image : holder->GetAllBelow<Image>(Inactive::Include)) {
    if (image->GetSprite() && image->GetSprite()->Name() == sprite) {
      return image->GetNode()->WorldPosition();
    }
  }
  return holder->WorldPosition();
}

// Every hold has to be matched by one LetGo, or the window waits for the limit set in
// WhenAllShown.
void UIGameWin::Hold(Mode1Agile& run) {
  ++m_stillShowing;
  // The first flight's own ending lets go after it has named what comes next.
  run.OnAllComplete({this, [this] { LetGo(); }});
}

// The HUD's counter reports no end here, so the hold is released after the time the counting
// takes.
void UIGameWin::HoldWhileCounting() {
  ++m_stillShowing;
  Timer::AddDelayFunc(HudManager::kCountSeconds, Callback(this, &UIGameWin::LetGo));
}

// With four flights the count starts at 4, rises to 5 when the first one credits its coins, and
// falls by one for each landing and once for the counter. The floor at zero absorbs releases that
// arrive after the time limit has already emptied the count.
void UIGameWin::LetGo() {
  m_stillShowing = std::max(0, m_stillShowing - 1);
  if (m_stillShowing == 0 && m_afterShown) {
    // The stored action is taken out before it runs, so a later release cannot run it again.
    std::exchange(m_afterShown, {})();
  }
}

// Stores the next step and starts its time limit. It does not check the count itself, so the
// caller has to let go afterwards.
void UIGameWin::WhenAllShown(Action next) {
  m_afterShown = std::move(next);
  Timer::AddDelayFunc(kLongestShowingSeconds, Action(this, [this, showing = m_showings] {
                        // A limit from an earlier showing finds a higher number, since Reset
                        // raised it, and does nothing.
                        if (showing == m_showings) {
                          // Whatever is still held, setting the count to 1 makes the next release
                          // the last one, so the stored action runs. If it has already run, LetGo
                          // finds it empty and nothing happens.
                          m_stillShowing = 1;
                          LetGo();
                        }
                      }));
}

// Reached through WhenAllShown, so by now the flights and counters are over or the time limit has
// passed. The effects go off, and the treasure, if one is due, comes before leaving.
void UIGameWin::OnFirstCoinLanded(bool nextStage) {
  for (const Ref<Node>& effect : {effectTrans, coinEffectTrans, festivalCoinEffectTrans}) {
    AppExtensions::SetActive(effect, false);
  }
  const LevelTreasureManager* treasure = LevelTreasureManager::instance.Get();
  // The order of the tests matters: the manager's pointer is used only after Running has shown
  // that it is not null.
  if (!Running<LevelTreasureManager>() || !treasure->CanGetReward() || !levelTreasure_mainObj) {
    Leave(nextStage);
    return;
  }
  HandOutTreasure(nextStage);
}

// Clears the panel, flies the chest to the middle target, opens it, shows the rewards and only
// then leaves. The chain runs through callbacks, so each step has to reach the next one or the
// window would stay.
void UIGameWin::HandOutTreasure(bool nextStage) {
  if (m_mainAnim) {
    m_mainAnim->Play("AniGameWinHide");
  }
  PlayOn("UIGameWin_NPCHide", npc);
  // The panel and the figure have been sent off here, so OnPreHide must not play their hiding
  // again.
  m_hided = true;
  AppExtensions::SetActive(continueTextObj, false);
  LevelTreasureManager::instance->GetTreasure();
  // Tells OnPreHide to leave the badge alone, since its parts are hidden separately below while
  // the chest still flies.
  getReward = true;
  HudManager::HideUserInfo();
  if (App::Skin() != AppSkin::Skin1()) {
    AgileManager::Mode2("UIStage_TreasureEnterHide", levelTreasure_banner).Delay(kBannerHideDelay).Play();
  }
  AgileManager::Mode2("UIStage_TreasureEnterHide", levelTreasure_enter).Delay(kBannerHideDelay).Play();
  const Ref<Node> target = Find<Node>("BoxTarget");
  const Ref<Image> image = treasureBoxImg;
  BaseMode& show = AgileManager::Mode2("UIGameWin_TreasureBoxShow", treasureBox);
  // Without a target node the chest starts and ends at its own place, and it still opens there.
  show.MoveFromTo(treasureBox->WorldPosition(), target ? target->WorldPosition() : treasureBox->WorldPosition());
  show.Depth(kChestSortingOrder);
  // The swap to the open chest falls 2.05 seconds into the show, before the rewards come up at its
  // end.
  show.TimeAction(kChestOpensAt, [image](Ref<Node>) { AppExtensions::SetSprite(image, "a_treasure_chest_open"); });
  show.OnAllComplete({this, [this, nextStage] {
                        // Runs once the rewards are done, or immediately if there is no reward
                        // manager, so both ways end in Leave.
                        const Action done = {this, [this, nextStage] {
                                               PlayOn("UIGameWin_BoxHide",
                                                      treasureBoxImg ? treasureBoxImg->GetNode() : Ref<Node>());
                                               Leave(nextStage);
                                             }};
                        GameRewardManager* rewards = GameRewardManager::Instance.Get();
                        if (rewards) {
                          rewards->OnAllComplete(done).Show(WindowMode::Normal);
                        } else {
                          done();
                        }
                      }});
  show.Play();
}

// The pop-up is closed before the state changes, on both ways out.
void UIGameWin::Leave(bool nextStage) {
  LevelWindows::ClosePop();
  if (nextStage) {
    ChangeToNextStage();
  } else {
    ChangeToMapState();
  }
}

void UIGameWin::ChangeToNextStage() {
  // Another level reloads the state with a new GameState, while the way to the map changes to a
  // different state.
  App::Instance->ReloadState(std::make_shared<GameState>());
}

void UIGameWin::ChangeToMapState() {
  App::Instance->ChangeState(MapStateSelector::GetMapState());
}

// Plays only the hide animations that have not been played yet: after a treasure was handed out,
// the badge, the figure and the panel have already been dealt with.
void UIGameWin::OnPreHide() {
  if (levelTreasure_mainObj && levelTreasure_mainObj->IsActive() && !getReward) {
    const Ref<Node> badge = levelTreasure_mainObj;
    // The badge is switched off only after its animation, by a callback that holds the node itself
    // rather than the window being hidden.
    PlayOn("UIStage_TreasureEnterHide", badge, {badge, [badge] { AppExtensions::SetActive(badge, false); }});
  }
  if (!m_hided) {
    PlayOn("UIGameWin_NPCHide", npc);
    if (m_mainAnim) {
      m_mainAnim->Play("AniGameWinHide");
    }
  }
  // The effect goes off here because a league win does not pass through OnFirstCoinLanded;
  // RefreshBtn switches it on again next time.
  if (InLeague() && m_championIcon) {
    AppExtensions::SetActive(m_effectGameWinChamp, false);
  }
  HudManager::HideUserInfo();
}

}  // namespace lh

/*
 * Runs the window in front of a level, where the player picks boosters, sees the goals or the
 * heart warning, and starts or leaves. PopStageInfo sets isRetry before the window pops, and
 * showing, starting, closing and the back key all branch on it. Picks are held twice, in
 * itemSelected for the marks and in GameLogic::StartStageItem for the level, and RefreshBoosters
 * clears both before a recommended booster can be offered. A first start changes to a new
 * GameState, while a retry rebuilds the running level behind the loading curtain. On a retry,
 * leaving also has to change the state back to the map.
 */
#include "home/ui_stage.h"

#include <string>

#include "events/infinite_item/infinite_item_manager.h"
#include "framework/app/app.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/util/app_extensions.h"
#include "home/map/map_manager.h"
#include "home_ui/ui_curtain.h"
#include "home_ui/ui_get_more_heart.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_buy_item.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "shell/analytics/debug_switch.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/torvinex_tracker.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "shell/windows/ui_game_tips.h"
#include "shell/windows/ui_loading.h"
#include "shop/ads/ads_adapter.h"
#include "stage/game_uitil.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

using enum GameItem;

constexpr float kTipSeconds = 2;
constexpr float kRetryCurtainSeconds = 1;
constexpr int kNoSeed = -1;
// Compared with AvailabeStage, and inclusive: at 9 nothing is recommended, at 10 it may be.
constexpr int kRecommendFromLevel = 10;
/// The recommendation comes at the second loss in a row, and at every third after it.
constexpr int kFirstRecommendedLoss = 2;
constexpr int kRecommendEvery = 3;
// OnPreShow asks for these in this order each time the window shows for a retry.
constexpr const char* kFailAds[] = {"GameFaileInsert1", "GameFaileInsert2", "GameFaileInsert3"};

// The row follows the edition and the column is the slot number less one. The picture comes from
// here but the booster used comes from SlotBooster, so each row has to keep the order of
// PreGameBoosters in its edition's settings.
constexpr GameItem kRecommendedIcons[][UIStage::kSlots] = {
    {ItemPreGame_Bomb, ItemPreGame_DoubleFly, ItemPreGame_Rainbow},  // the first edition
    {ItemPreGame_Bomb, ItemPreGame_Rainbow, ItemPreGame_DoubleFly},  // every other one
};

bool IsFirstEdition() {
  return App::Skin() == AppSkin::Skin1();
}

/// Only these editions draw a glow about an unlimited booster.
bool HasInfiniteGlow() {
  return App::Skin() == AppSkin::Starloft() || App::Skin() == AppSkin::Skin3();
}

State& CurrentState() {
  return *App::Instance->CurentState();
}

// A negative index becomes a huge size_t, so the upper bound checks in SlotBooster and
// IsSlotLocked turn it away too.
size_t At(int index) {
  return static_cast<size_t>(index);
}

}  // namespace

// A slot past the end of the configured list has no booster and yields None.
GameItem UIStage::SlotBooster(int index) {
  const std::vector<GameItem>& boosters = LumenhalleApp::SettingData->PreGameBoosters;
  return At(index) < boosters.size() ? boosters[At(index)] : None;
}

// The level itself already opens the slot: with an unlock level of 9, AvailabeStage 8 is locked
// and 9 is open. A slot without a configured level gets 0 and so counts as open.
bool UIStage::IsSlotLocked(int index) {
  const LumenhallSettingData& settings = *LumenhalleApp::SettingData;
  const std::vector<int>& levels =
      GlobalVars::IsActivityBUser() ? settings.PreGameBoosterLevelUserB : settings.PreGameBoosterLevel;
  const int unlockLevel = At(index) < levels.size() ? levels[At(index)] : 0;
  return LocalUser::Current().AvailabeStage < unlockLevel;
}

// Both flags must be set before Pop, because OnPreShow reads them. The curtain goes with a first
// start only, and not in the first edition.
void UIStage::PopStageInfo(bool retry) {
  isRetry = retry;
  m_withCurtain = !IsFirstEdition() && !retry;
  CurrentState().UI.Pop(this);
}

// ---- Creation and showing

void UIStage::OnCreate() {
  textStart = Find<Text>("TextStart");
  levelText = Find<Text>("Level");
  mainBoard = Find<Node>("BoardLevel");
  collectionBoard = Find<Node>("CollectionBoard");
  loseHeartBoard = Find<Node>("LoseHeartBoard");
  textLoseHeartTip = Find<Text>("TextLoseHeartTip");
  recommendedBoosterBoard = Find<Node>("BoardRecomBooster");
  rb_itemImage = Find<Image>("RB_ItemImg");
  rewardStageBoard = Find<Node>("RewardStageBoard");
  for (int i = 0; i < kSlots; ++i) {
    FindSlot(i);
  }
  for (int i = 0; i < kTargets; ++i) {
    // Node names count from 1, so index 0 looks for CollectItem1. If the node isn't found, the
    // image stays empty.
    const Ref<Node> target = Find<Node>("CollectItem" + std::to_string(i + 1));
    collectTargetImg[At(i)] = target ? target->Get<Image>() : Ref<Image>();
    collectTargetCount[At(i)] = GetChildComponent<Text>("CollectNum", target);
  }
  AddClickEvent("UnderBtn", [this] { OnUnderClick(); });
  AddClickEvent("CloseBtn", [this] { OnCloseClick(); });
  AddClickEvent("StartBtn", [this] { OnStart(); });
  AddClickEvent("RB_UseBtn", [this] { CloseRecommendedBoard(true); });
  AddClickEvent("RB_CloseBtn", [this] { CloseRecommendedBoard(false); });
  // Must start hidden: OnBackKey takes an active board here to mean that a recommendation is open,
  // and would close that instead of the window.
  AppExtensions::SetActive(recommendedBoosterBoard, false);
  MakeEventCards();
  // Keeps the title right if the level number changes while the window exists. OnDestroy takes the
  // listener back.
  MessageCenter::Instance().AddListener(MessageName::ON_STAGE_NUMBER_CHANGE, Callback(this, &UIStage::OnStageChange));
}

// The parts of a slot are looked up beneath its button, so the same part names can recur in every
// slot.
void UIStage::FindSlot(int index) {
  Slot& slot = m_slots[At(index)];
  slot.button = Find<Button>("ButtonPregameItem" + std::to_string(index + 1));
  const Ref<Node> root = slot.button ? slot.button->GetNode() : Ref<Node>();
  slot.count = GetChildComponent<Text>("LabelCount", root);
  slot.addImg = Find(std::string("ImageAdd"), root);
  slot.infiniteBg = Find(std::string("ImageInfinite"), root);
  slot.icon = GetChildComponent<Image>("Background", root);
  slot.lock = Find(std::string("ImageLock"), root);
  slot.select = Find(std::string("Checkmark"), root);
  slot.countBg = Find(std::string("ImageCountBG"), root);
  slot.infiniteTime = GetChildComponent<Text>("Time", root);
  // In the other editions glow stays empty, and ShowGlow then returns at once.
  if (HasInfiniteGlow()) {
    slot.glow = Find(std::string("Effect_PregameItemGlow"), root);
  }
  AppExtensions::SetActive(slot.infiniteBg, false);
  AddClickEvent(slot.button, [this, index] { OnItemClick(index); });
}

void UIStage::OnPreShow() {
  OnStageChange();
  textStart->SetText(LocalizationManager::GetLocalizationStr(isRetry ? "UI_Btn_Retry" : "UIStage_Btn_Start"));
  // Has to come before PopRecommendedBooster below: it clears the picks, and using the
  // recommendation then selects the booster.
  RefreshBoosters();
  if (isRetry) {
    HideEventBoards();
  } else {
    MapManager::ChangeMode(MapMode::Hide);
    BuildEventBoards();
    RefreshEventBoards();
  }
  RefreshInfoBoard(isRetry);
  // An earlier showing may have left this board hidden behind a recommendation, so it is switched
  // on before that is decided anew.
  AppExtensions::SetActive(mainBoard, true);
  if (isRetry) {
    for (const char* placement : kFailAds) {
      if (GlobalVars::Ads) {
        GlobalVars::Ads->ShowAds(placement, {});
      }
    }
    // The recommendation takes the main board's place until CloseRecommendedBoard brings the main
    // board back.
    if (PopRecommendedBooster()) {
      AppExtensions::SetActive(mainBoard, false);
    }
  }
  for (const Slot& slot : m_slots) {
    // The index is the distance from the start of the array, so the loop must go by reference; the
    // address of a copy would give a meaningless number.
    const int index = static_cast<int>(&slot - m_slots.data());
    AppExtensions::SetActive(slot.infiniteTime, InfiniteItemManager::HasInfiniteItem(SlotBooster(index)));
  }
  if (m_withCurtain) {
    ShowCurtain(true);
  }
}

void UIStage::OnStageChange() {
  levelText->SetText(Format(LocalizationManager::GetLocalizationStr("UIStage_Title"), GlobalVars::CurStageNum));
}

// ---- The boosters

void UIStage::RefreshBoosters() {
  for (int i = 0; i < kSlots; ++i) {
    // Without this, a booster picked at an earlier showing would go into the next level although
    // its slot shows no mark.
    GameLogic::StartStageItem[At(i)] = None;
    itemSelected[At(i)] = false;
    if (IsSlotLocked(i)) {
      ShowLockedSlot(i);
    } else {
      ShowOpenSlot(i);
    }
    ShowGlow(i, false, false);
    // Comes last because it overrides what the locked or open look has just set.
    ShowInfiniteSlot(i);
  }
}

void UIStage::ShowLockedSlot(int index) {
  const Slot& slot = m_slots[At(index)];
  // The first edition shares one lock picture among its slots; the others use the booster's own
  // picture name with "_lock" added.
  const std::string icon =
      IsFirstEdition() ? "c_itemingame_lock" : GameUitil::GetPurchasedItemImgWithBg(SlotBooster(index)) + "_lock";
  AppExtensions::SetSprite(slot.icon, icon);
  AppExtensions::SetActive(slot.countBg, false);
  slot.count->SetText({});
  AppExtensions::SetActive(slot.addImg, false);
  AppExtensions::SetActive(slot.lock, true);
  AppExtensions::SetActive(slot.select, false);
}

void UIStage::ShowOpenSlot(int index) {
  const Slot& slot = m_slots[At(index)];
  const GameItem booster = SlotBooster(index);
  // With none owned the plus sign replaces the number; with 3 owned the number 3 shows and the
  // plus sign is off.
  const int count = GameUserItemManager::Instance->GetItemCount(booster);
  AppExtensions::SetActive(slot.countBg, true);
  AppExtensions::SetActive(slot.count, count >= 1);
  AppExtensions::SetActive(slot.addImg, count < 1);
  slot.count->SetText(std::to_string(count));
  AppExtensions::SetSprite(slot.icon, GameUitil::GetPurchasedItemImgWithBg(booster));
  AppExtensions::SetActive(slot.lock, false);
  AppExtensions::SetActive(slot.select, false);
}

void UIStage::ShowInfiniteSlot(int index) {
  const Slot& slot = m_slots[At(index)];
  const bool infinite = InfiniteItemManager::HasInfiniteItem(SlotBooster(index));
  AppExtensions::SetActive(slot.infiniteBg, infinite);
  // A limited booster keeps the look that ShowLockedSlot or ShowOpenSlot gave it.
  if (!infinite) {
    return;
  }
  AppExtensions::SetActive(slot.count, false);
  AppExtensions::SetActive(slot.countBg, false);
  AppExtensions::SetActive(slot.addImg, false);
  AppExtensions::SetActive(slot.lock, false);
  AppExtensions::SetActive(slot.select, false);
  ShowGlow(index, true, true);
}

/// The glow turns about an unlimited booster while its time runs.
void UIStage::ShowGlow(int index, bool shown, bool restart) {
  const Ref<Node>& glow = m_slots[At(index)].glow;
  if (!glow) {
    return;
  }
  AppExtensions::SetActive(glow, shown);
  // With restart, a player already on the node is stopped before the animation begins again.
  // Without it, only the node is switched on or off.
  if (restart) {
    if (const Ref<UIAgileObject> player = glow->Get<UIAgileObject>()) {
      player->Stop(true);
    }
    AgileManager::Mode2("Ani_PregameItemGlow", glow).Play();
  }
}

// The order of the checks decides the answer to a tap: locked gives a tip, unlimited does nothing,
// not owned offers a purchase, and only then is the pick toggled. The recommendation board's use
// button comes through here too.
void UIStage::OnItemClick(int index) {
  const GameItem booster = SlotBooster(index);
  if (IsSlotLocked(index)) {
    UIWindowManager::Instance->Get<UIGameTips>()->ShowLocalizationTips("Tip_BoosterLocked", kTipSeconds, false);
    return;
  }
  if (InfiniteItemManager::HasInfiniteItem(booster)) {
    return;
  }
  if (!GameUserItemManager::Instance->GetItem(booster)) {
    // The callback runs the whole method again, so a booster owned by then is selected without
    // another tap.
    UIBuyItem::ShowBuyItem(booster, Callback(this, [this, index] { OnItemClick(index); }));
    return;
  }
  // The mark and the level's entry change together: a first tap stores the booster, a second puts
  // None back.
  itemSelected[At(index)] = !itemSelected[At(index)];
  GameLogic::StartStageItem[At(index)] = itemSelected[At(index)] ? booster : None;
  ShowSelection(index);
}

// The check mark and the count's background trade places, so only one of them shows.
void UIStage::ShowSelection(int index) {
  const Slot& slot = m_slots[At(index)];
  AppExtensions::SetActive(slot.select, itemSelected[At(index)]);
  AppExtensions::SetActive(slot.countBg, !itemSelected[At(index)]);
}

// ---- The information boards

void UIStage::RefreshInfoBoard(bool retry) {
  const bool timed = GlobalVars::CurStageData && GlobalVars::CurStageData->Type == StageType::TimeReward;
  AppExtensions::SetActive(rewardStageBoard, timed);
  AppExtensions::SetActive(collectionBoard, !timed && !retry);
  AppExtensions::SetActive(loseHeartBoard, !timed && retry);
  if (timed) {
    return;
  }
  if (retry) {
    RefreshLoseHeart();
  } else {
    RefreshCollects();
  }
}

void UIStage::RefreshCollects() {
  for (int i = 0; i < kTargets; ++i) {
    const Ref<Image>& image = collectTargetImg[At(i)];
    const CollectItem* goal = GlobalVars::CurStageData ? &GlobalVars::CurStageData->CollectTargets[At(i)] : nullptr;
    // Without level data, or with a goal of number 0 or element None, the target's picture is
    // hidden.
    const bool shown = goal && goal->targetNum != 0 && goal->target != GameElements::None;
    AppExtensions::SetActive(image, shown);
    if (shown) {
      AppExtensions::SetSprite(image, GameUitil::GetCollectIcon(goal->target, goal->color));
      collectTargetCount[At(i)]->SetText(std::to_string(goal->targetNum));
    }
  }
}

void UIStage::RefreshLoseHeart() {
  textLoseHeartTip->SetText(LocalizationManager::GetLocalizationStr("UIStage_LevelFaild"));
  if (HasInfiniteGlow()) {
    const bool infinite = InfiniteItemManager::HasInfiniteItem(Item_InfiniteHeart);
    AppExtensions::SetActive(Find(std::string("InfiniteHeartIcon"), loseHeartBoard), infinite);
    AppExtensions::SetActive(Find(std::string("HeartIcon"), loseHeartBoard), !infinite);
  }
}

// ---- The recommended booster

bool UIStage::NeedPopRecommendedBooster() const {
  const int losses = GameLogic::SameStageFailCount();
  // Due at losses 2, 5, 8 and so on: for 5, (5 - 2) % 3 is 0, while 4 leaves 2 and is passed over.
  const bool dueLoss = losses >= kFirstRecommendedLoss && (losses - kFirstRecommendedLoss) % kRecommendEvery == 0;
  // A heart is required as well, since without one OnStart would only open the window for more
  // hearts.
  return ModuleSwitch::Instance().Get("RecommendedBooster").IsActive() && isRetry &&
         LocalUser::Current().AvailabeStage >= kRecommendFromLevel && HeartManager::CanUseHeart() && dueLoss;
}

bool UIStage::PopRecommendedBooster() {
  if (!NeedPopRecommendedBooster() || !GlobalVars::CurStageData) {
    return false;
  }
  std::vector<int> candidates;
  // Slots are numbered from 1 here, because OnStart reads a recommendedBoosterIndex of 0 as no
  // recommendation.
  for (int slot = 1; slot <= kSlots; ++slot) {
    const GameItem booster = SlotBooster(slot - 1);
    // OnItemClick would ignore an unlimited booster and offer a purchase for one not owned, so
    // neither is recommended.
    if (!InfiniteItemManager::HasInfiniteItem(booster) && GameUserItemManager::Instance->GetItem(booster)) {
      candidates.push_back(slot);
    }
  }
  if (candidates.empty()) {
    return false;
  }
  recommendedBoosterIndex = GlobalVars::CurStageData->RecommendedBoosterIndex;
  // The level's own choice wins if it is a candidate. Otherwise one is drawn: with candidates 1
  // and 3, index 0 or 1 gives slot 1 or 3. The upper end of the range has to be exclusive, as the
  // size itself lies past the last candidate.
  if (std::ranges::find(candidates, recommendedBoosterIndex) == candidates.end()) {
    recommendedBoosterIndex = candidates[At(Random::Range(0, static_cast<int>(candidates.size())))];
  }
  const GameItem icon = kRecommendedIcons[IsFirstEdition() ? 0 : 1][At(recommendedBoosterIndex - 1)];
  AppExtensions::SetSprite(rb_itemImage, GameUitil::GetPurchasedItemImgWithBg(icon));
  AppExtensions::SetActive(recommendedBoosterBoard, true);
  AgileManager::Mode2("SubWindow_Show_Common", recommendedBoosterBoard).Play();
  GA::LogEvent("itemhelp:pop");
  FireBaseDimension::LogEvent("itemhelp_pop");
  return true;
}

void UIStage::CloseRecommendedBoard(bool useBooster) {
  if (useBooster) {
    // This is a toggle, and it selects because the picks were cleared before the board appeared.
    // The slot number is turned back into an index.
    OnItemClick(recommendedBoosterIndex - 1);
  }
  // The main board returns only once the hiding animation is complete, so the two boards don't
  // overlap.
  AgileManager::Mode2("SubWindow_Hide_Common", recommendedBoosterBoard)
      .OnAllComplete({this,
                      [this] {
                        AppExtensions::SetActive(mainBoard, true);
                        AgileManager::Mode2("SubWindow_Show_Common", mainBoard).Play();
                        AppExtensions::SetActive(recommendedBoosterBoard, false);
                      }})
      .Play();
}

// ---- Start and leave

void UIStage::OnStart() {
  TorvinexTracker::OnceStepTracker("Stage2Start");
  // Checked before anything changes: without a heart this window stays open, with its picks,
  // beneath the offer.
  if (!HeartManager::CanUseHeart()) {
    CurrentState().UI.PopSub<UIGetMoreHeart>();
    return;
  }
  if (isRetry) {
    StartInPlace();
  } else {
    App::Instance->ChangeState(std::make_shared<GameState>());
  }
  HeartManager::EnterStageUseHeart();
  CurrentState().UI.ClosePop();
  // Recommendation 2 looks at entry 1. What counts is the final pick, so a booster declined on the
  // board but then tapped in its slot is still marked as used.
  if (recommendedBoosterIndex != 0) {
    GameLogic::m_useRecommendBooster = GameLogic::StartStageItem[At(recommendedBoosterIndex - 1)] != None;
  }
  if (GameLogic::m_gameMode == GameLogic::GameMode::League) {
    FireBaseDimension::LogEvent("StartChampion");
    GA::LogEvent("StartChampion");
  }
}

/// The lost level is built anew behind the loading curtain.
void UIStage::StartInPlace() {
  // OnStart closes this window right after this call, so the callbacks capture nothing from it and
  // fetch GameLogic when they run. The start effect waits for the curtain to hide, or it would
  // play unseen.
  const Ref<UILoading> curtain = CurrentState().UI.Get<UILoading>();
  curtain
      ->OnStart([] {
        if (const Ref<GameLogic> logic = GameLogic::Instance) {
          logic->SetGameFlow(TGameFlow::EGameState_UnStart);
          logic->ClearGame();
          logic->Init(kNoSeed);
        }
      })
      .OnHide([] {
        if (const Ref<GameLogic> logic = GameLogic::Instance) {
          logic->PlayStartEffect();
        }
      })
      .SetDuration(kRetryCurtainSeconds)
      .ShowLoading();
}

void UIStage::OnUnderClick() {
  // Closing alone wouldn't leave a lost level, which also takes a change of state, so on a retry
  // this tap does nothing.
  if (isRetry) {
    return;
  }
  CurrentState().UI.ClosePop();
}

void UIStage::OnCloseClick() {
  if (!isRetry) {
    CurrentState().UI.ClosePop();
    return;
  }
  if (const Ref<GameLogic> logic = GameLogic::Instance) {
    logic->PlayHideGameZone(false);
  }
  // The change to the map waits in the callback of the close, and it uses nothing of this window.
  CurrentState().UI.ClosePop([] {
    if (const Ref<GameLogic> logic = GameLogic::Instance) {
      logic->SetGameFlow(TGameFlow::EGameState_UnStart);
    }
    App::Instance->ChangeState(MapStateSelector::GetMapState());
  });
}

// The back key's way out of a lost level: it changes the state at once, without hiding the game
// zone first as OnCloseClick does.
void UIStage::LeaveLevel() {
  if (const Ref<GameLogic> logic = GameLogic::Instance) {
    logic->SetGameFlow(TGameFlow::EGameState_UnStart);
  }
  App::Instance->ChangeState(MapStateSelector::GetMapState());
}

void UIStage::OnBackKey() {
  // The first press only declines an open recommendation; it takes another to leave the window.
  if (recommendedBoosterBoard && recommendedBoosterBoard->IsActiveSelf()) {
    CloseRecommendedBoard(false);
    return;
  }
  if (isRetry) {
    LeaveLevel();
  }
  CurrentState().UI.ClosePop();
}

// ---- Every frame, and the ends of showing and hiding

void UIStage::OnUpdate() {
  for (int i = 0; i < kSlots; ++i) {
    const Slot& slot = m_slots[At(i)];
    const GameItem booster = SlotBooster(i);
    // The time text is written only while the slot shows its unlimited look and the time still
    // runs.
    if (slot.infiniteBg && slot.infiniteBg->IsActiveSelf() && InfiniteItemManager::HasInfiniteItem(booster)) {
      slot.infiniteTime->SetText(InfiniteItemManager::GetInfiniteItemTimeString(booster));
    }
  }
  UpdateEventBoards();
}

void UIStage::OnShowOver() {
  // An automatic test goes straight into the level, past OnStart, so this window spends no heart
  // and picks no booster.
  if (DebugSwitch::Instance && DebugSwitch::Instance->AutoTest) {
    App::Instance->ChangeState(std::make_shared<GameState>());
    CurrentState().UI.ClosePop();
    return;
  }
  // A window restored over the curtain is placed after its own show began.
  PutCurtainBehind();
  if (!isRetry) {
    ShowOverEventBoards();
  }
  for (int i = 0; i < kSlots; ++i) {
    if (InfiniteItemManager::HasInfiniteItem(SlotBooster(i))) {
      // ShowInfiniteSlot has already started the animation, so the glow is only switched on here
      // and not restarted.
      ShowGlow(i, true, false);
    }
  }
}

void UIStage::OnPreHide() {
  // A window that covers this one keeps the curtain; one that replaces it, or a close, takes it away.
  if (!CurrentState().UI.IsOpen(this)) {
    ShowCurtain(false);
  }
  for (int i = 0; i < kSlots; ++i) {
    ShowGlow(i, false, false);
  }
}

void UIStage::ShowCurtain(bool show) {
  if (!LevelWindows::Get<UICurtain>()) {
    return;
  }
  if (show) {
    LevelWindows::Get<UICurtain>()->StandBehind(this);
    LevelWindows::Show<UICurtain>();
    PutCurtainBehind();
  } else {
    LevelWindows::Hide<UICurtain>();
  }
}

// The curtain is shown after this window has been placed, so it would lie over it; it is a backdrop.
void UIStage::PutCurtainBehind() {
  const Ref<UICurtain> curtain = LevelWindows::Get<UICurtain>();
  // Sibling indexes can be compared only under the same parent; otherwise the order is left alone.
  if (!curtain || !curtain->transform || !transform || curtain->transform->Parent() != transform->Parent()) {
    return;
  }
  // With the window at 3 and the curtain at 5, the curtain moves to 3, just beneath the window. A
  // curtain that is already lower stays where it is.
  if (curtain->transform->SiblingIndex() > transform->SiblingIndex()) {
    curtain->transform->SetSiblingIndex(transform->SiblingIndex());
  }
}

void UIStage::OnDestroy() {
  // The callback is built anew for the removal, so it must name the same object and method as the
  // one added in OnCreate.
  MessageCenter::Instance().RemoveListener(MessageName::ON_STAGE_NUMBER_CHANGE,
                                           Callback(this, &UIStage::OnStageChange));
  MessageCenter::Instance().RemoveListener(MessageName::ON_STATE_CHANGE_DESTORY_GAMEOBJECT,
                                           Callback(this, &UIStage::ReleaseBundleBoards));
  // The cards' callbacks go with them, as the window's own do.
  m_cards.clear();
}

}  // namespace lh

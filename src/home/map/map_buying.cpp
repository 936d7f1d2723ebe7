// What the selector's buttons do: accept a price, try styles on, buy, unlock a style with gems or ads, cancel.

#include "events/coin_tax/coin_tax_manager.h"
#include "events/festival/festival_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/ui/ui_window_manager.h"
#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home/map/map_overlay_parts.h"
#include "home/user_chapter_manager.h"
#include "home_ui/hud_manager.h"
#include "home_ui/ui_not_enough_coins.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/ui/text.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/windows/ui_game_tips.h"
#include "shop/ads/ads_adapter.h"
#include "shop/shop_window/ui_shop.h"

namespace lh {
namespace {

constexpr const char* kTag = "MapManager";
constexpr float kTipSeconds = 2;
constexpr const char* kAdsPlacement = "UnlockFurniture";

using BuildResult = UserChapterManager::BuildResult;

UserChapterManager& Progress() {
  return *UserChapterManager::Instance;
}

void SaveCurrentRoom() {
  const LocalUser& user = LocalUser::Current();
  Progress().SaveRoom(ChapterManager::GetRoomId(user.CurrentChapter, user.CurrentRoomOrder));
}

bool InFestivalChapter() {
  const Ref<FestivalManager> festival = FestivalManager::instance;
  return festival && festival->IsFestivalChapter(LocalUser::Current().CurrentChapter);
}

// Dereferences the manager unchecked, as FestivalCoins() does, so both are called only after
// InFestivalChapter() has returned true.
bool FestivalRunsHere() {
  const FestivalManager& festival = *FestivalManager::instance;
  return festival.IsActive() && festival.IsActivitingFestivalChapter(LocalUser::Current().CurrentChapter);
}

int FestivalCoins() {
  const FestivalManager& festival = *FestivalManager::instance;
  return festival.GetCoin(festival.GetFestivalStr());
}

// `price` is a by-value copy for the coin tax manager to adjust; the caller's number stays as it
// was.
int CoinPrice(int price) {
  CoinTaxManager::instance->FixFurnitueCoin(price);
  return price;
}

void OpenShop(const char* source) {
  GlobalVars::PurchaseSource = source;
  App::Instance->CurentState()->UI.Pop<UIShop>();
}

/// Whether the player can pay for the piece after spending `gems` on a style of it.
bool CanBuildAfterSpending(int price, int gems) {
  const LocalUser& user = LocalUser::Current();
  // With 50 gems, a style for 20 and a festival price of 100, 30 gems are left. 70 festival coins
  // then suffice outside the festival (70 + 30 >= 100), but not while it runs, when the gems count
  // as 0. For a coin room the gems left only have to be non-negative.
  const int gemsLeft = user.Money - gems;
  if (gemsLeft < 0) {
    return false;
  }
  if (!InFestivalChapter()) {
    return user.Coins >= CoinPrice(price);
  }
  // Outside its festival the rest of a festival price is paid in gems.
  return FestivalCoins() + (FestivalRunsHere() ? 0 : gemsLeft) >= price;
}

}  // namespace

// Also false when no piece is selected.
bool MapManager::IsCurFurBuilt() {
  return m_curFur && Progress().ActiviteFurniture(m_curFur->id);
}

// Needs a selected piece. Neither m_currentSelectObj nor m_ObjOrigin changes here, so
// CancleSelect() can still go back to the original style.
void MapManager::Preview(const FurnitureData::Item& style, bool withAgile, Action completion) {
  Progress().RefreshFurniture(*m_curFur, style.view, withAgile, withAgile, 0, std::move(completion));
}

// The price board.

void MapManager::OnBuyClick() {
  // Nothing is charged on this path: both branches just compare the balance with the price and
  // open the style board. The piece is paid for later, in UnlockCurFurniture().
  if (IsCurFurBuilt()) {
    return;
  }
  const int price = FurniturePrice(*m_curFur);
  if (InFestivalChapter()) {
    AcceptFestivalPrice(price);
  } else {
    AcceptCoinPrice(price);
  }
}

// While the festival runs, its coins alone must cover the price; afterwards gems may fill the gap.
// For a price of 100 with 60 coins and 40 gems, a running festival gives the tip and closes the
// selector, while a finished one accepts.
void MapManager::AcceptFestivalPrice(int price) {
  const int coins = FestivalCoins();
  if (FestivalRunsHere()) {
    if (coins < price) {
      HudManager::Show();
      ChangeMode(MapMode::Normal);
      UIWindowManager::Instance->Get<UIGameTips>()->ShowLocalizationTips("Tip_FestivalCoin_NotEnough", kTipSeconds,
                                                                         false);
      return;
    }
    AcceptPrice();
    return;
  }
  if (coins + LocalUser::Current().Money >= price) {
    AcceptPrice();
    return;
  }
  OpenShop("Festival");
  HudManager::HideTopLeft();
}

void MapManager::AcceptCoinPrice(int price) {
  const int coinPrice = CoinPrice(price);
  if (LocalUser::Current().Coins < coinPrice) {
    App::Instance->CurentState()->UI.Pop<UINotEnoughCoins>();
    map_parts::HideProgressWindow();
    HudManager::HideTopLeft();
    return;
  }
  m_furPart->SetActive(true);
  Preview(*m_ObjOrigin, true);
  ChangeSelectorMode(MapSelectorMode::SelectObj);
  // Notes that the decor event has been sent with its price, so that OkOnStyleBoard() does not
  // send another with 0 when a locked style is confirmed. OnCloseClick() clears it.
  m_isUseCoinUnlock = true;
  ZuvazOzezadezAnalytics::Track_decor_room(coinPrice);
}

void MapManager::AcceptPrice() {
  m_furPart->SetActive(true);
  ChangeSelectorMode(MapSelectorMode::SelectObj);
  Preview(*m_ObjOrigin, true);
}

// The style board.

void MapManager::OnStyleClick(int index) {
  // The number of style buttons is fixed at three, but a piece may have fewer styles: with two,
  // the third button passes index 2 and is ignored.
  if (!m_curFur || index >= static_cast<int>(m_curFur->iconDatas.size())) {
    return;
  }
  m_currentSelectObj = m_curFur->iconDatas[static_cast<size_t>(index)];
  Preview(*m_currentSelectObj, false);
  // Every button in use is refreshed, not just the tapped one, because the style chosen before has
  // to change its frame too.
  const size_t count = std::min(m_curFur->iconDatas.size(), static_cast<size_t>(kStyleButtons));
  for (size_t i = 0; i < count; ++i) {
    SetStyleFrame(static_cast<int>(i));
  }
}

void MapManager::OnOkClick() {
  if (!m_curFur || !m_currentSelectObj) {
    return;
  }
  if (m_curSelectorMode == MapSelectorMode::SelectObj) {
    OkOnStyleBoard();
  } else if (m_curSelectorMode == MapSelectorMode::UnlockObj) {
    OkOnLockBoard();
  }
}

// Takes the first case that fits: a style not yet unlocked leads to the lock board, an unbuilt
// piece is bought in the chosen style, an unchanged style merely closes the selector, and a
// different one restyles the built piece.
void MapManager::OkOnStyleBoard() {
  if (StyleState(*m_currentSelectObj) != BuildResult::Success) {
    ChangeSelectorMode(MapSelectorMode::UnlockObj);
    if (!m_isUseCoinUnlock) {
      ZuvazOzezadezAnalytics::Track_decor_room(0);
    }
    return;
  }
  if (!IsCurFurBuilt()) {
    if (UnlockCurFurniture()) {
      SaveCurrentRoom();
    }
    return;
  }
  if (m_currentSelectObj->id == m_ObjOrigin->id) {
    OnAnimPlayEnd(false);
    return;
  }
  PlayChosenStyle();
  KeepChosenStyle();
  if (!GlobalVars::LongerBuildTime()) {
    OnAnimPlayEnd(false);
  }
}

/// Shows the chosen style of a built piece with its build animation. With the longer build the selector closes once it
/// has played; otherwise the caller closes it.
void MapManager::PlayChosenStyle() {
  if (GlobalVars::LongerBuildTime()) {
    // Must come before Preview(): if the completion ran at once, raising the animation flag after
    // it would leave the overlay refusing taps.
    OnStartAnim();
    Preview(*m_currentSelectObj, true, [] { OnAnimPlayEnd(false); });
  } else {
    Preview(*m_currentSelectObj, true);
  }
}

// Moving m_ObjOrigin along makes the new style the one that CancleSelect() falls back to, so a
// later cancel does not undo it.
void MapManager::KeepChosenStyle() {
  Progress().ChangeCurSelectObj(m_curFur->id, m_currentSelectObj->id);
  m_ObjOrigin = m_currentSelectObj;
}

// The lock board.

void MapManager::OkOnLockBoard() {
  const std::shared_ptr<FurnitureInfo::Item> record =
      Progress().GetUserFurnitureInfoItem(*m_curFur, m_currentSelectObj->id);
  const BuildResult state = Progress().CheckObjUnlock(record);
  // The state is read afresh on each tap. Any other state, or an ad style while there is no ads
  // adapter, leaves the board as it is.
  if (state == BuildResult::Fail_Money) {
    PayStyleWithGems(record->money);
  } else if (state == BuildResult::Fail_Ads && GlobalVars::Ads) {
    const std::shared_ptr<FurnitureData> furniture = m_curFur;
    const FurnitureData::Item style = *m_currentSelectObj;
    // The ad may end after the player has moved on: it unlocks what it was started for.
    GlobalVars::Ads->ShowAds(kAdsPlacement, [furniture, style] { OnAdWatched(furniture, style); });
  }
}

void MapManager::PayStyleWithGems(int gems) {
  const bool built = IsCurFurBuilt();
  // A new piece is paid together with its style: nothing is spent unless both can be.
  if (!built && !CanBuildAfterSpending(FurniturePrice(*m_curFur), gems)) {
    CancleSelect();
    OpenShop("BuildObj");
    return;
  }
  LocalUser& user = LocalUser::Current();
  // For a built piece this is the first check of the balance, as the test above covers new pieces
  // only.
  if (!user.UseMoney(gems, InFestivalChapter() ? "Festival_Cost" : "BuildObj")) {
    CancleSelect();
    OpenShop("BuildObj");
    return;
  }
  user.RefreshUseMoney(0);
  // Worked out before the calls below, since UnlockCurFurniture() and KeepChosenStyle() both set
  // m_ObjOrigin to the chosen style, after which the two ids would always match.
  const bool restyled = built && m_currentSelectObj->id != m_ObjOrigin->id;
  if (!built && !UnlockCurFurniture()) {
    return;
  }
  if (restyled) {
    KeepChosenStyle();
    PlayChosenStyle();
  }
  // Recorded before the save, so that the saved room already has the style unlocked.
  Progress().UnlockUserObj(*m_curFur, m_currentSelectObj->id);
  SaveCurrentRoom();
  // A new piece gets its closing call in UnlockCurFurniture() and a longer restyle in its
  // animation callback; the short restyle is closed here, after the save.
  if (restyled && !GlobalVars::LongerBuildTime()) {
    OnAnimPlayEnd(false);
  }
}

void MapManager::OnAdWatched(std::shared_ptr<FurnitureData> furniture, FurnitureData::Item style) {
  const std::shared_ptr<FurnitureInfo::Item> record = Progress().GetUserFurnitureInfoItem(*furniture, style.id);
  if (!record) {
    return;
  }
  const std::string key = AdsCountKey(furniture->id, style.id);
  const int watched = DB::GetInt(key);
  // With three ads required and a counter at 0, the first two views store 1 and 2 and refresh the
  // board's text. The third finds 2 + 1 = 3, which is no longer below 3, and goes on to unlock.
  if (watched + 1 < record->ads) {
    DB::SetInt(key, watched + 1);
    m_unlockObjText->SetText(GetLockBoardTextStr());
    return;
  }
  // The calls below work on the shared selection, so it is pointed back at the piece and style of
  // the ad. `furniture` is empty after the move; use m_curFur from here on.
  m_curFur = std::move(furniture);
  m_currentSelectObj = style;
  if (!IsCurFurBuilt()) {
    if (!UnlockCurFurniture()) {
      return;
    }
  } else if (!m_ObjOrigin || m_ObjOrigin->id != style.id) {
    Preview(style, true);
    KeepChosenStyle();
  }
  Progress().UnlockUserObj(*m_curFur, style.id);
  DB::DeleteKey(key);
  SaveCurrentRoom();
}

// Leaving.

void MapManager::OnCloseClick() {
  m_isUseCoinUnlock = false;
  if (m_curSelectorMode == MapSelectorMode::SelectObj) {
    LeaveSelector();
  } else if (m_curSelectorMode == MapSelectorMode::UnlockObj) {
    ChangeSelectorMode(MapSelectorMode::SelectObj);
    // Follows the mode change because opening the style board may put another style into
    // m_currentSelectObj.
    Preview(*m_currentSelectObj, false);
  }
}

// Goes back one step from the lock board and leaves the selector from any other board, the price
// board included.
void MapManager::OnUnderClick() {
  if (m_curSelectorMode == MapSelectorMode::UnlockObj) {
    // As the close button: back to the style board, with the style that it falls back to shown.
    ChangeSelectorMode(MapSelectorMode::SelectObj);
    Preview(*m_currentSelectObj, false);
    return;
  }
  LeaveSelector();
}

// The cancel must come first: it reads m_lastMode to decide whether the HUD returns, and
// ReturnToLastMode() overwrites that with FurnitureSelector. Swapped, the HUD would also appear on
// the way back to the preview.
void MapManager::LeaveSelector() {
  CancleSelect();
  ReturnToLastMode();
}

void MapManager::CancleSelect() {
  if (!m_curFur || !m_currentSelectObj) {
    return;
  }
  // Without a known original the current style counts as one, so there is nothing to revert below.
  if (!m_ObjOrigin) {
    m_ObjOrigin = m_currentSelectObj;
  }
  if (m_lastMode != MapMode::Preview) {
    HudManager::Show();
  }
  // An unbuilt piece stands in the room only as a try-on, so it is removed rather than restyled.
  if (!IsCurFurBuilt()) {
    Progress().DestroyFurniture(*m_curFur, m_currentSelectObj->view);
    return;
  }
  if (m_currentSelectObj->id != m_ObjOrigin->id) {
    Preview(*m_ObjOrigin, false);
    m_currentSelectObj = m_ObjOrigin;
  }
}

bool MapManager::UnlockCurFurniture() {
  if (!Progress().UnlockFurniture(m_curFur->id, m_currentSelectObj->id)) {
    GameDebug::LogError(kTag, "the piece could not be paid for: " + m_curFur->nickName);
    return false;
  }
  RefreshCanBuildList();
  if (GlobalVars::LongerBuildTime()) {
    OnStartAnim();
    Preview(*m_currentSelectObj, true, [] { OnAnimPlayEnd(true); });
  } else {
    Preview(*m_currentSelectObj, true);
    OnAnimPlayEnd(true);
  }
  m_ObjOrigin = m_currentSelectObj;
  const LocalUser& user = LocalUser::Current();
  // Logged after the payment, so the coins and gems are the balances left over.
  FireBaseDimension::LogEvent("FurnitureBuild", {{"Chapter", int64_t{user.CurrentChapter}},
                                                 {"Room", int64_t{user.CurrentRoomOrder}},
                                                 {"Coins", int64_t{user.Coins}},
                                                 {"Money", int64_t{user.Money}},
                                                 {"fid", int64_t{m_curFur->id}},
                                                 {"fstyle", int64_t{m_currentSelectObj->id}}});
  return true;
}

// A tap on a built piece in the room.

void MapManager::ProcessChapterEvent(const std::shared_ptr<FurnitureData>& furniture) {
  if (!furniture || !AcceptsClick()) {
    return;
  }
  // Room taps share the time stamp with the overlay's buttons, so a button pressed right after one
  // is ignored as well.
  m_clickTime = Time::Now();
  m_curFur = furniture;
  const std::shared_ptr<FurnitureInfo> record =
      Progress().currentUserRoom ? Progress().currentUserRoom->Get(furniture->id) : nullptr;
  // Both the selection and the original start as the style in use; leaving without a change then
  // reverts nothing.
  for (const FurnitureData::Item& style : furniture->iconDatas) {
    if (record && style.id == record->currentObjId) {
      m_currentSelectObj = style;
      m_ObjOrigin = style;
    }
  }
  ChangeMode(MapMode::FurnitureSelector);
  // ChangeMode() does not pick a board for the selector, so it is chosen here.
  ChangeSelectorMode(MapSelectorMode::SelectObj);
}

}  // namespace lh

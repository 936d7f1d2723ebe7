// The one offer board that the out-of-moves window carries beside its moves: the beginner gift, the battle pass, the
// subscription or the piggy bank.

#include "elements/views/state_pool.h"
#include "events/battle_pass/battle_pass_manager.h"
#include "events/battle_pass/ui_battle_pass_ticket.h"
#include "events/piggy_bank/piggy_bank_manager.h"
#include "events/piggy_bank/ui_piggy_bank.h"
#include "events/piggy_bank/ui_piggy_buy.h"
#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level_ui/ui_add_step.h"
#include "platform/anim/clip_player.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/order_outcome.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_setting.h"
#include "shop/subscription/subscribe_manager.h"
#include "shop/subscription/ui_subscription.h"

namespace lh {
namespace {

using Cache = GameObjectPool::CacheLevel;
using SubInfoType = UIAddStep::SubInfoType;

// Holds a SubInfoType as a plain integer: BattlePass is 2 and PiggyBank is 4. The numbers outlive
// the session in the store, so a new enum value placed ahead of these two would change what an old
// entry means.
constexpr const char* kLastShowTypeKey = "AddStepLastShowType";
constexpr int kBeginnerGiftItem = 14;
// Moves added on top of whatever the order itself gives; the number comes from here, not from the
// catalogue.
constexpr int kBeginnerGiftSteps = 5;
constexpr Vec3 kGiftAt{679, 618, 0};
constexpr Vec3 kBoardAt{710, -300, 0};

// The strong case for the piggy: a full bank while the player is still on the first piggy, level
// 0. Later levels can reach the board through the last fallback in ChooseOfferBoard.
bool PiggyWanted() {
  const PiggyBankManager* piggy = PiggyBankManager::instance.Get();
  return piggy && piggy->IsActive() && piggy->Full() && LocalUser::Current().PiggyLevel == 0;
}

/// The last piggy is sold by the bank itself; the others through their offer. Either closes back to this window.
void OpenPiggyOffer() {
  // PiggyLevel counts from 0, so the last piggy has the level kPiggies - 1.
  constexpr int kLastPiggy = PiggyBankManager::kPiggies - 1;
  StateUI& ui = App::Instance->CurentState()->UI;
  if (LocalUser::Current().PiggyLevel == kLastPiggy) {
    ui.Pop<UIPiggyBank>();
  } else {
    ui.Pop<UIPiggyBuy>();
  }
}

// A missing manager counts as no offer, just as an inactive pass or one already paid for does.
bool PassWanted() {
  const BattlePassManager* pass = BattlePassManager::instance.Get();
  return pass && pass->IsActive() && !pass->IsPaidUser();
}

/// Both would be shown: the one stored by the last show or give-up, else one at random, stored so that the next
/// out-of-moves of this attempt repeats it.
SubInfoType PiggyOrPass() {
  // The stored value names the board to leave out, so the answer is the other one: a stored 2
  // (BattlePass) gives PiggyBank. Any other number falls through to the random pick.
  const int stored = DB::GetInt(kLastShowTypeKey);
  if (stored == static_cast<int>(SubInfoType::BattlePass)) {
    return SubInfoType::PiggyBank;
  }
  if (stored == static_cast<int>(SubInfoType::PiggyBank)) {
    return SubInfoType::BattlePass;
  }
  const SubInfoType picked = Random::Range(0, 2) == 1 ? SubInfoType::PiggyBank : SubInfoType::BattlePass;
  // The opposite of the pick is stored because a read returns the opposite of what it finds. If
  // PiggyBank is picked, 2 (BattlePass) goes into the store, and the next call reads 2 and gives
  // PiggyBank again. Storing the pick itself would make the boards alternate.
  DB::SetInt(kLastShowTypeKey,
             static_cast<int>(picked == SubInfoType::PiggyBank ? SubInfoType::BattlePass : SubInfoType::PiggyBank));
  return picked;
}

void ShowBoard(const Ref<Node>& board, bool shown) {
  AppExtensions::SetActive(board, shown);
}

// Does nothing for a board that was not made, has no clip player or is inactive. Callers rely on
// this: HideSubBoards addresses the four boards without asking which one is showing.
void PlayBoardAnimation(const Ref<Node>& board, const char* clip) {
  const Ref<ClipPlayer> clips = board ? board->Get<ClipPlayer>() : Ref<ClipPlayer>();
  if (clips && board->IsActive()) {
    clips->Play(clip);
  }
}

// Completes the gift purchase. It is a free function that captures no window, so it reaches the
// level and the reward window through their global instances. An order that is not complete leaves
// without changing anything.
void OnGiftOrder(const PurchaseOrder& order) {
  if (!IsOrderComplete(order)) {
    return;
  }
  // The goods are accepted before any window closes or opens, so they do not depend on the reward
  // window being available.
  for (const CommonReward& give : order.gives) {
    give.Accept(order.purchaseSource);
  }
  if (GlobalVars::Ads && !GlobalVars::Ads->HasBuyRemoveAds()) {
    GlobalVars::Ads->SetHasBuyRemoveAds(true);
  }
  DB::SetInt("BeginnerGift", 1);
  LevelWindows::ClosePop();
  // Runs later, possibly after the reward window, so the level is looked up when the moves are due
  // and not when the order arrives. With no level left the moves are dropped.
  const Action addMoves = [] {
    if (GameLogic::Instance) {
      GameLogic::Instance->AddStepExtras({.price = 0, .step = kBeginnerGiftSteps}, true);
    }
  };
  // The moves wait until the rewards have been shown; without a reward manager there is nothing to
  // wait for and they are added at once.
  if (GameRewardManager* rewards = GameRewardManager::Instance.Get()) {
    rewards->OnAllComplete(addMoves).Show(WindowMode::Normal);
  } else {
    addMoves();
  }
  GlobalVars::DetectAddStepGift();
}

}  // namespace

// The order of the checks is the priority: gift, subscription, then piggy bank or battle pass.
// With a full first piggy and an unpaid pass, an active subscription module still wins for a
// player who has not subscribed.
UIAddStep::SubInfoType UIAddStep::ChooseOfferBoard() {
  if (GlobalVars::CanBuyAddStepGift()) {
    return SubInfoType::BeginnerGift;
  }
  if (ModuleSwitch::Instance().Get("Subscription").IsActive() && !SubscribeManager::IsPlayerSubscribed()) {
    return SubInfoType::Subscribe;
  }
  const bool piggy = PiggyWanted();
  const bool pass = PassWanted();
  if (piggy && pass) {
    return PiggyOrPass();
  }
  if (piggy || pass) {
    return piggy ? SubInfoType::PiggyBank : SubInfoType::BattlePass;
  }
  // Neither was wanted strongly, but a bank that can be bought from still fills the place, for
  // example one whose piggy level is already above 0.
  const PiggyBankManager* bank = PiggyBankManager::instance.Get();
  return bank && bank->IsActive() && bank->CanBuy() ? SubInfoType::PiggyBank : SubInfoType::None;
}

// Must run before InitSubBoards and RefreshSubBoardsView. Both work from m_curType, so the board
// that is made and the board that is shown come from a single decision.
void UIAddStep::RefreshType() {
  m_curType = ChooseOfferBoard();
}

// Returns an empty reference when there is no state pool or the prefab could not be made, and
// callers then skip binding its buttons. With keep the board is requested as NoRelease, otherwise
// as NoCache.
Ref<Node> UIAddStep::MakeOfferBoard(const char* name, bool keep, Vec3 at) {
  StateObjectPool* pool = CurrentStatePool();
  const Ref<Node> board = pool ? pool->CreatePrefab(name, keep ? Cache::NoRelease : Cache::NoCache) : Ref<Node>();
  if (board) {
    board->SetParent(transform, Keep::Local);
    board->SetLocalPosition(at);
    board->SetLocalScale({1, 1, 1});
  }
  return board;
}

// Makes the board of the current type if the window does not hold it yet. Clicks are bound in the
// same step as the creation, so a board reused by a later show does not get a second handler. A
// failed creation leaves the member empty and the next call tries again.
void UIAddStep::InitSubBoards() {
  if (m_curType == SubInfoType::BeginnerGift) {
    if (!m_beginnerGiftBoard && (m_beginnerGiftBoard = MakeOfferBoard("BeginnerGiftPrefab", false, kGiftAt))) {
      AddClickEvent("BG_Cost", [this] { BuyBeginnerGift(); });
    }
    // Leaves before the streak boards are created; with the gift, RefreshSubBoardsView calls
    // HideCorners instead of Show.
    return;
  }
  m_streaks.Create();
  if (m_curType == SubInfoType::BattlePass && !m_battlepassBoard &&
      (m_battlepassBoard = MakeOfferBoard("BattlePassBoard", true, kBoardAt))) {
    // The button is looked up inside its own board, because three of the boards name theirs "Btn".
    AddClickEvent(GetChildComponent<Button>("Btn", m_battlepassBoard),
                  [] { App::Instance->CurentState()->UI.Pop<UIBattlePassTicket>(); });
  }
  if (m_curType == SubInfoType::Subscribe && !m_subscribeBoard &&
      (m_subscribeBoard = MakeOfferBoard("SubscribeBoard", true, kBoardAt))) {
    // The reward group is decided once, when the board is made, while the button text is chosen
    // again at each refresh.
    const bool groupB = GlobalVars::SubscribeRewardBUser();
    AppExtensions::SetActive(Find("GroupA", m_subscribeBoard), !groupB);
    AppExtensions::SetActive(Find("GroupB", m_subscribeBoard), groupB);
    AddClickEvent(GetChildComponent<Button>("Btn", m_subscribeBoard),
                  [] { App::Instance->CurentState()->UI.Pop<UISubscription>(); });
  }
  if (m_curType == SubInfoType::PiggyBank && !m_piggyBankBoard &&
      (m_piggyBankBoard = MakeOfferBoard("PiggyBankBoard", true, kBoardAt))) {
    AddClickEvent(GetChildComponent<Button>("Btn", m_piggyBankBoard), OpenPiggyOffer);
  }
}

void UIAddStep::RefreshSubBoardsView() {
  const bool gift = m_curType == SubInfoType::BeginnerGift;
  if (gift) {
    m_streaks.HideCorners();
  } else {
    m_streaks.Show();
  }
  // The boards are switched before the animations below, since PlayBoardAnimation skips an
  // inactive board. Boards left from an earlier show with another type are turned off here.
  ShowBoard(m_beginnerGiftBoard, gift);
  ShowBoard(m_battlepassBoard, m_curType == SubInfoType::BattlePass);
  ShowBoard(m_subscribeBoard, m_curType == SubInfoType::Subscribe);
  ShowBoard(m_piggyBankBoard, m_curType == SubInfoType::PiggyBank);
  switch (m_curType) {
    case SubInfoType::BeginnerGift:
      // The idle clip follows once the entrance has finished; if the board was deactivated
      // meanwhile, PlayBoardAnimation ignores the call.
      AgileManager::Mode2("BeginnerGift_Show", m_beginnerGiftBoard)
          .OnAllComplete({this, [this] { PlayBoardAnimation(m_beginnerGiftBoard, "UIAddStep_Idle"); }})
          .Play();
      break;
    case SubInfoType::Subscribe: {
      const bool textB = CloudFlag::Instance().GetIntFlag("AddStepSubscribeTextABTest", 0) != 0;
      AppExtensions::SetActive(Find("BtnText1", m_subscribeBoard), !textB);
      AppExtensions::SetActive(Find("BtnText2", m_subscribeBoard), textB);
      PlayBoardAnimation(m_subscribeBoard, "UIAddStep_BoardShow");
      break;
    }
    case SubInfoType::BattlePass:
      PlayBoardAnimation(m_battlepassBoard, "UIAddStep_BoardShow");
      break;
    case SubInfoType::PiggyBank: {
      const int diamonds = PiggyBankManager::instance ? PiggyBankManager::instance->CurDiamondCount() : 0;
      const Ref<Text> count = GetChildComponent<Text>("DiamondCount", m_piggyBankBoard);
      if (count) {
        count->SetText("x" + ToText(diamonds));
      }
      // Sprite names count from 1 and levels from 0, so level 0 shows "a_bank_piggy_big1".
      AppExtensions::SetSprite(GetChildComponent<Image>("PiggyImg", m_piggyBankBoard),
                               "a_bank_piggy_big" + ToText(LocalUser::Current().PiggyLevel + 1));
      PlayBoardAnimation(m_piggyBankBoard, "UIAddStep_BoardShow");
      break;
    }
    case SubInfoType::None:
      break;
  }
}

// Starts the closing clips and leaves the boards active; the next RefreshSubBoardsView sets which
// of them stay on.
void UIAddStep::HideSubBoards() {
  PlayBoardAnimation(m_beginnerGiftBoard, "UIAddStep_Hide");
  for (const Ref<Node>& board : {m_subscribeBoard, m_battlepassBoard, m_piggyBankBoard}) {
    PlayBoardAnimation(board, "UIAddStep_BoardHide");
  }
}

void UIAddStep::BuyBeginnerGift() {
  const std::vector<PurchaseSetting::ShopItem>& items =
      LumenhallSettingData::Current().Record(purchaseSetting).ShopItems;
  const auto gift = std::ranges::find_if(
      items, [](const PurchaseSetting::ShopItem& item) { return item.shopItemId == kBeginnerGiftItem; });
  if (gift == items.end()) {
    // Without its shop item the gift cannot be bought; say so rather than leave the button dead.
    LogError("the catalogue has no shop item " + ToText(kBeginnerGiftItem) + " for the beginner gift");
    ShowPurchaseError();
    return;
  }
  // Set before the purchase starts, so that the source is in place for whatever reads it while the
  // order runs.
  GlobalVars::PurchaseSource = "BeginnerGift";
  PurchaseManager::BuyItem(gift->shopItemId).OnComplete(OnGiftOrder).Start();
}

}  // namespace lh

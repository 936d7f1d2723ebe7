// The panel's currency counters, the overlay that level windows make of them, and where flying rewards land.

#include <algorithm>
#include <any>
#include <string>

#include "events/champion_league/champion_league_manager.h"
#include "events/festival/festival_manager.h"
#include "events/infinite_item/infinite_item_manager.h"
#include "framework/app/app.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/home_toast.h"
#include "home_ui/hud_manager.h"
#include "home_ui/ui_get_more_heart.h"
#include "home_ui/ui_not_enough_coins.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/game_audio_manager.h"
#include "shell/data/game_extensions.h"
#include "shell/data/global_vars.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shell/states/map_state_selector.h"
#include "shell/time/timer.h"
#include "shop/shop_window/ui_shop.h"

namespace lh {
namespace {

// The sounds of a gain grow with it, up to a limit.
constexpr int kDiamondsPerChime = 5;
// Reached at 50 diamonds, as 50 / 5 = 10; a larger gain sounds the same.
constexpr int kMostDiamondChimes = 10;
constexpr float kDiamondChimeGap = 0.03f;
constexpr int kCoinsPerChime = 10;
// From here on the run stays at kMostCoinChimes. The step is smooth, as 209 coins already give 209
// / 10 = 20.
constexpr int kCoinsOfTheLongestRun = 210;
constexpr int kMostCoinChimes = 20;
constexpr float kCoinChimeGap = 0.03f;
// Festival coins ring more slowly: a full run of 20 has its chimes 0.1 s apart instead of 0.03 s.
constexpr float kFestivalCoinChimeGap = 0.1f;

// The counters' parts, filled by FindCounters. RecordFlyTargets reads the places of some of them,
// and the overlay moves and hides the four buttons.
struct Counters {
  Ref<Button> heart;
  Ref<Text> heartCount;
  Ref<Text> heartTime;
  Ref<Text> heartFull;
  Ref<Node> infiniteHeart;
  Ref<Node> heartIcon;
  Ref<Node> addHeart;
  Ref<Button> money;
  Ref<Node> moneyIcon;
  Ref<Text> moneyCount;
  Ref<Node> addMoney;
  Ref<Node> coinIcon;
  Ref<Button> coin;
  Ref<Text> coinCount;
  Ref<Button> festivalCoin;
  Ref<Node> festivalCoinIcon;
  Ref<Text> festivalCoinCount;
};

// Made at the first call and kept for the program's life, as HudManager's methods have no object
// to hold it.
Counters& Panel() {
  static Counters counters;
  return counters;
}

// The sender must put the change first and as an int: an empty list or another type, even a long,
// makes this throw.
int AmountOf(const MessageCenter::Values& values) {
  return std::any_cast<int>(values.at(0));
}

void OpenHearts() {
  App::Instance->CurentState()->UI.Pop<UIGetMoreHeart>();
}

/// On the map the shop is the pop-up; elsewhere it opens over the current one.
void OpenShop() {
  // The festival is judged by the player's current chapter; with no festival manager the purchase
  // counts as the panel's.
  const bool festival =
      FestivalManager::instance && FestivalManager::instance->IsFestivalChapter(LocalUser::Current().CurrentChapter);
  // Set before the shop opens, so that it is in place for whatever is bought there.
  GlobalVars::PurchaseSource = festival ? "Festival" : "HUD";
  StateUI& windows = App::Instance->CurentState()->UI;
  if (MapStateSelector::IsMapState(App::Instance->CurentState())) {
    windows.Pop<UIShop>();
  } else {
    windows.PopSub<UIShop>();
  }
}

void OpenNotEnoughCoins() {
  App::Instance->CurentState()->UI.Pop<UINotEnoughCoins>();
}

void DoNothing() {}

// Whole tens count: 85 coins give 8 chimes, 250 give the limit of 20.
int CoinChimes(int amount) {
  return amount < kCoinsOfTheLongestRun ? amount / kCoinsPerChime : kMostCoinChimes;
}

// Zero and negative amounts are silent, so gains and spends can both come through here.
void PlayCoinChimes(int amount, float gap) {
  if (amount > 0) {
    GameAudioManager::PlayMultipleSound("sound_coin", CoinChimes(amount), gap, 0);
  }
}

// Runs the label's number to the new value over kCountSeconds instead of setting it at once.
void CountTo(const Ref<Text>& label, int value) {
  if (label) {
    GameExtensions::DONumber(label, static_cast<float>(value), HudManager::kCountSeconds);
  }
}

/// Changes the active state only when it differs.
void Switch(const Ref<Node>& node, bool active) {
  if (node && node->IsActiveSelf() != active) {
    node->SetActive(active);
  }
}

// Passes a missing component on as a null node, which Switch then ignores.
Ref<Node> NodeOf(const Ref<Component>& component) {
  return component ? component->GetNode() : nullptr;
}

// Slots are the places that RecordFlyTargets stored: 0 the hearts', 1 the money's, 2 the coins'.
// They must be recorded before a counter is moved, or it goes to a place never measured.
void PutInSlot(const Ref<Component>& button, int slot) {
  if (button) {
    button->GetNode()->Get<Box>()->SetAnchoredPosition(HudManager::userInfoPos.at(static_cast<size_t>(slot)));
  }
}

void Place(const Ref<Component>& button, int slot, bool shown) {
  PutInSlot(button, slot);
  AppExtensions::SetActive(button, shown);
}

bool FestivalRuns() {
  return FestivalManager::instance && FestivalManager::instance->IsActive();
}

}  // namespace

// Needs m_hud, in which the parts are searched for by name. It only collects and connects; the
// places are measured later, by RecordFlyTargets.
void HudManager::FindCounters() {
  Counters& panel = Panel();
  const auto text = [](std::string_view name) { return AppExtensions::FindComponent<Text>(m_hud, name); };
  panel.heart = AppExtensions::FindComponent<Button>(m_hud, "ButtonHeart");
  AddClickEvent(panel.heart, OpenHearts);
  panel.heartCount = text("TextHeartCount");
  panel.addHeart = Find("ImageAddHeart");
  // The count's text and the plus sign must be found before this line, which writes the first and
  // switches the second. From then on the listener keeps them current.
  RefreshHeartCount();
  MessageCenter::Instance().AddListener(MessageName::ON_HEART_CHANGE, Action(&HudManager::RefreshHeartCount));
  panel.heartTime = text("TextHeartTime");
  panel.heartFull = text("TextHeartFull");
  panel.infiniteHeart = Find("InfiniteImg");
  panel.heartIcon = Find("ImageHeartIcon");
  panel.money = AppExtensions::FindComponent<Button>(m_hud, "ButtonMoney");
  AddClickEvent(panel.money, OpenShop);
  panel.moneyIcon = Find("ImageMoneyIcon");
  panel.moneyCount = text("TextMoneyCount");
  panel.addMoney = Find("ImageAddMoney");
  panel.coinIcon = Find("ImageCoinIcon");
  panel.coin = AppExtensions::FindComponent<Button>(m_hud, "ButtonCoin");
  AddClickEvent(panel.coin, OpenNotEnoughCoins);
  panel.coinCount = text("TextCoinCount");
  panel.festivalCoin = AppExtensions::FindComponent<Button>(m_hud, "ButtonFestivalCoin");
  // Off until an overlay with coins calls for it while a festival runs.
  AppExtensions::SetActive(panel.festivalCoin, false);
  AddClickEvent(panel.festivalCoin, DoNothing);
  panel.festivalCoinIcon = Find("ImageFestivalCoinIcon");
  panel.festivalCoinCount = text("TextFestivalCoinCount");
  ListenToBalances();
}

// Money and coins use one handler each for gains and spends: the amount only chooses the sound,
// and the number shown is the balance itself.
void HudManager::ListenToBalances() {
  MessageCenter& messages = MessageCenter::Instance();
  messages.AddListener(MessageName::ON_MONEY_ADD, MessageCenter::Message(&HudManager::OnMoneyChange));
  messages.AddListener(MessageName::ON_MONEY_USE, MessageCenter::Message(&HudManager::OnMoneyChange));
  messages.AddListener(MessageName::ON_FESTIVALCOIN_ADD, MessageCenter::Message(&HudManager::OnAddFestivalCoin));
  messages.AddListener(MessageName::ON_FESTIVALCOIN_USE, MessageCenter::Message(&HudManager::OnUseFestivalCoin));
  messages.AddListener(MessageName::ON_COIN_ADD, MessageCenter::Message(&HudManager::OnCoinChange));
  messages.AddListener(MessageName::ON_COIN_USE, MessageCenter::Message(&HudManager::OnCoinChange));
}

// Takes the places once, while the layout still has them untouched. Run after an overlay has moved
// the counters, it would store the overlay's places as the slots.
void HudManager::RecordFlyTargets() {
  Counters& panel = Panel();
  // A button the layout lacks gives a zero place instead of stopping the rest.
  const auto slotOf = [](const Ref<Button>& button) {
    return button ? button->GetNode()->Get<Box>()->AnchoredPosition() : Vec2(0);
  };
  const auto worldOf = [](const Ref<Node>& node) { return node ? node->WorldPosition() : DVec3(0); };
  // The order is the slot number that PutInSlot uses, and the icons below follow the same one.
  userInfoPos = {slotOf(panel.heart), slotOf(panel.money), slotOf(panel.coin)};
  userInfoIconPos = {worldOf(panel.heartIcon), worldOf(panel.moneyIcon), worldOf(panel.coinIcon)};
  startBtnPos = worldOf(Find("ButtonStart"));
  iconCoins = AppExtensions::FindComponent<Image>(m_hud, "ImageCoinIcon");
  iconFestivalCoins = AppExtensions::FindComponent<Image>(m_hud, "ImageFestivalCoinIcon");
  iconHeart = AppExtensions::FindComponent<Image>(m_hud, "ImageHeartIcon");
  iconMoney = AppExtensions::FindComponent<Image>(m_hud, "ImageMoneyIcon");
  iconStart = AppExtensions::FindComponent<Image>(m_hud, "ButtonStart");
  penObj = Find("PenObj");
  AppExtensions::SetActive(penObj, false);
}

// Reads where the icon is now, also during a slide or in an overlay's slot, whereas
// userInfoIconPos keeps the place from the start. This and the three below need FindCounters to
// have run.
DVec3 HudManager::coinPos() {
  return Panel().coinIcon->WorldPosition();
}

DVec3 HudManager::festivalCoinPos() {
  return Panel().festivalCoinIcon->WorldPosition();
}

DVec3 HudManager::moneyPos() {
  return Panel().moneyIcon->WorldPosition();
}

DVec3 HudManager::heartPos() {
  return Panel().heartIcon->WorldPosition();
}

// The lives.

void HudManager::RefreshHeartCount() {
  Counters& panel = Panel();
  if (panel.heartCount) {
    panel.heartCount->SetText(std::to_string(HeartManager::GetHeartCount()));
  }
  // With unlimited hearts there is nothing to add, so the plus sign goes even when the count is
  // below the maximum.
  const bool unlimited = InfiniteItemManager::HasInfiniteItem(GameItem::Item_InfiniteHeart);
  AppExtensions::SetActive(panel.addHeart, HeartManager::GetHeartCount() != HeartManager::MaxHeartCount && !unlimited);
}

// Chooses one of three looks: unlimited shows its picture and the time left; full shows the count
// and the word for full; otherwise the count stands with the time string. Each branch sets both
// texts' states, so that nothing remains from the look before.
void HudManager::RefreshHeartTime() {
  Counters& panel = Panel();
  const Ref<Node> time = NodeOf(panel.heartTime);
  const Ref<Node> full = NodeOf(panel.heartFull);
  // Tested first, as the unlimited time outranks the count, full or not.
  if (InfiniteItemManager::HasInfiniteItem(GameItem::Item_InfiniteHeart)) {
    panel.heartTime->SetText(InfiniteItemManager::GetInfiniteItemTimeString(GameItem::Item_InfiniteHeart));
    Switch(panel.infiniteHeart, true);
    Switch(NodeOf(panel.heartCount), false);
    Switch(time, true);
    Switch(full, false);
    return;
  }
  Switch(panel.infiniteHeart, false);
  Switch(NodeOf(panel.heartCount), true);
  if (HeartManager::IsFullHeart()) {
    const std::string max = LocalizationManager::GetLocalizationStr("Hud_Max");
    // Compared first so that the text is written only when it differs, for instance after a change
    // of language.
    if (panel.heartFull->GetText() != max) {
      panel.heartFull->SetText(max);
    }
    Switch(time, false);
    Switch(full, true);
  } else {
    panel.heartTime->SetText(HeartManager::GetHeartTimeStr());
    Switch(time, true);
    Switch(full, false);
  }
}

// The balances.

void HudManager::OnMoneyChange(const MessageCenter::Values& values) {
  const int amount = AmountOf(values);
  if (amount >= kDiamondsPerChime) {
    // 23 diamonds give 23 / 5 = 4 chimes; 60 would give 12 and are held to 10.
    const int chimes = std::min(amount / kDiamondsPerChime, kMostDiamondChimes);
    GameAudioManager::PlaySound("sound_diamond");
    // Starts at 1, as the first chime has just been played: of 4 chimes, the other three follow
    // after 0.03, 0.06 and 0.09 s.
    for (int i = 1; i < chimes; ++i) {
      Timer::AddDelayFunc(static_cast<float>(i) * kDiamondChimeGap,
                          [] { GameAudioManager::PlaySound("sound_diamond"); });
    }
  }
  // Counts to the stored balance and not to the old number plus the amount, so several changes in
  // quick succession still end on the true value.
  CountTo(Panel().moneyCount, LocalUser::Current().Money);
}

void HudManager::OnCoinChange(const MessageCenter::Values& values) {
  PlayCoinChimes(AmountOf(values), kCoinChimeGap);
  // The balance must already be changed when the message goes out, as it is read here.
  CountTo(Panel().coinCount, LocalUser::Current().Coins);
}

void HudManager::OnAddFestivalCoin(const MessageCenter::Values& values) {
  PlayCoinChimes(AmountOf(values), kFestivalCoinChimeGap);
  // These messages may only be sent while a festival manager exists, since the balance is asked of
  // it.
  const FestivalManager& festivals = *FestivalManager::instance;
  CountTo(Panel().festivalCoinCount, festivals.GetCoin(festivals.CurrentFestivalStr()));
}

void HudManager::OnUseFestivalCoin(const MessageCenter::Values& values) {
  // Spends come negative, and so make no sound.
  PlayCoinChimes(AmountOf(values), kFestivalCoinChimeGap);
  const FestivalManager& festivals = *FestivalManager::instance;
  CountTo(Panel().festivalCoinCount, festivals.GetCoin(festivals.GetFestivalStr()));
}

// The overlay.

void HudManager::ArrangeCounters(ShowInfoType type, bool unlockEvent) {
  // Lays the counters out for one kind of overlay, packed from slot 0. It relies on the hearts and
  // the money being on beforehand, as it moves them without turning them on; PutCountersBack sees
  // to that after each overlay.
  Counters& panel = Panel();
  switch (type) {
    case ShowInfoType::Heart:
      PutInSlot(panel.heart, 0);
      AppExtensions::SetActive(panel.money, false);
      AppExtensions::SetActive(panel.coin, false);
      AppExtensions::SetActive(panel.festivalCoin, false);
      break;
    case ShowInfoType::Money:
      AppExtensions::SetActive(panel.heart, false);
      PutInSlot(panel.money, 0);
      AppExtensions::SetActive(panel.coin, false);
      AppExtensions::SetActive(panel.festivalCoin, false);
      // The plus sign invites a tap, so it shows only if the counter will take one.
      AppExtensions::SetActive(panel.addMoney, unlockEvent);
      break;
    case ShowInfoType::Coin:
      AppExtensions::SetActive(panel.heart, false);
      AppExtensions::SetActive(panel.money, false);
      Place(panel.coin, 0, true);
      // The festival's coins take the money's slot, which is free here.
      Place(panel.festivalCoin, 1, FestivalRuns());
      break;
    // Moves only: what is on or off stays as it was.
    case ShowInfoType::All:
      PutInSlot(panel.heart, 0);
      PutInSlot(panel.money, 1);
      PutInSlot(panel.coin, 2);
      break;
    // Coins come first here, then money; the festival's coins take the last slot if a festival
    // runs.
    case ShowInfoType::CoinAndMoney:
      AppExtensions::SetActive(panel.heart, false);
      PutInSlot(panel.money, 1);
      Place(panel.coin, 0, true);
      Place(panel.festivalCoin, 2, FestivalRuns());
      AppExtensions::SetActive(panel.addMoney, unlockEvent);
      break;
  }
}

// Brings the counters over a window, until HideUserInfo. With unlockEvent they take taps once they
// have slid in; without it they are only for looking at.
void HudManager::ShowUserInfo(ShowInfoType type, bool unlockEvent) {
  if (!m_hud) {
    return;
  }
  if (userInfoShowed) {
    // A window opened over the one that asked first changes nothing but stays behind the counters, so that what it
    // costs or pays is seen on them.
    StayInFront(true);
    return;
  }
  // Done before the slide starts, so that the counters come in already in their places.
  ArrangeCounters(type, unlockEvent);
  // The counters take no tap while they slide in: a tap then would open a home window in place of the one that asked
  // for them (a level's win), which nothing brings back.
  m_lockEvent = true;
  // Runs as a slide ends and settles the lock for the overlay's remaining time.
  const Action lockChoice = [unlockEvent] {
    if (unlockEvent) {
      UnLockEvent();
    } else {
      m_lockEvent = true;
    }
  };
  // Only the full overlay brings the bottom right group in as well.
  if (type == ShowInfoType::All) {
    m_bottomRight->OnAllComplete(lockChoice).Play("HUD_BottomRight_Show");
  }
  userInfoShowed = true;
  StayInFront(true);
  // FinishTopLeftHide may have left the group off, so it is turned on before its animation plays.
  m_topLeft->GetNode()->SetActive(true);
  m_topLeft->OnAllComplete(lockChoice).Play("HUD_TopLeft_Show");
}

// Returns hearts, money and coins to their own slots and turns them on, undoing what
// ArrangeCounters did to them, whichever kind it was.
void HudManager::PutCountersBack() {
  Counters& panel = Panel();
  Place(panel.heart, 0, true);
  Place(panel.money, 1, true);
  Place(panel.coin, 2, true);
  Place(panel.festivalCoin, 2, true);
}

// Runs when the top left group has slid out, so the counters change places out of sight. The lock
// goes too, since an overlay without taps would otherwise leave the panel deaf.
void HudManager::FinishTopLeftHide() {
  PutCountersBack();
  StayInFront(false);
  m_topLeft->GetNode()->SetActive(false);
  UnLockEvent();
  // If the panel itself is showing, the group slides in again, now as the panel's own and no
  // longer in front.
  if (isShow) {
    m_topLeft->GetNode()->SetActive(true);
    m_topLeft->Play("HUD_TopLeft_Show");
  }
}

// Settles which of the league's and the start button stands while the group is out of sight, then
// brings the group back only where the panel shows it.
void HudManager::FinishBottomRightHide() {
  const bool league = ChampionLeagueManager::instance->IsActive();
  AppExtensions::SetActive(Find("ButtonLeague"), league);
  AppExtensions::SetActive(Find("ButtonStart"), !league);
  m_bottomRight->GetNode()->SetActive(false);
  // The menu home has no bottom groups (see Show).
  if (isShow && MapStateSelector::IsMapMode()) {
    m_bottomRight->GetNode()->SetActive(true);
    m_bottomRight->Play("HUD_BottomRight_Show");
  }
}

// Ends the overlay. The counters are put back by the two finishing steps, after the slides, not at
// this call.
void HudManager::HideUserInfo() {
  if (!userInfoShowed) {
    return;
  }
  // Cleared before the slides start, so that a second call during them returns at once and does
  // not start them over.
  userInfoShowed = false;
  m_topLeft->OnAllComplete(&HudManager::FinishTopLeftHide).Play("HUD_TopLeft_Hide");
  m_bottomRight->OnAllComplete(&HudManager::FinishBottomRightHide).Play("HUD_BottomRight_Hide");
}

}  // namespace lh

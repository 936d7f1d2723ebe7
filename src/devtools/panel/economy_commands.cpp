#include <climits>

#include "cloud/cloud_login_manager.h"
#include "devtools/panel/ui_develop.h"
#include "events/festival/festival_manager.h"
#include "events/infinite_item/infinite_item_manager.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/heart_manager.h"
#include "shell/data/local_user.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

constexpr std::string_view kSource = "Dev";
constexpr std::string_view kTotalPurchaseKey = "TotalPurchase";
/// A gain is cut to this, and to a single one for a player who holds more already.
constexpr int kGainLimit = 100000;

/// A balance of the player, and its operations.
struct Balance {
  int LocalUser::*held;
  void (LocalUser::*add)(int, std::string_view);
  bool (LocalUser::*use)(int, std::string_view);
  void (LocalUser::*refreshAdd)(int);
  void (LocalUser::*refreshUse)(int);
};

constexpr Balance kCoins{&LocalUser::Coins, &LocalUser::AddCoin, &LocalUser::UseCoin, &LocalUser::RefreshAddCoin,
                         &LocalUser::RefreshUseCoin};
constexpr Balance kMoney{&LocalUser::Money, &LocalUser::AddMoney, &LocalUser::UseMoney, &LocalUser::RefreshAddMoney,
                         &LocalUser::RefreshUseMoney};

/// What an entry of n ≤ 0 spends: -n, kept within the integers.
int SpendOf(int entry) {
  return entry == INT_MIN ? INT_MAX : -entry;
}

int CappedGain(int held, int asked) {
  return held > kGainLimit ? 1 : std::min(asked, kGainLimit);
}

/// A spend larger than the balance is refused by the player record; the displays are told all the same.
void ChangeBalance(const Balance& balance, int entry) {
  LocalUser& user = LocalUser::Current();
  if (entry <= 0) {
    (user.*balance.use)(SpendOf(entry), kSource);
    (user.*balance.refreshUse)(0);
  } else {
    (user.*balance.add)(CappedGain(user.*balance.held, entry), kSource);
    (user.*balance.refreshAdd)(0);
  }
  CloudLoginManager::Instance->UploadUserData();
}

/// Empties a balance without a report: the developer's own clean slate.
void ClearBalance(const Balance& balance, std::string_view key) {
  LocalUser& user = LocalUser::Current();
  user.*balance.held = 0;
  DB::SetInt(key, 0);
  (user.*balance.refreshAdd)(0);
}

}  // namespace

void UIDevelop::ChangePurchase() {
  const float total = InputFloat(m_inputPurchaseCount, 0);
  PurchaseManager::TotalPurchase = total;
  DB::SetFloat(kTotalPurchaseKey, total);
}

void UIDevelop::AddMoney() {
  ChangeBalance(kMoney, InputInt(m_inputMoneyNum, 0));
  ClosePanel();
}

void UIDevelop::AddCoin() {
  ChangeBalance(kCoins, InputInt(m_inputCoinNum, 0));
  ClosePanel();
}

void UIDevelop::AddFestivalCoin() {
  const int entry = InputInt(m_inputFestivalCoinNum, 0);
  const std::string festival = FestivalManager::instance->CurrentFestivalStr();
  LocalUser& user = LocalUser::Current();
  if (entry <= 0) {
    user.UseFestivalCoin(SpendOf(entry), festival, kSource);
  } else {
    user.AddFestivalCoin(entry, festival, kSource);
  }
  user.RefreshFestivalCoin(0);
  CloudLoginManager::Instance->UploadUserData();
  ClosePanel();
}

void UIDevelop::AddTax() {
  LocalUser::Current().SetTaxCoin(InputInt(m_inputAddTax, 0));
  ClosePanel();
}

void UIDevelop::FullHeart() {
  HeartManager::AddHeart(HeartManager::MaxHeartCount, std::string(kSource));
  ClosePanel();
}

void UIDevelop::AddHeart1() {
  GameUserItemManager::Instance->AddItem(GameItem::Item_AddOneHeart, 1, 0, "");
  ClosePanel();
}

void UIDevelop::ClearItem() {
  GameUserItemManager::Instance->ClearTemporaryItem();
  GameUserItemManager::Instance->ClearUserItem();
  InfiniteItemManager::Clear();
  ClosePanel();
}

void UIDevelop::ClearGold() {
  ClearBalance(kCoins, LocalUser::kCoinKey);
  ClosePanel();
}

void UIDevelop::ClearMoney() {
  ClearBalance(kMoney, LocalUser::kMoneyKey);
  ClosePanel();
}

}  // namespace lh

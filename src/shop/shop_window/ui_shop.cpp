/*
 * Builds the shop's rows once and then moves those same rows between two boards, instead of
 * keeping a set for each view. OnCreate picks the offers and clones a row for each; every show
 * first hides all rows with Reset, and SetView then brings back what its board needs. A purchase
 * goes from OnBuyItem to the store and ends in GrantOrder, which works without the window. A show
 * inside a level pauses the reward time there until the window is fully hidden.
 */
#include "shop/shop_window/ui_shop.h"

#include <string>

#include "events/rewards/game_reward_manager.h"
#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/core/text.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shop/ads/ads_adapter.h"
#include "shop/purchases/order_outcome.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/shop_window/shop_pages.h"
#include "shop/subscription/subscribe_manager.h"

namespace lh {
namespace {

constexpr const char* kBundle = "ui/ui_shop";
constexpr float kFirstPackX = -760;
constexpr float kPackStep = 385;
constexpr float kFirstPageY = -60;
constexpr float kFirstGroupX = 384;
constexpr float kSecondGroupX = 740;
// With the three nodes of coinGroup this gives the list room for six piles.
constexpr int kRowsPerGroup = 2;

bool AdsRemoved() {
  return GlobalVars::Ads && GlobalVars::Ads->HasBuyRemoveAds();
}

// A missing node, or one without a Box, is passed over, so callers need not check what Find
// returned.
void Place(const Ref<Node>& node, Vec2 at) {
  if (const Ref<Box> box = node ? node->Get<Box>() : Ref<Box>()) {
    box->SetAnchoredPosition(at);
  }
}

void MoveUnder(const Ref<Node>& node, const Ref<Node>& parent) {
  if (node) {
    node->SetParent(parent);
  }
}

/// Pays a completed order. It holds no window, since the shop may be gone by the time the store answers.
void GrantOrder(const PurchaseSetting::ShopItem* offer, WindowMode mode, const PurchaseOrder& order) {
  // An order that did not complete pays nothing, counts nothing and shows nothing.
  if (!IsOrderComplete(order)) {
    return;
  }
  // The totals still stand as before this purchase, so a double pile is told as it was offered.
  const bool paysTwice = PurchaseManager::IsDoubleItem(offer->shopItemId);
  for (const CommonReward& give : order.gives) {
    give.Accept("Shop_Code" + order.title);
    // Each reward is accepted a second time under its own source name: an order titled 5 books
    // ShopDouble_Code5 beside Shop_Code5.
    if (paysTwice) {
      give.Accept("ShopDouble_Code" + order.title);
    }
  }
  // Any completed order removes the ads, whatever was bought. Without an adapter there is no flag
  // to set.
  if (GlobalVars::Ads && !GlobalVars::Ads->HasBuyRemoveAds()) {
    GlobalVars::Ads->SetHasBuyRemoveAds(true);
  }
  // The counter's name comes from the offer's order, not from its item id: order 4 raises
  // BuyCount4.
  const std::string counter = "BuyCount" + std::to_string(offer->order);
  DB::SetInt(counter, DB::GetInt(counter) + 1);
  GameRewardManager::Instance->Show(mode);
}

}  // namespace

void UIShop::OnCreate() {
  GameBundleManager::LoadBundleSpriteAtlas(kBundle);
  closeBtn = Find<Button>("BtnClose");
  AddClickEvent(closeBtn, [this] { ClosePop(); });
  extraBtn = Find<Button>("ExtraBtn");
  AddClickEvent(extraBtn, [this] { SetView(true); });
  m_packDefault = Find<Node>("PackItem0");
  m_coinDefault = Find<Node>("GoldItem0");
  m_normalBoard = Find<Node>("NormalBoard");
  m_extraBoard = Find<Node>("Content");
  m_removeAdsFlag = Find<Node>("RemoveAdsFlag");
  AppExtensions::SetActive(m_packDefault, false);
  AppExtensions::SetActive(m_coinDefault, false);
  extraItem = Find<Node>("ExtraItem");
  // The lists must be filled before InitPool, which makes the rows from them by cloning the two
  // templates found above.
  RefreshShopItemList();
  InitPool();
  m_initEvent = false;
}

// Replaces the lists only. InitPool makes rows from them and SetExtraView takes its counts from
// them, so a call without InitPool would let the rows and the board's width drift apart.
void UIShop::RefreshShopItemList() {
  const bool onSale = SubscribeManager::IsActive() && !SubscribeManager::IsPlayerSubscribed();
  ShopPages::Offers offers = ShopPages::ChooseOffers(PurchaseSetting::Instance(), GlobalVars::IsShopBUser(), onSale);
  m_packItemList = std::move(offers.packs);
  m_coinItemList = std::move(offers.coins);
}

void UIShop::InitPool() {
  for (const ShopItem* offer : m_packItemList) {
    // An offer that already has a row is skipped, so neither a second call nor an offer listed
    // twice adds another one.
    if (!PackRowOf(offer)) {
      m_packObjs.push_back(std::make_unique<PackageObject>(m_packDefault->Clone(transform), *offer));
    }
  }
  for (const ShopItem* offer : m_coinItemList) {
    if (std::ranges::none_of(m_coinObjs, [offer](const auto& row) { return row->shopItem == offer; })) {
      m_coinObjs.push_back(std::make_unique<CoinObject>(m_coinDefault->Clone(transform), *offer));
    }
  }
  for (size_t i = 0; i < coinGroup.size(); ++i) {
    coinGroup[i] = Find<Node>("GoldTrans" + std::to_string(i));
  }
}

// ---- Showing

void UIShop::OnPreShow() {
  // Paired with OnHideOver, which resumes the time under the same condition.
  if (GlobalVars::IsInLevel() && GameLogic::Instance) {
    GameLogic::Instance->PauseRewardTime();
  }
  TakeSource();
  if (const Ref<ScrollView> list = Find<ScrollView>("ExtraBoard")) {
    list->SetNormalizedPosition(0);
  }
  AppExtensions::SetActive(m_removeAdsFlag, !AdsRemoved());
  // Must run before SetView: SetNormalView brings rows out but hides none, so a package left
  // active by the list on an earlier visit would otherwise stay active.
  Reset();
  InitEvent();
  RefreshCoinObj();
  SetView(false);
}

void UIShop::Reset() {
  for (const auto& row : m_packObjs) {
    row->obj->SetActive(false);
    row->SetParent(transform);
  }
  for (const auto& row : m_coinObjs) {
    row->obj->SetActive(false);
    row->SetParent(transform);
  }
  for (const Ref<Node>& group : coinGroup) {
    AppExtensions::SetActive(group, false);
    MoveUnder(group, transform);
  }
  MoveUnder(extraItem, transform);
}

// Needs the rows from InitPool. The flag keeps Init to one run for each row, however often the
// window is shown.
void UIShop::InitEvent() {
  if (m_initEvent) {
    return;
  }
  m_initEvent = true;
  for (const auto& row : m_coinObjs) {
    row->Init(*this);
  }
  for (const auto& row : m_packObjs) {
    row->Init(*this);
  }
}

void UIShop::RefreshCoinObj() {
  for (const auto& row : m_coinObjs) {
    row->Refresh();
  }
}

void UIShop::SetView(bool showExtra) {
  AppExtensions::SetActive(m_normalBoard, !showExtra);
  AppExtensions::SetActive(m_extraBoard, showExtra);
  if (showExtra) {
    SetExtraView();
  } else {
    SetNormalView();
  }
}

std::array<int, 3> UIShop::GetNormalCoinShopItemId() {
  return ShopPages::NormalCoinIds(PurchaseManager::TotalPurchase);
}

// Only packages that have a row are put up for choice. PackRowOf must find each offer of the page,
// so FirstPage may return only offers from this list.
void UIShop::SetNormalView() {
  std::vector<const ShopItem*> offers;
  for (const auto& row : m_packObjs) {
    offers.push_back(row->shopItem);
  }
  const std::vector<const ShopItem*> page =
      ShopPages::FirstPage(PurchaseSetting::Instance(), offers, SubscribeManager::IsPlayerSubscribed());
  for (size_t place = 0; place < page.size(); ++place) {
    PackageObject& row = *PackRowOf(page[place]);
    row.SetParent(m_normalBoard);
    row.Show();
    // The places run from left to right at x = -760, -375 and 10.
    Place(row.obj, {kPackStep * static_cast<float>(place) + kFirstPackX, kFirstPageY});
    row.SetSlimMode(true);
  }
  PlaceNormalCoins();
}

// Compares addresses, not ids, so the offer must be the very object that the row was made from; a
// copy finds nothing.
UIShop::PackageObject* UIShop::PackRowOf(const ShopItem* offer) {
  for (const auto& row : m_packObjs) {
    if (row->shopItem == offer) {
      return row.get();
    }
  }
  return nullptr;
}

// Piles 0 and 1 share the first group at x = 384. Pile 2 opens the second group at x = 740, and
// the extra item joins it there.
void UIShop::PlaceNormalCoins() {
  const std::array<int, 3> ids = GetNormalCoinShopItemId();
  Ref<Node> group;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i % kRowsPerGroup == 0) {
      group = coinGroup[i / kRowsPerGroup];
      AppExtensions::SetActive(group, true);
      MoveUnder(group, m_normalBoard);
      Place(group, {i == 0 ? kFirstGroupX : kSecondGroupX, kFirstPageY});
    }
    // A pile that the catalogue lacks leaves its place empty.
    CoinObject* row = CoinRowOf(ids[i]);
    if (!row) {
      continue;
    }
    row->SetParent(group);
    row->obj->SetActive(true);
    row->SetFatMode(true);
  }
  MoveUnder(extraItem, group);
  AppExtensions::SetActive(extraItem, true);
}

// Searches by id, since the first page's piles are chosen as numbers. Null when no row has that
// id.
UIShop::CoinObject* UIShop::CoinRowOf(int shopItemId) {
  for (const auto& row : m_coinObjs) {
    if (row->shopItem->shopItemId == shopItemId) {
      return row.get();
    }
  }
  return nullptr;
}

// The packages must be laid out before the width is computed, because that pass counts the hidden
// ones: with 8 packages and 2 hidden, the board is sized for 6.
void UIShop::SetExtraView() {
  int hidden = 0;
  ShowExtraPackages(hidden);
  ShowExtraCoins();
  const float groupWidth = coinGroup[0]->Get<Box>()->Size().x;
  const Vec2 packSize = m_packDefault->Get<Box>()->Size();
  const int packs = static_cast<int>(m_packItemList.size());
  const float width =
      ShopPages::ExtraBoardWidth(groupWidth, static_cast<int>(m_coinItemList.size()), packSize.x, packs - hidden);
  m_extraBoard->Get<Box>()->SetSize({width, packSize.y});
  // The first page left this item in the second group, which the list uses too, so it has to be
  // switched off here.
  AppExtensions::SetActive(extraItem, false);
}

// Adds to the count rather than setting it, so the caller starts it at zero. Hidden rows move to
// the list's board as well, but inactive.
void UIShop::ShowExtraPackages(int& hidden) {
  const PurchaseSetting& catalogue = PurchaseSetting::Instance();
  const bool subscribed = SubscribeManager::IsPlayerSubscribed();
  for (const auto& row : m_packObjs) {
    row->SetParent(m_extraBoard);
    if (ShopPages::IsHidden(catalogue, *row->shopItem, subscribed)) {
      row->obj->SetActive(false);
      ++hidden;
      continue;
    }
    row->Show();
    row->SetSlimMode(true);
  }
}

// Pile k goes into group k / 2, and a group moves to the board along with its first pile. Piles 0
// to 5 fill the three groups; a seventh would need group 3, so it is logged and the loop ends
// there.
void UIShop::ShowExtraCoins() {
  for (size_t k = 0; k < m_coinObjs.size(); ++k) {
    const size_t index = k / kRowsPerGroup;
    if (index >= coinGroup.size()) {
      LogError("More piles of coins than the list has room for: " + std::to_string(m_coinObjs.size()));
      return;
    }
    const Ref<Node>& group = coinGroup[index];
    AppExtensions::SetActive(group, true);
    CoinObject& row = *m_coinObjs[k];
    row.obj->SetActive(true);
    row.SetParent(group);
    row.SetFatMode(true);
    if (k % kRowsPerGroup == 0) {
      MoveUnder(group, m_extraBoard);
    }
  }
}

// ---- Buying

/// A purchase made clears the source, and the shop comes back after its reward for another one: the source of this
/// visit stays with the window.
void UIShop::TakeSource() {
  // When neither the opener nor an earlier visit gave a source, the error is logged and the shop
  // still opens.
  if (!IsBlank(GlobalVars::PurchaseSource)) {
    m_source = GlobalVars::PurchaseSource;
  } else if (IsBlank(m_source)) {
    LogError("没有设置购买来源!");
  }
}

// The callback gets copies of the offer's address and the show mode, so it never touches the
// window. The offer itself must outlive the order.
void UIShop::OnBuyItem(const ShopItem& offer) {
  const PurchaseSetting::ShopItem* held = &offer;
  const WindowMode mode = ShowMode;
  GlobalVars::PurchaseSource = m_source;
  PurchaseManager::BuyItem(offer.shopItemId)
      .OnComplete([held, mode](const PurchaseOrder& order) { GrantOrder(held, mode, order); })
      .Start();
}

// ---- Hiding

void UIShop::OnPreHide() {
  for (const auto& row : m_packObjs) {
    row->HideEffect();
  }
}

// Resumes only when hiding has ended, so the time also stands still while the window closes.
void UIShop::OnHideOver() {
  UIWindow::OnHideOver();
  if (GlobalVars::IsInLevel() && GameLogic::Instance) {
    GameLogic::Instance->ResumeRewardTime();
  }
}

void UIShop::OnBackKey() {
  ClosePop();
}

void UIShop::ClosePop() {
  App::Instance->CurentState()->UI.ClosePop();
}

}  // namespace lh

/*
 * Binds two bags once, then refills them from the current package at each refresh. RefreshBag
 * picks a gift for each bag, FillBag decides whether it can be shown and whether it can still be
 * bought, and FillRewards sets the icons. Each bag keeps its own copy of the gift, which OnBuy
 * later orders. Derived windows change the title and the first gift through virtual methods.
 */
#include "shop/volatile_gift/ui_gift_bags.h"

#include <string>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/purchases/purchase_setting.h"

namespace lh {
namespace {

constexpr const char* kOnSaleSprite = "c_btn_shop";
constexpr const char* kSoldOutSprite = "c_btn_red";
/// The discount is kept in tenths.
constexpr float kDiscountToPercent = 10;

}  // namespace

void UIGiftBags::OnCreate() {
  AddClickEvent("ButtonClose", [] { ClosePop(); });
  for (int index = 0; index < kBagCount; ++index) {
    BindBag(m_bags.at(index), index + 1);
  }
}

// Node names count from 1 and m_bags from 0, so "GiftBag1" belongs to index 0. The bag's node is
// found first because the other lookups search below it.
void UIGiftBags::BindBag(Bag& bag, int number) {
  bag.bag = Find<Node>("GiftBag" + std::to_string(number));
  bag.buttonBuy = GetChildComponent<Button>("ButtonBuy", bag.bag);
  bag.textPrice = GetChildComponent<Text>("TextPrice", bag.buttonBuy->GetNode());
  bag.textDiscount = GetChildComponent<Text>("TextDiscount", bag.bag);
  for (int i = 0; i < kRewardsShown; ++i) {
    bag.icons.at(i) = GetChildComponent<Image>("Item" + std::to_string(i + 1), bag.bag);
    bag.counts.at(i) = GetChildComponent<Text>("TextCount", bag.icons.at(i)->GetNode());
  }
  const int index = number - 1;
  AddClickEvent(bag.buttonBuy, Callback(this, [this, index] { OnBuy(index); }));
}

void UIGiftBags::RefreshBag() {
  const std::shared_ptr<VolatileGiftManager::PackageItem> package = VolatileGiftManager::Instance->GetCurrentPackage();
  if (!package) {
    return;
  }
  ShowTitle(*package);
  // One choice is a temporary, so this reference holds a copy of the list that lives until the
  // method ends. FillBag gets pointers into it and must copy what it keeps.
  const std::vector<VolatileGiftManager::GiftItem>& gifts =
      package->gifts ? *package->gifts : std::vector<VolatileGiftManager::GiftItem>();
  for (int index = 0; index < kBagCount; ++index) {
    // With a first index of 1 the bags take gifts 1 and 2. If the package has only two gifts, the
    // second bag logs "no gift 3", counting from 1, and is hidden.
    const size_t giftIndex = FirstGiftIndex() + index;
    if (giftIndex >= gifts.size()) {
      LogError("the package " + package->id + " has no gift " + std::to_string(giftIndex + 1) + " for this bag");
    }
    FillBag(m_bags.at(index), giftIndex < gifts.size() ? &gifts.at(giftIndex) : nullptr);
  }
}

/// A bag without a gift that can be sold is hidden, so that no order is ever built for it.
void UIGiftBags::FillBag(Bag& bag, const VolatileGiftManager::GiftItem* gift) {
  const bool isShown = gift && VolatileGiftManager::HasProduct(*gift);
  AppExtensions::SetActive(bag.bag, isShown);
  // A hidden bag loses its gift too, so nothing from an earlier refresh can be ordered.
  bag.giftItem = isShown ? std::optional(*gift) : std::nullopt;
  if (!isShown) {
    return;
  }
  // A discount of 3 becomes 3 * 10, shown as "30% OFF".
  bag.textDiscount->SetText(PurchaseManager::PriceText(gift->discount * kDiscountToPercent) + "% OFF");
  // A sold-out gift stays visible, unlike one without a product: its price gives way to the
  // sold-out words and its button is disabled.
  const bool onSale = VolatileGiftManager::CanPurchaseGift(*gift);
  const PurchaseSetting::PurchaseItem* product = PurchaseSetting::Instance().GetPurchaseItem(gift->price);
  bag.textPrice->SetText(onSale ? PurchaseManager::GetStorePurchaseString(product->code)
                                : LocalizationManager::GetLocalizationStr("UI_FestivalPack_Soldout"));
  bag.buttonBuy->SetInteractable(onSale);
  AppExtensions::SetSprite(bag.buttonBuy->GetNode()->Get<Image>(), onSale ? kOnSaleSprite : kSoldOutSprite);
  FillRewards(bag, *gift);
}

void UIGiftBags::FillRewards(Bag& bag, const VolatileGiftManager::GiftItem& gift) {
  const std::vector<CommonReward> none;
  const std::vector<CommonReward>& rewards = gift.rewards ? *gift.rewards : none;
  // Icons beyond the reward list are hidden, and rewards beyond the seventh are not shown. A gift
  // without a list hides all the icons.
  for (size_t i = 0; i < bag.icons.size(); ++i) {
    const bool isShown = i < rewards.size();
    AppExtensions::SetActive(bag.icons.at(i), isShown);
    if (isShown) {
      AppExtensions::SetSprite(bag.icons.at(i), rewards.at(i).GetIconStr());
      bag.counts.at(i)->SetText(rewards.at(i).GetCountStr());
    }
  }
}

void UIGiftBags::OnBuy(int index) {
  if (const std::optional<VolatileGiftManager::GiftItem>& gift = m_bags.at(index).giftItem) {
    VolatileGiftManager::Instance->BuyGift(*gift, VolatileGiftManager::kVolatileGiftSource);
  }
}

void UIGiftBags::OnBackKey() {
  UIWindow::OnBackKey();
  ClosePop();
}

void UIGiftBags::ClosePop() {
  App::Instance->CurentState()->UI.ClosePop();
}

}  // namespace lh

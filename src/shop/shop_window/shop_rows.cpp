// The shop's rows: a package and a pile of coins, each a copy of its template that fills itself from its offer.

#include <string>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/localization/localization_manager.h"
#include "framework/message_center.h"
#include "framework/util/app_extensions.h"
#include "platform/ui/box.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "resources/agile_manager/agile_manager.h"
#include "shell/data/global_vars.h"
#include "shop/purchases/purchase_manager.h"
#include "shop/shop_window/shop_pages.h"
#include "shop/shop_window/ui_shop.h"
#include "shop/subscription/ui_subscription.h"

namespace lh {
namespace {

constexpr float kBeforeDiscount = 0.5f;
constexpr float kSubscriptionPriceY = 10.9f;
constexpr float kPriceY = -8;
constexpr float kBannerY = 160;
constexpr float kTestGroupBannerY = 191;
constexpr int kMinutesPerHour = 60;
constexpr Vec2 kRowSize{389.3f, 965};
constexpr Vec2 kBannerSize{380, 107};
constexpr Vec2 kBuyButtonSize{280.5f, 132};
constexpr Vec2 kNameSize{297.5f, 94};
constexpr Vec2 kSlimPicture{387, 307};
constexpr Vec2 kWidePicture{430, 307};
constexpr Vec2 kRewardBoardSize{350, 420};
constexpr Vec2 kCoinCountSize{150, 50};
constexpr Vec2 kCoinCountAt{9, 0};
constexpr Vec2 kCoinIconAt{85.2f, -50};
constexpr float kGemsY = 158;
constexpr float kCoinButtonWidth = 230;
constexpr float kCoinButtonHeight = 100;
constexpr float kCoinRowWidth = 324;
constexpr float kCoinRowHeight = 480;
constexpr float kFatFactor = 1.1f;

/// The test group's boards, placed by whether an unlimited-lives entry takes room at their top.
struct TestGroupBoards {
  float normalY;
  float normalHeight;
  float infiniteY;
  float infiniteHeight;
  float timeLimitY;
};
// Without the lives entry the boards grow into its room: the normal one from 110 to 150, the
// infinite one from 156.1 to 234.2.
constexpr TestGroupBoards kWithLives{160, 110, 15, 156.1f, -28.2f};
constexpr TestGroupBoards kWithoutLives{146, 150, -65, 234.2f, -128};

std::string Localized(std::string_view key) {
  return LocalizationManager::GetLocalizationStr(key);
}

Ref<Node> Child(const Ref<Node>& row, std::string_view name) {
  return UIWindow::Find(name, row);
}

template <class T>
Ref<T> ChildOf(const Ref<Node>& row, std::string_view name) {
  return UIWindow::GetChildComponent<T>(name, row);
}

// A missing node gives an empty box, which SetY and SetSize ignore, so a template without some
// part still gets the rest of its row filled.
Ref<Box> BoxOf(const Ref<Node>& node) {
  return node ? node->Get<Box>() : Ref<Box>();
}

template <class T>
Ref<Box> BoxOf(const Ref<T>& component) {
  return component ? component->GetNode()->template Get<Box>() : Ref<Box>();
}

// Changes the height alone and keeps the x that the template gave.
void SetY(const Ref<Box>& box, float y) {
  if (box) {
    box->SetAnchoredPosition({box->AnchoredPosition().x, y});
  }
}

void SetSize(const Ref<Box>& box, Vec2 size) {
  if (box) {
    box->SetSize(size);
  }
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

/// Whole hours, as the test group's boards show a time.
std::string Hours(const CommonReward& reward) {
  // The division drops the rest: 90 minutes read as 1h.
  return std::to_string(reward.timeLimit / kMinutesPerHour) + "h";
}

}  // namespace

// ---- A package

UIShop::PackageObject::PackageObject(Ref<Node> row, const ShopItem& offer) : obj(std::move(row)), shopItem(&offer) {
  // Named for its offer, so that a row can be told from the others and from the template.
  obj->SetName("PackItem" + std::to_string(offer.shopItemId));
  // The parts are looked up by their names in the template, so renaming a node there has to be
  // matched here. The row keeps a pointer to its offer, which therefore has to outlive it.
  icon = ChildOf<Image>(obj, "HeadImg");
  diamond = BoxOf(Child(obj, "DiamondImg"));
  name = ChildOf<Text>(obj, "Name");
  diamondCount = ChildOf<Text>(obj, "DiamondCount");
  priceText = ChildOf<Text>(obj, "PriceCost");
  normalText = ChildOf<Text>(obj, "NormalCost");
  for (size_t line = 0; line < horTrans.size(); ++line) {
    horTrans[line] = Child(obj, "Hor" + std::to_string(line));
    for (size_t slot = 2 * line; slot < 2 * line + 2; ++slot) {
      const Ref<Node> item = Child(horTrans[line], "SubItem" + std::to_string(slot));
      itemImage[slot] = item ? item->Get<Image>() : Ref<Image>();
      itemCount[slot] = ChildOf<Text>(item, "Count");
    }
  }
  btn = ChildOf<Button>(obj, "BuyBtn");
  nameFlag = ChildOf<Image>(obj, "NameFlag");
}

// Binds the row to the shop: the banner, the click, the rewards, the glows and the texts.
void UIShop::PackageObject::Init(UIShop& shop) {
  const PurchaseSetting& catalogue = PurchaseSetting::Instance();
  // Set first, because FillRewards, RefreshTexts, Show and SetSlimMode all branch on it.
  isSubscribeItem = ShopPages::IsSubscriptionRow(catalogue, *shopItem);
  MessageCenter& messages = MessageCenter::Instance();
  if (isSubscribeItem) {
    AppExtensions::SetSprite(nameFlag, "c_subscription_shop_banner");
    SetY(BoxOf(priceText), kSubscriptionPriceY);
    AppExtensions::SetActive(normalText, false);
    // The subscription is not bought from the row; the button opens its own window.
    shop.AddClickEvent(btn, [] { App::Instance->CurentState()->UI.Pop<UISubscription>(); });
  } else {
    AppExtensions::SetSprite(nameFlag, "c_shop_banner");
    SetY(BoxOf(priceText), kPriceY);
    AppExtensions::SetActive(normalText, true);
    // The click handler gets a copy of the offer's pointer, so it does not depend on this row.
    const ShopItem* offer = shopItem;
    shop.AddClickEvent(btn, [&shop, offer] { shop.OnBuyItem(*offer); });
  }
  FillRewards();
  for (size_t i = 0; i < effects.size(); ++i) {
    // The nodes count from 1 and the array from 0: effects[0] is Effect_Itemglow1.
    effects[i] = Child(obj, "Effect_Itemglow" + std::to_string(i + 1));
  }
  RefreshTexts();
  // The listener holds this row's address, so the row must neither move nor be destroyed while the
  // listener can still be called.
  messages.AddListener(MessageName::ON_LANGUAGE_CHANGE, Callback(&shop, [this] { RefreshTexts(); }));
}

/// What follows the language: the name, and the club's price words.
void UIShop::PackageObject::RefreshTexts() {
  SetText(name, shopItem->GetItemName());
  if (isSubscribeItem) {
    SetText(priceText, Localized("UI_store_sub1"));
    // The normal price is skipped here, as Init has hidden its text for this row.
    return;
  }
  SetText(priceText, PurchaseManager::GetStorePurchaseString(shopItem->purchaseCode));
  SetText(normalText, PurchaseManager::GetStoreBeforeDiscountString(shopItem->purchaseCode, kBeforeDiscount));
}

// Chooses between two layouts. The test group's has a fixed place for a kind of reward, while the
// usual one fills numbered slots in the order of the offer's contents.
void UIShop::PackageObject::FillRewards() {
  // Hidden at first; an unlimited-lives reward in the test layout switches it on again.
  AppExtensions::SetActive(Child(obj, "BoardHeart"), false);
  // The subscription keeps the usual layout even for the test group.
  const bool testLayout = GlobalVars::IsShopBUser() && !isSubscribeItem;
  AppExtensions::SetActive(Child(obj, "SubBoard"), !testLayout);
  AppExtensions::SetActive(Child(obj, "NewSubBoards"), testLayout);
  SetY(BoxOf(nameFlag), testLayout ? kTestGroupBannerY : kBannerY);
  if (testLayout) {
    AppExtensions::SetActive(icon, false);
    bool unlimitedLives = false;
    for (const CommonReward& reward : shopItem->contents) {
      FillTestGroupReward(reward);
      // Gathered over all rewards, so that a later one does not clear it; the boards are placed
      // once the loop has seen them all.
      unlimitedLives |= reward.type == ResType::Item && reward.gameItem == GameItem::Item_InfiniteHeart;
    }
    PlaceTestGroupBoards(unlimitedLives);
    return;
  }
  int slot = 0;
  for (const CommonReward& reward : shopItem->contents) {
    // The free slot is carried from one reward to the next, since a reward may take none, one or
    // two.
    slot = FillReward(reward, slot);
  }
  AppExtensions::SetSprite(icon, shopItem->headImgResName);
  if (icon) {
    // The size follows the picture just set. SetSlimMode later gives ordinary packages a fixed
    // size, while the subscription's picture keeps this one.
    icon->SetNativeSize();
  }
}

// Writes a reward into the text that belongs to its kind. Gems go to their own counter, and kinds
// without a case leave the row as it is.
void UIShop::PackageObject::FillTestGroupReward(const CommonReward& reward) {
  if (reward.type == ResType::Money) {
    SetText(ChildOf<Text>(obj, "DiaCount"), std::to_string(reward.count));
    return;
  }
  if (reward.type != ResType::Item) {
    return;
  }
  switch (reward.gameItem) {
    case GameItem::Item_InfiniteHeart:
      AppExtensions::SetActive(Child(obj, "BoardHeart"), true);
      SetText(ChildOf<Text>(obj, "HeartTime"), Hours(reward));
      break;
    case GameItem::Item_InfiniteRainbow:
      SetText(ChildOf<Text>(obj, "ItemTimeLimit"), Hours(reward));
      break;
    case GameItem::ItemInGame_Hammer:
      // The hammer's count is written to all three counters.
      for (const char* count : {"HammerCount", "CrossHammerCount", "SwitchCount"}) {
        SetText(ChildOf<Text>(obj, count), reward.GetCountStr());
      }
      break;
    default:
      break;
  }
}

void UIShop::PackageObject::PlaceTestGroupBoards(bool unlimitedLives) {
  const TestGroupBoards& at = unlimitedLives ? kWithLives : kWithoutLives;
  const Ref<Box> normal = BoxOf(Child(obj, "BoardNormal"));
  const Ref<Box> infinite = BoxOf(Child(obj, "BoardInfinite"));
  SetY(normal, at.normalY);
  // The width is kept. For a missing box the 0 is just a filler, because SetSize then does
  // nothing.
  SetSize(normal, {normal ? normal->Size().x : 0, at.normalHeight});
  SetY(infinite, at.infiniteY);
  SetSize(infinite, {infinite ? infinite->Size().x : 0, at.infiniteHeight});
  SetY(BoxOf(Child(obj, "TimeLimitObj")), at.timeLimitY);
}

/// Fills the reward slots from `slot` on; the answer is the next free one. Coins take two.
int UIShop::PackageObject::FillReward(const CommonReward& reward, int slot) {
  // Gems have their own place in the row and use up no slot.
  if (reward.type == ResType::Money) {
    ShowGems(reward.count);
    return slot;
  }
  if (reward.type != ResType::Item && reward.type != ResType::Coin) {
    return slot;
  }
  const bool coins = reward.type == ResType::Coin;
  const int taken = coins ? 2 : 1;
  // A reward that does not fit is left out and the slot stays free: with one slot left, coins are
  // skipped, but a single item after them can still take it.
  if (slot + taken > static_cast<int>(itemImage.size())) {
    return slot;
  }
  // Coins are drawn with the first of their two slots; the second one is not touched.
  const Ref<Image>& image = itemImage[static_cast<size_t>(slot)];
  const Ref<Text>& count = itemCount[static_cast<size_t>(slot)];
  AppExtensions::SetSprite(image, reward.GetIconStr(false));
  SetText(count, reward.GetCountStr());
  // Just the filled slots are switched on here; the others stay as the template has them.
  AppExtensions::SetActive(image, true);
  // Coins have the width of two slots, so their count gets a larger box and both parts are moved.
  if (coins) {
    const Ref<Box> countBox = BoxOf(count);
    SetSize(countBox, kCoinCountSize);
    if (countBox) {
      countBox->SetAnchoredPosition(kCoinCountAt);
    }
    if (const Ref<Box> iconBox = BoxOf(image)) {
      iconBox->SetAnchoredPosition(kCoinIconAt);
    }
  }
  return slot + taken;
}

void UIShop::PackageObject::ShowGems(int count) {
  SetText(diamondCount, std::to_string(count));
  AppExtensions::SetActive(diamondCount, true);
  AppExtensions::SetActive(diamond ? diamond->GetNode() : Ref<Node>(), true);
  // The icon moves left as the number gets longer: 999 gives -45, 1000 gives -59 and 10000 gives
  // -75.
  const float x = count > 9999 ? -75.0f : count > 999 ? -59.0f : -45.0f;
  if (diamond) {
    diamond->SetAnchoredPosition({x, kGemsY});
  }
}

// The subscription's row appears without the entry animation, but its glows are switched on like
// the others'.
void UIShop::PackageObject::Show() {
  obj->SetActive(true);
  if (!isSubscribeItem) {
    AgileManager::Mode2("AniShopShow", obj).Play();
  }
  for (const Ref<Node>& glow : effects) {
    AppExtensions::SetActive(glow, true);
  }
}

void UIShop::PackageObject::HideEffect() {
  for (const Ref<Node>& glow : effects) {
    AppExtensions::SetActive(glow, false);
  }
}

// Does nothing when the mode is already set.
void UIShop::PackageObject::SetSlimMode(bool slim) {
  // Without m_modeSet, a first call that asks for the member's initial value would return here and
  // leave the row with the template's sizes.
  if (m_modeSet && m_silmMode == slim) {
    return;
  }
  m_modeSet = true;
  m_silmMode = slim;
  AppExtensions::SetSprite(obj->Get<Image>(), slim ? "c_shop_bg2" : "c_shop_bg1");
  SetSize(BoxOf(obj), kRowSize);
  SetSize(BoxOf(nameFlag), kBannerSize);
  SetSize(BoxOf(btn), kBuyButtonSize);
  SetSize(BoxOf(name), kNameSize);
  // Of the sizes, the picture's alone depends on the mode. The subscription's picture is left out,
  // so it keeps the native size from FillRewards.
  if (!isSubscribeItem) {
    SetSize(BoxOf(icon), slim ? kSlimPicture : kWidePicture);
  }
  SetSize(BoxOf(Child(obj, "SubBoard")), kRewardBoardSize);
  SetSize(BoxOf(Child(obj, "NewSubBoards")), kRewardBoardSize);
}

void UIShop::PackageObject::SetParent(Ref<Node> parent) {
  obj->SetParent(parent);
}

// ---- A pile of coins

UIShop::CoinObject::CoinObject(Ref<Node> row, const ShopItem& offer) : obj(std::move(row)), shopItem(&offer) {
  obj->SetName("GoldItem" + std::to_string(offer.shopItemId));
  count = ChildOf<Text>(obj, "Count");
  price = ChildOf<Text>(obj, "Cost");
  doubleTag = Child(obj, "DoubleFlag");
  doubleCount = ChildOf<Text>(obj, "DoubleCount");
  discountTag = Child(obj, "DiscountFlag");
  discountCount = ChildOf<Text>(obj, "DiscountCount");
  btn = ChildOf<Button>(obj, "BuyBtn");
}

int UIShop::CoinObject::Amount() const {
  // The pile's coins are expected as the first entry of the contents; an offer without contents
  // counts as 0.
  return shopItem->contents.empty() ? 0 : shopItem->contents.front().count;
}

// Fills in the price and both counts. The tags are left to Refresh, so a new row needs both calls.
void UIShop::CoinObject::Init(UIShop& shop) {
  const ShopItem* offer = shopItem;
  shop.AddClickEvent(btn, [&shop, offer] { shop.OnBuyItem(*offer); });
  SetText(price, PurchaseManager::GetStorePurchaseString(shopItem->purchaseCode));
  SetText(count, std::to_string(Amount()));
  SetText(doubleCount, std::to_string(2 * Amount()));
}

// Sets the tags by the offer's discount and by whether the pile pays twice now, so it can be
// called again when that changes.
void UIShop::CoinObject::Refresh() {
  // An offer without a discount shows neither tag, and IsDoubleItem is not asked.
  if (shopItem->discount == 0) {
    AppExtensions::SetActive(discountTag, false);
    AppExtensions::SetActive(doubleTag, false);
    return;
  }
  AppExtensions::SetActive(discountTag, true);
  const bool paysTwice = PurchaseManager::IsDoubleItem(shopItem->shopItemId);
  AppExtensions::SetActive(doubleTag, paysTwice);
  // A pile that pays twice takes its percentage from the doubled amount and the price, not from
  // the offer's discount. Otherwise the discount is a share, so 0.25 shows as 25.
  const float percent = paysTwice ? static_cast<float>(ShopPages::DoubleDiscountPercent(Amount(), shopItem->GetPrice()))
                                  : ShopPages::DiscountPercent(shopItem->discount);
  SetText(discountCount,
          ShopPages::DiscountTag(Localized("UIShop_Discount"), percent, LocalizationManager::CurLanguage()));
}

// As in SetSlimMode, the first call goes through whichever mode it asks for.
void UIShop::CoinObject::SetFatMode(bool fat) {
  if (m_modeSet && m_fatMode == fat) {
    return;
  }
  m_modeSet = true;
  m_fatMode = fat;
  // The factor widens the button from 230 to 253 and the row from 324 to 356.4; the heights stay
  // the same.
  const float x = fat ? kFatFactor : 1;
  SetSize(BoxOf(btn), {kCoinButtonWidth * x, kCoinButtonHeight});
  SetSize(BoxOf(obj), {kCoinRowWidth * x, kCoinRowHeight});
}

void UIShop::CoinObject::SetParent(Ref<Node> parent) {
  obj->SetParent(parent);
}

}  // namespace lh

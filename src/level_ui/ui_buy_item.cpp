/*
 * Sells a booster in a small window, for gems or for watching an ad. ShowBuyItem puts the package
 * and a callback on the window and opens it, and OnPreShow then resets the outcome flags and picks
 * the gem or the ad layout. Buy and WatchAd hand over the booster and set buySuccess before they
 * close the window. OnHideOver reads the flags last: it runs the callback after a purchase, or
 * gives the level its panels back when nothing was bought.
 */
#include "level_ui/ui_buy_item.h"

#include <string>

#include "framework/app/app.h"
#include "framework/ui/ui_window_manager.h"
#include "framework/util/app_extensions.h"
#include "home_ui/hud_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/game_state.h"
#include "shell/states/map_state_selector.h"
#include "shell/states/start_state.h"
#include "shop/shop_window/ui_shop.h"
#include "stage/game_uitil.h"

#include "shop/ads/ads_adapter.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/boosters/booster_price_config.h"

namespace lh {
namespace {

// The window also opens on the map, so code that touches GameLogic asks this first.
bool InLevel() {
  return dynamic_cast<GameState*>(App::Instance->CurentState().Get()) != nullptr;
}

constexpr const char* kAdsPlacement = "ItemHelp";

bool CanShowAd() {
  return AdsPlaySetting::IsActive(kAdsPlacement, true);
}

}  // namespace

// Finds the first Single package whose front item is the wanted one. The pointer leads into the
// given config, so ShowBuyItem copies the package instead of keeping the pointer.
const BoosterPriceConfig::BoosterPackage* UIBuyItem::FindPackage(const BoosterPriceConfig& config, GameItem item) {
  for (const BoosterPriceConfig::BoosterPackage& package : config.configList) {
    if (package.type == BoosterPriceConfig::PackageType::Single && !package.items.empty() &&
        package.items.front().item == item) {
      return &package;
    }
  }
  return nullptr;
}

// True means that the window was asked to open, not that anything was bought. On false nothing has
// been stored and onFinish will not run.
bool UIBuyItem::ShowBuyItem(GameItem item, Action onFinish) {
  const LumenhallSettingData* settings = LumenhalleApp::SettingData.get();
  const BoosterPriceConfig::BoosterPackage* package =
      settings ? FindPackage(settings->Record(boosterPriceConfig), item) : nullptr;
  lh::State* state = LevelWindows::CurrentState();
  if (!package || !state) {
    return false;
  }
  const Ref<UIBuyItem> window = state->UI.Get<UIBuyItem>();
  if (!window) {
    return false;
  }
  // Package and callback are set before the window opens, because OnPreShow reads the package to
  // fill in the icon, count and price.
  window->currentPackage = *package;
  window->onBuyFinish = std::move(onFinish);
  state->UI.PopSub<UIBuyItem>();
  return true;
}

void UIBuyItem::OnCreate() {
  m_AuserGroup = Find<Node>("AUserGroup");
  m_BuserGroup = Find<Node>("BUserGroup");
  imageItemIconB = Find<Image>("ImageItemIconB");
  imageItemIcon = Find<Image>("ImageItemIcon");
  textItemCount = Find<Text>("TextItemCount");
  textItemPrice = Find<Text>("TextItemPrice");
  AddClickEvent("ButtonBuy", [this] { Buy(); });
  AddClickEvent("ButtonAds", [this] { WatchAd(); });
  AddClickEvent("UnderBtn", [this] { OnBackKey(); });
  AddClickEvent("ButtonClose", [this] { OnBackKey(); });
}

// Makes sure there is a package to show. If none was set, it takes the first non-empty Single
// package of the settings and stores it as the current one, so after true items.front() can be
// read.
bool UIBuyItem::HasPackage() {
  if (!currentPackage.items.empty()) {
    return true;
  }
  const LumenhallSettingData* settings = LumenhalleApp::SettingData.get();
  if (!settings) {
    return false;
  }
  for (const BoosterPriceConfig::BoosterPackage& package : settings->Record(boosterPriceConfig).configList) {
    if (package.type == BoosterPriceConfig::PackageType::Single && !package.items.empty()) {
      currentPackage = package;
      return true;
    }
  }
  return false;
}

void UIBuyItem::OnPreShow() {
  // The same window can be shown again, so the outcome of the previous show is cleared; a leftover
  // buySuccess would make a plain close look like a purchase.
  buySuccess = false;
  m_coveredByShop = false;
  if (!HasPackage()) {
    LogError("There is no booster package to offer");
    LevelWindows::ClosePop();
    return;
  }
  const BoosterPriceConfig::BoosterItem& first = currentPackage.items.front();
  const std::string icon = GameUitil::GetPurchasedItemImgWithBg(first.item);
  // Group B is the ad layout and group A the gem layout. The ad layout sets no count or price,
  // since an ad gives one booster whatever the package says.
  const bool withAd = CanShowAd();
  AppExtensions::SetActive(m_AuserGroup, !withAd);
  AppExtensions::SetActive(m_BuserGroup, withAd);
  if (withAd) {
    AppExtensions::SetSprite(imageItemIconB, icon);
  } else {
    AppExtensions::SetSprite(imageItemIcon, icon);
    textItemCount->SetText("x" + std::to_string(first.count));
    textItemPrice->SetText(std::to_string(currentPackage.price));
    HudManager::ShowUserInfo(ShowInfoType::Money, false);
  }
  if (InLevel() && GameLogic::Instance) {
    GameLogic::Instance->HasPopUI = true;
  }
}

void UIBuyItem::OnHideOver() {
  HudManager::HideUserInfo();
  if (buySuccess && onBuyFinish) {
    // The callback is taken out of the member before it runs, so it runs once, and a new callback
    // that it may set by calling ShowBuyItem again is not wiped afterwards.
    const Action finish = std::exchange(onBuyFinish, {});
    finish();
  }
  if (InLevel() && GameLogic::Instance) {
    GameLogic::Instance->HasPopUI = false;
    // The right panel hid both panels as it opened the window; however the window went without a purchase, by its
    // own buttons or closed with the others, the player gets them back. A purchase hands them back with the booster,
    // and the shop opened over the window for gems keeps them hidden beneath it.
    if (!buySuccess && !m_coveredByShop) {
      GameLogic::Instance->ShowUI();
    }
  }
}

// Also serves the close button and "UnderBtn". The panels come back as closing begins; OnHideOver
// asks for them once more when the window has gone, as buySuccess is still false.
void UIBuyItem::OnBackKey() {
  LevelWindows::ClosePop();
  if (InLevel() && GameLogic::Instance) {
    GameLogic::Instance->ShowUI();
  }
}

// Names where the purchase happens. Outside a level and the map it logs one of the two messages
// and returns an empty string, and the callers carry on with that.
std::string UIBuyItem::PurchaseSource(std::string_view startStateError, std::string_view noStateError) const {
  const Ref<lh::State> state = App::Instance->CurentState();
  if (InLevel()) {
    return "InGame";
  }
  if (MapStateSelector::IsMapState(state)) {
    return "InMap";
  }
  LogError(dynamic_cast<StartState*>(state.Get()) ? startStateError : noStateError);
  return "";
}

void UIBuyItem::Buy() {
  const std::string source = PurchaseSource("Click OnClickBuy On StartState!", "OnClickBuy On None State!");
  LocalUser& user = LocalUser::Current();
  if (!user.UseMoney(currentPackage.price, source)) {
    GlobalVars::PurchaseSource = source;
    // Set before the shop opens, so that OnHideOver, if the shop makes this window hide, leaves
    // the level panels hidden.
    m_coveredByShop = true;
    App::Instance->CurentState()->UI.PopSub<UIShop>();
    return;
  }
  user.RefreshUseMoney(currentPackage.price);
  // The flag and the booster are both in place before the close, because OnHideOver runs the
  // callback, which may count on having the booster. In a level the source passed on is
  // "InGame_BuyItem".
  buySuccess = true;
  const BoosterPriceConfig::BoosterItem& first = currentPackage.items.front();
  GameUserItemManager::Instance->AddItem(first.item, first.count, 0, source + "_BuyItem");
  LevelWindows::ClosePop();
}

void UIBuyItem::WatchAd() {
  if (!GlobalVars::Ads) {
    return;
  }
  // Worked out before the ad starts, so it names the place where the player asked for the ad even
  // if the state has changed by its end.
  const std::string source = PurchaseSource("Click OnClickBuy On StartState!", "OnClickBuy On None State!");
  // One booster for an ad, whatever the package holds. It is the player's in the frame that counts the ad, even when
  // the window has gone meanwhile, or another has taken its place; only this window then closes.
  const GameItem item = currentPackage.items.front().item;
  const Action close = {this, [this] {
                          buySuccess = true;
                          Close();
                        }};
  // The booster is added before the close, the same order as in Buy, so the callback run by
  // OnHideOver finds it there.
  GlobalVars::Ads->ShowAds(kAdsPlacement, [item, source, close] {
    GameUserItemManager::Instance->AddItem(item, 1, 0, source + "_AdsItem");
    close();
  });
}

}  // namespace lh

/*
 * Plays earned videos one after another until the placement stops being active, and so measures
 * the daily cap from the outside. StartEdition starts the app under one skin with the ads switch,
 * the two limits and a single placement rule, and VideosUntilCapped then asks and counts in turn.
 * The count lies behind static calls, so it carries over between calls within a test.
 */
#include <memory>

#include "framework/app/app_loader.h"
#include "framework/app/app_skin.h"
#include "framework/framework_test.h"
#include "platform/core/wall_clock.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shop/ads/ads_limit_config.h"
#include "shop/ads/ads_play_setting.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

constexpr const char* kPlacement = "Daily";

/// The day's cap on videos, with a placement that is always allowed otherwise.
class DailyAdCapTest : public FrameworkTest {
 protected:
  void StartEdition(const AppSkin& skin) {
    // The lambda holds a reference and the build a pointer, so the skin must outlive their use.
    m_changeBuild = [&skin](BuildSettings& build) { build.Skin = &skin; };
    StartApp();
    auto settings = std::make_shared<LumenhallSettingData>();
    settings->moduleSwitch["Ads"] = {.cloudKey = "Ads", .state = true};
    settings->Record(adsLimitConfig) = {.normal = 5, .purchase = 10};
    LumenhalleApp::SettingData = settings;
    AdsPlaySetting rules;
    rules.logicUnits.push_back(std::make_shared<AdsPlaySetting::AdLogicUnit>(
        AdsPlaySetting::AdLogicUnit{.type = AdType::Banner, .logicPoint = kPlacement}));
    AdsPlaySetting::Init(std::move(rules));
  }

  /// How many earned videos it takes until no placement is active.
  static int VideosUntilCapped(int most) {
    for (int videos = 0; videos < most; ++videos) {
      if (!AdsPlaySetting::IsActive(kPlacement, false)) {
        return videos;
      }
      LumenhallAdsManager::OnCompleteShowAds(kPlacement);
    }
    // A result equal to `most` means that no cap showed, so `most` has to be above the expected
    // cap.
    return most;
  }
};

TEST_F(DailyAdCapTest, OneEditionCapsTheDaysVideosMoreForPlayersWhoNeverPaid) {
  StartEdition(AppSkin::Skin3());
  EXPECT_EQ(VideosUntilCapped(20), 5);
  // The limit rises to 10 while 5 videos already count for the day, so 10 - 5 = 5 more go through.
  PurchaseManager::TotalPurchase = 4.99f;
  EXPECT_EQ(VideosUntilCapped(20), 5) << "ten for a player who has paid";
  PurchaseManager::TotalPurchase = 0;

  WallClock::Advance(TimeSpan::FromDays(1));
  EXPECT_EQ(VideosUntilCapped(20), 5) << "a new day starts the count again";
}

TEST_F(DailyAdCapTest, OtherEditionsNeverCap) {
  StartEdition(AppSkin::Starloft());
  EXPECT_EQ(VideosUntilCapped(20), 20);
  EXPECT_EQ(LumenhallAdsManager::GetAdsCount(), 20);
}

}  // namespace
}  // namespace lh

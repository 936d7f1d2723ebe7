/*
 * Checks the shipped settings and the switches that turn features on. The asset is parsed twice,
 * once by the settings' own reader and once as plain JSON, and the two are compared by member
 * names, which brings out names the reader passed over. A switch is decided by its remote flag,
 * then by its default, but automatic play and the direct play state turn it off regardless. The
 * settings come from a bundle, so the app has to be started and the bundle loaded first.
 */
#include "framework/framework_test.h"
#include "platform/assets/asset.h"
#include "platform/core/json.h"
#include "platform/store/prefs.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/analytics/debug_switch.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/flags/fire_base_flag.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/ml_state.h"
#include "shop/subscription/subscription_config.h"

namespace lh {
namespace {

using SettingsTest = FrameworkTest;

/// The reader passes over a misspelt member, so look for each one among those that the record writes.
void ExpectOnlyKnownMembers(const Json& source, const Json& written, const std::string& path) {
  if (source.is_object()) {
    for (const auto& member : source.as_object()) {
      const std::string memberPath = path + "." + std::string(member.key());
      const Json* known = written.as_object().if_contains(member.key());
      // A fatal assertion ends just this call, before the null pointer is used; the callers go on
      // with their other members.
      ASSERT_TRUE(known) << memberPath;
      ExpectOnlyKnownMembers(member.value(), *known, memberPath);
    }
  } else if (source.is_array()) {
    for (size_t i = 0; i < source.as_array().size(); ++i) {
      // Elements are matched by position, which relies on the reader keeping their order and
      // number. Plain values are not compared.
      ExpectOnlyKnownMembers(source.at(i), written.at(i), path);
    }
  }
}

TEST_F(SettingsTest, TheShippedAssetIsComplete) {
  StartApp();
  LoadBundle("datas/gamedatas");
  // Has to come before the settings are assigned, as the switches are read from them.
  EXPECT_THROW(ModuleSwitch::Instance(), NullError);
  LumenhalleApp::SettingData = LumenhallSettingData::Load();
  const LumenhallSettingData& settings = LumenhallSettingData::Current();

  const Json written = ParseJson(ToJsonText(settings));
  // A feature's own record is checked with the table of events, which knows every record's type.
  const Json source = ParseJson(GameBundleManager::GetTextAsset("AppData")->Text());
  for (const auto& member : source.as_object()) {
    if (const Json* known = written.as_object().if_contains(member.key())) {
      ExpectOnlyKnownMembers(member.value(), *known, "AppData." + std::string(member.key()));
    }
  }
  for (const auto& entry : written.at("moduleSwitch").as_object()) {
    // A switch with an empty key is off even if its default is on, so a forgotten key would
    // silently disable the feature.
    EXPECT_NE(entry.value().at("cloudKey"), "") << entry.key();
  }
  // The lists are parallel: each booster needs a level at the same index.
  EXPECT_EQ(settings.PreGameBoosterLevel.size(), settings.PreGameBoosters.size());
  EXPECT_EQ(settings.PreGameBoosterLevelUserB.size(), settings.PreGameBoosters.size());
  EXPECT_EQ(settings.InGameBoosterLevel.size(), settings.InGameBoosters.size());
  EXPECT_TRUE(DateTime::TryParse(settings.StageToRoomConfig.upgradeDate));
  EXPECT_EQ(settings.DefaultCoin, 1000);
  EXPECT_GT(SubscriptionConfig::Instance().MaxHeartCount, settings.MaxHeart);
}

TEST_F(SettingsTest, ASwitchFollowsItsRemoteFlagOverItsDefault) {
  CloudFlag::SetInstance(std::make_unique<FireBaseFlag>());
  const ModuleSwitch::SwitchItem on{"Ads", true};
  const ModuleSwitch::SwitchItem off{"Ads", false};
  EXPECT_TRUE(on.IsActive());
  EXPECT_FALSE(off.IsActive());
  EXPECT_FALSE((ModuleSwitch::SwitchItem{"", true}.IsActive()));

  // A stored flag beats the default both ways, and 1 is the only value tried here that means on: 0
  // and 2 turn off even the switch that is on by default.
  for (const int remote : {0, 1, 2}) {
    Prefs::SetInt("FirebaseFlagCloudSwitchAds", remote);
    EXPECT_EQ(on.IsActive(), remote == 1);
    EXPECT_EQ(off.IsActive(), remote == 1);
  }
}

TEST_F(SettingsTest, EverySwitchIsOffWhileTheGamePlaysByItself) {
  // A minimal state that loads one bundle; being in a state derived from MLState is what the
  // switches react to.
  class DirectPlay final : public MLState {
    void OnFirstLoadStart() override {
      SubscribeBundle("ui/ui_login", false);
      LoadSubscribeBundles();
    }
    void OnLoadComplete() override {}
  };
  StartApp();
  const ModuleSwitch::SwitchItem on{"Ads", true};
  DebugSwitch debugSwitch;
  DebugSwitch::Instance = &debugSwitch;
  debugSwitch.AutoTest = true;
  EXPECT_FALSE(on.IsActive());
  // Turning it off again shows that the automatic test alone had kept the switch off.
  debugSwitch.AutoTest = false;
  EXPECT_TRUE(on.IsActive());

  Enter(std::make_shared<DirectPlay>());
  EXPECT_FALSE(on.IsActive());
}

}  // namespace
}  // namespace lh

/*
 * Builds the profiles of the editions from a fixed table and the settings. The first call of
 * `AppSkin::At` makes all of them, and later calls hand out references into the same list.
 * `MakeProfile` first fills in defaults derived from the edition's row, then lets the settings
 * replace them. Settings therefore have to be in place before a profile is first asked for, as
 * later changes to them are not picked up.
 */
#include "framework/app/app_skin.h"

#include <array>
#include <vector>

#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"

namespace lh {
namespace {

struct Edition {
  std::string_view name;
  std::string_view serverId;
  std::string_view word;  ///< Names its package.
  std::string_view productName;
  /// The edition's interstitial and rewarded-video ad units.
  std::string_view adInsertId;
  std::string_view adVideoId;
};

// The position of a row is the edition's index, which `Skin1()` and its siblings use as a fixed
// number, so rows must not change places. The first column also does the work of a key: it forms
// the folder names and the prefix of the edition's settings, and `Find` compares against it.
constexpr std::array<Edition, AppSkin::kCount> kEditions = {{
    {"Starloft", "lumen", "starloft", "Lumenhall", "d381f846eba1bd3a", "3ed7c071733a1a40"},
    {"Skin1", "hall1", "seacliff", "Lumenhall Seacliff", "7e609626ffaf9f7e", "57fb5309b1550dad"},
    {"Skin2", "hall2", "fernwood", "Lumenhall Fernwood", "e157868560387357", "e96c18bb1f6df75b"},
    {"Skin3", "hall3", "snowfield", "Lumenhall Snowfield", "480b259b7d85821c", "1b41dd6d278401e1"},
    {"Skin4", "hall4", "amberdune", "Lumenhall Amberdune", "d1934226908eb6a2", "11ea5fcda10058a5"},
    {"Skin5", "hall5", "millbrook", "Lumenhall Millbrook", "ffa45bcec5952587", "5644c32ef0d93870"},
    {"Skin6", "hall6", "moonmere", "Lumenhall Moonmere", "27be2ea880569ee2", "ca357b7a2e37ff5c"},
    {"Skin7", "hall7", "rosegate", "Lumenhall Rosegate", "00d063d040fca004", "65262a84e4014d8d"},
}};

// Pairs a settings key with the field it fills, so that one loop can serve them all.
struct Setting {
  std::string_view key;
  std::string AppSkin::*field;
};

// Only fields listed here can be replaced by a setting. The index, the folders, the server id and
// the package, product and APK names come from the table above alone.
constexpr Setting kSettings[] = {
    {"ga_key", &AppSkin::GA_Key},
    {"ga_secret", &AppSkin::GA_Screct},
    {"appsflyer_key", &AppSkin::AppsFlyerKey},
    {"kochava_key", &AppSkin::KochavaKey},
    {"talkingdata_id", &AppSkin::TalkingDataId},
    {"url_privacy_policy", &AppSkin::Url_PrivacyPolicy},
    {"url_user_service", &AppSkin::Url_UserService},
    {"url_rate_us", &AppSkin::Url_RateUs},
    {"support_email", &AppSkin::Support_Email},
    {"bugly_app_id", &AppSkin::BuglyAppId},
    {"facebook_id", &AppSkin::FacebookId},
    {"facebook_client_token", &AppSkin::FacebookClientToken},
    {"admob_id", &AppSkin::AdmobId},
    {"play_games_id", &AppSkin::GooglePlayGamesId},
    {"applovin_key", &AppSkin::ApplovinKey},
    {"applovin_api_key", &AppSkin::ApplovinApiKey},
    {"key_store", &AppSkin::KeyStore},
    {"key_alias", &AppSkin::KeyAlias},
    {"url_bundles", &AppSkin::BundleServers_Url},
    {"url_bundles_test", &AppSkin::BundleTestServers_Url},
    {"url_bundles_local", &AppSkin::BundleLocalServers_Url},
    {"ad_insert_id", &AppSkin::AdInsertId},
    {"ad_video_id", &AppSkin::AdVideoId},
    {"adjust_app_token", &AppSkin::AdjustKey_AppToken},
    {"adjust_purchase", &AppSkin::AdjustKey_Purchase},
    {"adjust_ads_10", &AppSkin::AdjustKey_ADS_V_COUNT_10},
    {"adjust_win_ads_15", &AppSkin::AdjustKey_ADS_V_COUNT_GAMEWIN_15},
    {"adjust_level_40_paying", &AppSkin::AdjustKey_Lv40And20Cent},
    {"adjust_finish_9", &AppSkin::AdjustKey_Finish9},
    {"adjust_high_value", &AppSkin::AdjustKey_HighValueUser},
};

constexpr int kMilestoneLevels[] = {21,  31,   41,   51,   71,   101,  201,  301,  401,  501,  601,  701, 801,
                                    901, 1001, 1101, 1201, 1301, 1401, 1501, 1601, 1701, 1801, 1901, 2001};

/// The edition's own setting, or else the one for all editions.
std::string ReadSetting(const Edition& edition, std::string_view key, std::string_view fallback) {
  // For `Skin2` and the key `ga_key`, `skin2.ga_key` wins, then `editions.ga_key`, then the
  // fallback.
  const std::string shared = Settings::Get(Format("editions.{0}", key), fallback);
  return Settings::Get(Format("{0}.{1}", ToLower(edition.name), key), shared);
}

AppSkin MakeProfile(int index) {
  const Edition& edition = kEditions[index];
  AppSkin skin;
  skin.Index = index;
  skin.Direction = Format("/{0}_Res", edition.name);
  skin.BundleDirection = Format("/Bundles_{0}", edition.name);
  skin.ServerId = edition.serverId;
  skin.Package_Name = Format("org.lumenhall.{0}", edition.word);
  skin.Pruduct_Name = edition.productName;
  skin.ApkName = edition.word;
  skin.Url_PrivacyPolicy = Format("{0}/privacy", Http::kServerAddress);
  skin.Url_UserService = Format("{0}/terms", Http::kServerAddress);
  // Uses the package name, which therefore has to be set first.
  skin.Url_RateUs = Format("{0}/store?id={1}", Http::kServerAddress, skin.Package_Name);
  skin.Support_Email = "support@lumenhall.invalid";
  skin.BundleServers_Url = Format("{0}/release", Http::kServerAddress);
  skin.BundleTestServers_Url = Format("{0}/test", Http::kServerAddress);
  // Copied before the settings are read, so a setting for the test address does not carry over to
  // the local one.
  skin.BundleLocalServers_Url = skin.BundleTestServers_Url;
  skin.AdInsertId = edition.adInsertId;
  skin.AdVideoId = edition.adVideoId;

  for (const Setting& setting : kSettings) {
    // The field's present value is passed as the fallback, so a default from above survives where
    // no setting exists.
    skin.*setting.field = ReadSetting(edition, setting.key, skin.*setting.field);
  }
  for (const int level : kMilestoneLevels) {
    // A level without a setting still gets an entry, with an empty token.
    skin.AdjustKey_Level[level] = ReadSetting(edition, Format("adjust_level_{0}", level), {});
  }
  return skin;
}

std::vector<AppSkin> MakeProfiles() {
  std::vector<AppSkin> profiles;
  for (int index = 0; index < AppSkin::kCount; ++index) {
    profiles.push_back(MakeProfile(index));
  }
  return profiles;
}

}  // namespace

const AppSkin& AppSkin::At(int index) {
  // A local static is initialised once, even when several threads arrive together. The list never
  // changes afterwards, so references and pointers into it stay valid until the program ends.
  static const std::vector<AppSkin> profiles = MakeProfiles();
  // `at` throws `std::out_of_range` for an index outside 0 to 7.
  return profiles.at(index);
}

// Searches the table rather than the profiles, so a name that matches nothing does not cause them
// to be built.
const AppSkin* AppSkin::Find(std::string_view name) {
  for (int index = 0; index < kCount; ++index) {
    if (EqualsIgnoreCase(name, kEditions[index].name)) {
      return &At(index);
    }
  }
  return nullptr;
}

}  // namespace lh

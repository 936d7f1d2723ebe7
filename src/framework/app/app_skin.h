#pragma once

#include <string>
#include <string_view>

#include "platform/core/ordered_map.h"

namespace lh {

/// The profile of one of the game's eight editions: its names, addresses, and its keys to outside services. Code that
/// differs by edition asks `App::Skin() == AppSkin::Starloft()`.
///
/// The profiles are made at first use and never change. Keys and tokens come from `Settings` (see docs/editions.md)
/// and are empty when not set there; never log them.
struct AppSkin {
  static constexpr int kCount = 8;

  static const AppSkin& Starloft() { return At(0); }
  static const AppSkin& Skin1() { return At(1); }
  static const AppSkin& Skin2() { return At(2); }
  static const AppSkin& Skin3() { return At(3); }
  static const AppSkin& Skin4() { return At(4); }
  static const AppSkin& Skin5() { return At(5); }
  static const AppSkin& Skin6() { return At(6); }
  static const AppSkin& Skin7() { return At(7); }
  static const AppSkin& At(int index);

  /// By the name of its function above, in any case. Null for any other name.
  static const AppSkin* Find(std::string_view name);

  bool operator==(const AppSkin& other) const { return Index == other.Index; }

  int Index = 0;
  std::string Direction;        ///< The resource folder.
  std::string BundleDirection;  ///< The bundle folder.
  std::string ServerId;
  std::string AppId;
  std::string Package_Name;
  std::string GA_Key;
  std::string GA_Screct;
  std::string AppsFlyerKey;
  std::string KochavaKey;
  std::string TalkingDataId;
  std::string Url_PrivacyPolicy;
  std::string Url_UserService;
  std::string Url_RateUs;
  /// Where the support window's letters go.
  std::string Support_Email;
  std::string BuglyAppId;
  std::string FacebookId;
  std::string FacebookClientToken;
  std::string AdmobId;
  std::string GooglePlayGamesId;
  std::string ApplovinKey;
  std::string ApplovinApiKey;
  std::string KeyStore;
  std::string KeyAlias;
  std::string Pruduct_Name;
  std::string BundleServers_Url;
  std::string BundleTestServers_Url;
  std::string BundleLocalServers_Url;
  std::string AdInsertId;
  std::string AdVideoId;
  std::string ApkName;
  std::string AdjustKey_AppToken;
  std::string AdjustKey_Purchase;
  std::string AdjustKey_ADS_V_COUNT_10;
  std::string AdjustKey_ADS_V_COUNT_GAMEWIN_15;
  std::string AdjustKey_Lv40And20Cent;
  std::string AdjustKey_Finish9;
  std::string AdjustKey_HighValueUser;
  /// The event token for reaching a level, by level: 21, 31, 41, 51, 71, and 101 to 2001 in steps of 100.
  OrderedMap<int, std::string> AdjustKey_Level;
};

}  // namespace lh

/*
 * Turns the plug-in's paid-impression messages into analytics events and stored totals. There are
 * two message forms, and both carry their data in the third '|' field. The dollar form gathers a
 * float in the database until a remote limit is reached. The micros form adds up whole millionths
 * of a dollar, sends a value event at one dollar, and then places the lifetime total in a tier.
 * Each callback catches what its steps throw and logs it, so whatever was stored or sent before
 * the throw stays done.
 */
#include <cfenv>
#include <cmath>
#include <stdexcept>

#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/services/app_analytics.h"
#include "platform/services/token_attribution.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shop/mediation/torvinex_ads.h"

namespace lh {
namespace {

// The two forms keep separate stores. A total key only gathers; a pending key goes back to 0 once
// its event is sent.
constexpr const char* kDollarTotalKey = "ApplovinRevenueTotal";
constexpr const char* kDollarPendingKey = "ApplovinRevenue";
constexpr const char* kMicrosPendingKey = "adRevenue_Value";
constexpr const char* kMicrosTotalKey = "TotalAdRevenue_Value";
constexpr const char* kTracksKey = "FirebaseRevenueTracks";
constexpr const char* kLimitFlag = "ApplovinRevenueLimit";
constexpr float kDefaultDollarLimit = 0.1f;
constexpr double kMicrosPerDollar = 1'000'000;
/// Dollars that the micros form gathers before its value event.
constexpr double kMicrosEventDollars = 1.0;
/// The tiny tiers are tenths of a dollar, counted as the single-precision 0.1 is.
constexpr double kTinyStep = 0.100000001490116;
// Totals of 20 dollars and more all share this tier.
constexpr int64_t kTopTier = 20;

// The dollar form: the third field cut at '&'.
constexpr size_t kDetailParts = 11;
// Positions among the '&' parts; the parts at 0 to 3 are not read here.
constexpr size_t kRevenuePart = 4;
constexpr size_t kCountryPart = 5;
constexpr size_t kNetworkPart = 6;
constexpr size_t kUnitPart = 7;
constexpr size_t kFormatPart = 8;
constexpr size_t kPlacementPart = 9;
constexpr size_t kCreativePart = 10;
constexpr size_t kRevenueField = 2;

/// Only the third field of a revenue message is read.
std::string RevenueField(const std::string& message) {
  const std::vector<std::string> fields = Split(message, '|');
  if (fields.size() <= kRevenueField) {
    throw std::invalid_argument(Format("a revenue message has {0} fields, not 3", fields.size()));
  }
  return fields[kRevenueField];
}

std::vector<std::string> DollarDetails(const std::string& message) {
  std::vector<std::string> parts = Split(RevenueField(message), '&');
  // The highest position read is 10, so this one check lets the callers index the parts freely.
  // Extra parts pass unread.
  if (parts.size() < kDetailParts) {
    throw std::invalid_argument(Format("a revenue message has {0} details, not {1}", parts.size(), kDetailParts));
  }
  return parts;
}

void SendImpression(const std::vector<std::string>& parts) {
  FireBaseDimension::LogEvent(FireBaseDimension::TXAd_Revenue, {{"Revenue", parts[kRevenuePart]},
                                                                {"Country", parts[kCountryPart]},
                                                                {"Network", parts[kNetworkPart]},
                                                                {"UnitId", parts[kUnitPart]},
                                                                {"Format", parts[kFormatPart]},
                                                                {"Placement", parts[kPlacementPart]},
                                                                {"CreativeId", parts[kCreativePart]}});
  // The amount goes out as text above and as a number here. Text that is no number throws at this
  // point, after the first event was sent and before any dollars are gathered.
  AppAnalytics::Get().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                 {"ad_source", parts[kNetworkPart]},
                                                 {"ad_unit_name", parts[kUnitPart]},
                                                 {"ad_format", parts[kFormatPart]},
                                                 {"value", TorvinexADS::StringToDouble(parts[kRevenuePart])},
                                                 {"currency", "USD"}});
}

/// The standard purchase parameters that mark ad revenue.
EventValues RevenueValues(double value) {
  return {{FireBaseDimension::Currency, "USD"},
          {FireBaseDimension::Value, value},
          {FireBaseDimension::Coupon, "AdsRevenue"}};
}

float DollarLimit() {
  const std::string limit = CloudFlag::Instance().GetStringFlag(kLimitFlag);
  // An unset flag gives 0.1 dollars. A flag that does not parse gives 0, and then any amount that
  // is not negative reports at once.
  return limit.empty() ? kDefaultDollarLimit : TryParse<float>(limit).value_or(0);
}

/// Dollars gather until the limit, and then report as a purchase of a valuable player.
void GatherDollars(float revenue) {
  DB::SetFloat(kDollarTotalKey, DB::GetFloat(kDollarTotalKey) + revenue);
  const float pending = DB::GetFloat(kDollarPendingKey) + revenue;
  // With a limit of 0.1, a stored 0.07 plus 0.04 makes 0.11: both events carry the full 0.11 and
  // the store restarts at 0, with no remainder carried over. Below the limit only the stored sum
  // changes.
  if (pending < DollarLimit()) {
    DB::SetFloat(kDollarPendingKey, pending);
    return;
  }
  FireBaseDimension::LogEvent("purchase", RevenueValues(pending));
  FireBaseDimension::LogEvent("HighValueUser", RevenueValues(pending));
  DB::SetFloat(kDollarPendingKey, 0);
  TokenAttribution::Get().Track({.token = App::Skin().AdjustKey_HighValueUser});
}

/// To one decimal, a half to the even digit.
double RoundToTenth(double value) {
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // then put back for other code. 0.25 becomes 2.5, then 2, and gives 0.2; 0.75 becomes 7.5, then
  // 8, and gives 0.8.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value * 10) / 10;
  std::fesetround(mode);
  return rounded;
}

}  // namespace

double TorvinexADS::StringToDouble(std::string_view text) {
  if (text.empty()) {
    GameDebug::LogError("StringToDouble", "Error happend when convert to double, string value is: ");
    return 0;
  }
  return Parse<double>(text);
}

void TorvinexADS::ApplovinRevenueCallback(const std::string& message) {
  GameDebug::Log(logTag, message);
  try {
    const std::vector<std::string> parts = DollarDetails(message);
    SendImpression(parts);
    const std::string& revenueText = parts[kRevenuePart];
    const std::optional<float> revenue = TryParse<float>(revenueText);
    // The impression is already out here; an amount that does not parse is neither gathered nor
    // attributed.
    if (!revenue) {
      return;
    }
    GatherDollars(*revenue);
    TokenAttribution::Get().TrackAdRevenue({.source = "applovin_max_sdk",
                                            .revenue = TryParse<double>(revenueText).value_or(0),
                                            .currency = "USD",
                                            .network = parts[kNetworkPart],
                                            .unit = parts[kUnitPart],
                                            .placement = parts[kPlacementPart]});
  } catch (const std::exception& error) {
    Log::Error(message + ":" + error.what());
  }
}

void TorvinexADS::AdmobRevenueCallback(const std::string& message) {
  try {
    // Only the text before the first '-' counts: "250000-x" gives 250000 micros, which is 0.25
    // dollars.
    const int64_t micros = Parse<int64_t>(Split(RevenueField(message), '-').front());
    // Both sums stay integers in the database, so many tiny amounts add up without rounding loss;
    // the division happens only on the values read back. They are stored before any report, so a
    // later throw does not lose the amount.
    DB::SetLong(kMicrosPendingKey, DB::GetLong(kMicrosPendingKey) + micros);
    DB::SetLong(kMicrosTotalKey, DB::GetLong(kMicrosTotalKey) + micros);
    const double pending = static_cast<double>(DB::GetLong(kMicrosPendingKey)) / kMicrosPerDollar;
    const double total = static_cast<double>(DB::GetLong(kMicrosTotalKey)) / kMicrosPerDollar;
    const double total1 = RoundToTenth(total);
    // Cut from the unrounded total, so rounding cannot lift a player into the next dollar tier:
    // 1.96 gives a total1 of 2.0 but a whole of 1.
    const auto whole = static_cast<int64_t>(total);
    const auto dollars = static_cast<float>(static_cast<double>(micros) / kMicrosPerDollar);
    LocalUser::Current().LogRevenueADS(dollars);
    GameDebug::Log(logTag, Format("TorvinexAds Revenue: currentValue:{0} totalValue:{1}", dollars, pending));
    if (pending >= kMicrosEventDollars) {
      FireBaseDimension::LogEvent("purchase", RevenueValues(pending));
      DB::SetLong(kMicrosPendingKey, 0);
      GameDebug::Log(logTag, Format("TorvinexAds Revenue:LogEvent value:{0}", pending));
    }
    SendRevenueTier(total1, whole);
    GameDebug::Log(logTag, Format("TorvinexAds Total Revenue:LogEvent value:{0}", total1));
  } catch (const std::exception& error) {
    Log::Error(message + ":" + error.what());
  }
}

/// A design event for the tier of the whole revenue, once a day each; a tier of whole dollars also sends its step
/// event, once on this device.
void TorvinexADS::SendRevenueTier(double total1, int64_t whole) {
  // The stored names are read on first use. While the list is still empty, each call reads it
  // again.
  if (m_revenuesTracks.empty()) {
    m_revenuesTracks = DB::GetStringArray(kTracksKey);
  }
  if (whole < 1) {
    // The step is a hair above 0.1, so a rounded tenth lands one tier lower: 0.1 gives 0, 0.3
    // gives 2, and 1.0, rounded up from 0.96, gives 9. The tiny tiers therefore run from 0 to 9.
    const int64_t tenths = total1 < kTinyStep ? 0 : static_cast<int64_t>(total1 / kTinyStep);
    // The daily key holds total1, not the tier, so 0.1 and 0 are gated separately although both
    // count as tier 0.
    if (App::StartPerDayLogic("ADSRevenue" + ToText(total1))) {
      GA::LogEvent(Format("ADSRevenue:Tiny:{0}", tenths));
    }
    return;
  }
  SendNormalTier(std::min(whole, kTopTier));
  DB::SetStringArray(kTracksKey, m_revenuesTracks);
}

// Two separate gates: the stored list lets a tier's step event out once, and the daily check lets
// its design event out once a day. Tier 7 is remembered as "ADSRevenue7" and sent as
// "ADSRevenue:Normal:07". Only the current tier is handled, so a total that jumps from 2 to 5
// dollars sends nothing for 3 and 4.
void TorvinexADS::SendNormalTier(int64_t tier) {
  const std::string name = Format("ADSRevenue{0}", tier);
  if (std::ranges::find(m_revenuesTracks, name) == m_revenuesTracks.end()) {
    FireBaseDimension::LogOnceStepEvent(name);
    m_revenuesTracks.push_back(name);
  }
  if (App::StartPerDayLogic(name)) {
    GA::LogEvent(Format("ADSRevenue:Normal:{0:D2}", tier));
  }
}

}  // namespace lh

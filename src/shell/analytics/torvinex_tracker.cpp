/*
 * Turns the attribution answer into player dimensions and starts GA with them. LoadInstallData
 * keeps the media source and campaign in App, then Init_GA_TD runs either directly or as the
 * callback of FireBaseDimension::Init, depending on whether the campaign flag has text.
 * Classification reads those App fields together with flags and stored scores, so the fields must
 * be filled first. Listeners of OnLoadAFInstallData hear of the install last.
 */
#include "shell/analytics/torvinex_tracker.h"

#include "framework/app/app.h"
#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/services/install_attribution.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/flags/cloud_flag.h"
#include "stage/stage_data.h"

namespace lh {
namespace {

constexpr const char* kOrganic = "Organic";
constexpr std::string_view kPurchaseCampaignsFlag = "PurchaseCampaignRoas";
constexpr int kLeastHighValueScore = 10;
constexpr int kStagesPerSection = 10;
constexpr int kLastSection = 11;
constexpr float kMinutesPerDay = 60 * 24;
// Must ascend, because GetPlayDays takes the first bound that is not below the player's days.
constexpr int kPlayDayBounds[] = {5, 10, 15, 20, 25, 30, 40, 50, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};

/// What a media source may contain, and the ad network that stands for; the first that fits counts.
constexpr std::pair<std::string_view, std::string_view> kAdNetworks[] = {
    {"engineads", "EngineAds"}, {"facebook", "Facebook"},     {"adwords", "Adwords"},
    {"google", "Adwords"},      {"ironsource", "IronSource"}, {"applovin", "Applovin"},
    {"vungle", "Vungle"},       {"mopub", "Mopub"},           {"chartboost", "Chartboost"},
};

// Only the campaign decides whether a player is organic, by an exact match. The media source is
// lowered before the search, so the table's parts must be lower case: "Facebook Ads" gives
// "Facebook", and a source that fits no part gives "Other".
std::string TrafficSource() {
  if (App::Campaign == kOrganic) {
    return kOrganic;
  }
  for (const auto& [part, network] : kAdNetworks) {
    if (Contains(ToLower(App::MediaSource), part)) {
      return std::string(network);
    }
  }
  return "Other";
}

// The order matters because GA keeps only the first Dimension1 of a run. A listed campaign reports
// "Purchase" and changes the user type, so the traffic source is not reported after it. A high
// score then replaces the user type but leaves a "Purchase" dimension as it was.
void ClassifyPlayer() {
  if (TorvinexTracker::Contains(App::Campaign, CloudFlag::Instance().GetStringFlag(kPurchaseCampaignsFlag))) {
    GA::Dimension1("Purchase");
    App::SetUserType(App::UserType::AdvertisePurchase);
  }
  if (DB::GetInt("HighValueUserScore", 0) >= kLeastHighValueScore) {
    App::SetUserType(App::UserType::HighValue);
  }
  if (App::GetUserType() == App::UserType::Normal) {
    GA::Dimension1(TrafficSource());
  }
  const bool group_b = App::ABUser != 0;
  GA::Dimension2(App::isVersionNewUser ? (group_b ? "New_B" : "New_A") : (group_b ? "Upgrade_B" : "Upgrade_A"));
  GA::Dimension3(TorvinexTracker::GetPlayDays());
}

/// The remote flags carry a guess at whether a new player will leave or pay; each is reported once a day.
void ReportPredictions() {
  App::AIChurn = CloudFlag::Instance().GetIntFlag("UserChurn", 0);
  App::AIPurchase = CloudFlag::Instance().GetIntFlag("UserPurchase", 0);
  // Integer division makes sections of ten stages, and the last one takes the rest: stage 37 gives
  // 3, stage 110 and above give 11.
  const std::string stage_section = ToText(std::min(DB::GetInt("AvailabeStage", 1) / kStagesPerSection, kLastSection));
  const std::string lifetime_section = ToText(std::min(App::LT, kLastSection));

  // The daily check comes last, so it is asked only for a new player whose flag is 1.
  if (App::AIChurn == 1 && App::isVersionNewUser && App::StartPerDayLogic("AIChurn")) {
    GA::LogEvent("AI:Churn");
    GA::LogEvent("AI:Section:Churn" + stage_section);
    GA::LogEvent("AI:Section:ChurnLT" + lifetime_section);
    InstallAttribution::Get().SendEvent("AI_Churn");
    FireBaseDimension::LogEvent("AIChurn");
  }
  if (App::AIPurchase == 1 && App::isVersionNewUser && App::StartPerDayLogic("AIPurchase")) {
    GA::LogEvent("AI:Purchase");
    GA::LogEvent("AI:Section:PurchaseLT" + lifetime_section);
    InstallAttribution::Get().SendEvent("AI_Purchase");
    FireBaseDimension::LogEvent("AIPurchase");
  }
}

}  // namespace

void TorvinexTracker::LoadInstallData(const std::string& conversionData) {
  const std::optional<Json> data = TryParseJson(conversionData);
  if (!data || !data->is_object()) {
    return;
  }
  App::MediaSource = MemberOr<std::string>(*data, "media_source", kOrganic);
  App::Campaign = MemberOr<std::string>(*data, "campaign", kOrganic);

  // Classifying needs the list of campaigns. Until a run has stored one, it waits for the flags.
  if (IsBlank(CloudFlag::Instance().GetStringFlag(kPurchaseCampaignsFlag))) {
    FireBaseDimension::Init(&Init_GA_TD);
  } else {
    FireBaseDimension::Init(nullptr);
    Init_GA_TD();
  }

  const std::string campaign_id(Trim(MemberOr<std::string>(*data, "campaign_id")));
  // Listeners get the members as they came, without the "Organic" that App holds in place of a
  // missing one.
  OnLoadAFInstallData.Raise(MemberOr<std::string>(*data, "media_source"), MemberOr<std::string>(*data, "campaign"),
                            campaign_id.empty() ? "null" : campaign_id);
}

// The dimensions are set before GA becomes active, so no queued design event leaves ahead of them.
void TorvinexTracker::Init_GA_TD() {
  GA::Init();
  ClassifyPlayer();
  GA::SetActive(true);
  ReportPredictions();
  StageData::InitDimensions();
}

void TorvinexTracker::OnceStepTracker(std::string_view stepName) {
  if (App::isVersionNewUser) {
    GA::OnceOnlyStepEvent(stepName);
    FireBaseDimension::LogOnceStepEvent(stepName);
  }
}

void TorvinexTracker::LogEvent(std::string_view key, const std::vector<TrackerItem>& parameters) {
  if (parameters.empty()) {
    GA::LogEvent(key);
  }
}

std::string TorvinexTracker::GetPlayDays() {
  const float days = static_cast<float>(App::PlayMinutes) / kMinutesPerDay;
  int from = 0;
  for (const int to : kPlayDayBounds) {
    // Upper bounds are inclusive: exactly 5 days give "Day0-5", and 7 days (10080 minutes) give
    // "Day5-10". Beyond the last bound, 400 days give "Day360".
    if (days <= static_cast<float>(to)) {
      return Format("Day{0}-{1}", from, to);
    }
    from = to;
  }
  return Format("Day{0}", from);
}

// An empty part would be contained in every target.
bool TorvinexTracker::Contains(std::string_view target, std::string_view checkList) {
  const auto is_in_target = [target](const std::string& part) {
    // The qualifier is needed, as a plain Contains would find this class's own method. Lowering
    // both sides makes "US_Purchase_01" match the list "roas,PURCHASE".
    return !IsBlank(part) && lh::Contains(ToLower(target), part);
  };
  return std::ranges::any_of(Split(ToLower(checkList), ','), is_in_target);
}

}  // namespace lh

/*
 * Decides whether a placement may show an ad now, and keeps the counters that decision rests on. A
 * unit comes from a remote flag or else from the settings, and GetState tests it in a fixed order
 * where the first refusal wins: pause, counts and lifetime day, cool-down, stage, spacing, then
 * video readiness or the common gap. Record closes the loop after an ad by raising the counters
 * that GetState will read next time. The state is static and shared by all callers, so Init has to
 * run before units from the settings can be found. A separate daily count of rewarded videos is
 * consulted by IsActive.
 */
#include "shop/ads/ads_play_setting.h"

#include <algorithm>

#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "framework/app/device_info.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "shell/analytics/fire_base_dimension.h"
#include "shell/analytics/ga.h"
#include "shell/data/db.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/flags/cloud_flag.h"
#include "shell/flags/module_switch.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/count_down_manager.h"
#include "shell/time/per_day_logic_manager.h"
#include "shop/ads/ads_adapter.h"
#include "shop/ads/ads_limit_config.h"
#include "shop/purchases/purchase_manager.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "AdsPlaySetting";

using ShowResult = AdsPlaySetting::ShowResult;

void LogRefusal(std::string_view logicPoint, const std::string& why) {
  GameDebug::Log(kTag, std::string(logicPoint) + why);
}

// True once the limit is used up. A limit of 3 lets counts 0, 1 and 2 through and refuses at 3; a
// limit of 0 or below never refuses.
bool Limits(int limit, int count) {
  return limit >= 1 && count >= limit;
}

/// The cool-down of a placement is named by the placement asked for, which never holds a "_".
bool CoolingDown(std::string_view logicPoint) {
  return CountDownManager::Instance &&
         CountDownManager::Instance->HasCountDown(std::string(logicPoint), CountDownType::Local);
}

// Blank or unreadable text gives empty counters instead of an error, so a damaged store cannot
// stop the start. The next save then overwrites it.
JsonTemplate<AdsPlaySetting::AdPlayData> LoadPlayDatas() {
  const std::string stored = DB::GetString(AdsPlaySetting::kPlayDatasKey);
  if (IsBlank(stored)) {
    return {};
  }
  try {
    return FromJsonText<JsonTemplate<AdsPlaySetting::AdPlayData>>(stored);
  } catch (const JsonError& error) {
    GameDebug::LogError(kTag, Format("The stored ad counters cannot be read, and start again: {0}", error.what()));
    return {};
  }
}

}  // namespace

void AdsPlaySetting::Init() {
  Init(LumenhallSettingData::Current().Record(adsPlaySetting));
}

// Replaces the whole instance, so rules and counters from an earlier call are dropped and the
// counters are read from the store again.
void AdsPlaySetting::Init(AdsPlaySetting rules) {
  Instance = std::make_shared<AdsPlaySetting>(std::move(rules));
  // FindAssetUnit dereferences each entry without a check, so null entries must go first.
  std::erase(Instance->logicUnits, nullptr);
  Instance->playDatas = LoadPlayDatas();
  // Has to follow the load: it clears the per-start counts and spacing that the previous session
  // stored.
  RefreshPerOpen();
}

void AdsPlaySetting::ResetRun() {
  m_cacheUnits = {};
  m_pauseTime = 0;
  m_startPauseTime = 0;
  m_lastAype = AdType::Native;
  m_lastAdTime = 0;
}

std::shared_ptr<AdsPlaySetting::AdLogicUnit> AdsPlaySetting::FindAssetUnit(std::string_view logicPoint) {
  if (!Instance) {
    return nullptr;
  }
  const auto found = std::ranges::find_if(Instance->logicUnits,
                                          [logicPoint](const auto& unit) { return unit->logicPoint == logicPoint; });
  return found != Instance->logicUnits.end() ? *found : nullptr;
}

// Looks in the run's cache before the remote flag, so a unit is parsed once and everyone shares
// the same record. A change to the flag after that has no effect until the cache is cleared.
std::shared_ptr<AdsPlaySetting::AdLogicUnit> AdsPlaySetting::FindRemoteUnit(std::string_view logicPoint) {
  const std::string key(logicPoint);
  if (const auto* cached = m_cacheUnits.Find(key)) {
    // May be null, for a flag that failed to parse earlier; GetUnit then falls back to the
    // settings.
    return *cached;
  }
  const std::string text = CloudFlag::Instance().GetStringFlag(logicPoint);
  if (IsBlank(text)) {
    // A blank flag is not cached, so a value that arrives later in the run is still picked up.
    return nullptr;
  }
  try {
    auto unit = std::make_shared<AdLogicUnit>(FromJsonText<AdLogicUnit>(text));
    m_cacheUnits.TryAdd(key, unit);
    return unit;
  } catch (const JsonError& error) {
    GameDebug::LogError(kTag, Format("The remote ad unit {0} cannot be read, and the shipped one is used: {1}",
                                     logicPoint, error.what()));
    // Read once a run, as a good one is.
    m_cacheUnits.TryAdd(key, nullptr);
    return nullptr;
  }
}

// Writes into the shared record, replacing whatever cool-down the rule had, even a longer one. At
// 1024 MB or less an interstitial set to 30 or 900 seconds gets 600.
void AdsPlaySetting::ApplyLowMemoryRule(AdLogicUnit& unit) {
  if (DeviceInfo::Instance().systemMemorySize <= kLowMemoryMB && unit.type == AdType::Insert) {
    unit.watchCD = kLowMemoryWatchCD;
  }
}

std::shared_ptr<AdsPlaySetting::AdLogicUnit> AdsPlaySetting::GetUnit(std::string_view logicPoint) {
  std::shared_ptr<AdLogicUnit> unit = FindRemoteUnit(logicPoint);
  if (!unit) {
    unit = FindAssetUnit(logicPoint);
  }
  if (unit) {
    ApplyLowMemoryRule(*unit);
  }
  return unit;
}

// Never creates a record. The pointer leads into a vector, so it must not be kept across a call
// that may add a placement.
AdsPlaySetting::AdPlayData* AdsPlaySetting::FindPlayData(std::string_view logicPoint) {
  if (!Instance) {
    return nullptr;
  }
  std::vector<AdPlayData>& datas = Instance->playDatas.values;
  const auto found = std::ranges::find(datas, logicPoint, &AdPlayData::logicPoint);
  return found != datas.end() ? &*found : nullptr;
}

AdsPlaySetting::AdPlayData& AdsPlaySetting::GetAdPlayData(std::string_view logicPoint) {
  if (AdPlayData* data = FindPlayData(logicPoint)) {
    return *data;
  }
  if (!Instance) {
    // A remote unit can be found without Init, so an empty instance is made here to hold its
    // counters.
    Instance = std::make_shared<AdsPlaySetting>();
  }
  return Instance->playDatas.values.emplace_back(AdPlayData{.logicPoint = std::string(logicPoint)});
}

// The tests for the day, the start, the level and the first lifetime day all report CountErr, so a
// caller cannot tell them apart; only the log names the one that refused.
ShowResult AdsPlaySetting::CheckCounts(std::string_view logicPoint, const AdLogicUnit& unit, const AdPlayData& data) {
  if (Limits(unit.perDayCount, data.perDayPlayCount)) {
    LogRefusal(logicPoint, Format(" 每日只能播放:{0}", unit.perDayCount));
    return ShowResult::CountErr;
  }
  if (Limits(unit.perOpenCount, data.perOpenPlayCount)) {
    LogRefusal(logicPoint, Format(" 每次打开只能播放:{0}", unit.perOpenCount));
    return ShowResult::CountErr;
  }
  if (Limits(unit.perStageCount, data.perStagePlayCount)) {
    LogRefusal(logicPoint, Format(" 每关只能播放:{0}", unit.perStageCount));
    return ShowResult::CountErr;
  }
  // With lt at 3, an App::LT of 2 is refused and 3 passes.
  if (unit.lt >= 1 && App::LT < unit.lt) {
    LogRefusal(logicPoint, Format(" 活跃的第:{0}天才能播放广告!", unit.lt));
    return ShowResult::CountErr;
  }
  return ShowResult::Success;
}

// The range includes its start and excludes its end: stageStart 5 and stageEnd 10 allow stages 5
// to 9. A bound at 0 or below leaves that side open.
bool AdsPlaySetting::OutOfStage(const AdLogicUnit& unit) {
  const int stage = LocalUser::Current().AvailabeStage;
  const bool belowStart = unit.stageStart >= 1 && stage < unit.stageStart;
  const bool pastEnd = unit.stageEnd >= 1 && stage >= unit.stageEnd;
  return belowStart || pastEnd;
}

// Spacing is tested last on purpose of order: ShowAds lowers it only on SpaceErr, so calls refused
// here for a cool-down or a stage do not use it up.
ShowResult AdsPlaySetting::CheckCoolDowns(std::string_view logicPoint, const AdLogicUnit& unit,
                                          const AdPlayData& data) {
  if (unit.watchCD >= 1 && CoolingDown(logicPoint)) {
    LogRefusal(logicPoint, " 播放CD剩余:" + GetCountDownStr(logicPoint));
    return ShowResult::CDErr;
  }
  if (OutOfStage(unit)) {
    LogRefusal(logicPoint, Format(" 通过第{0}关才生效", unit.stageStart));
    return ShowResult::StageErr;
  }
  // Both values are needed: if a rule no longer sets a spacing, steps left in the stored counter
  // stop mattering.
  if (unit.showSpace >= 1 && data.space >= 1) {
    LogRefusal(logicPoint, Format(" 再调用{0}次才生效", data.space));
    return ShowResult::SpaceErr;
  }
  return ShowResult::Success;
}

// The last test, different for each ad type. A video only has to be ready at the adapter, banners
// and native ads pass, and interstitials must keep their distance from the last recorded ad.
ShowResult AdsPlaySetting::CheckCommonGap(std::string_view logicPoint, const AdLogicUnit& unit) {
  switch (unit.type) {
    case AdType::Video:
      return GlobalVars::Ads && GlobalVars::Ads->CanPlayVideo(unit.GetAdUnitId()) ? ShowResult::Success
                                                                                  : ShowResult::NoAds;
    case AdType::Banner:
    case AdType::Native:
      return ShowResult::Success;
    case AdType::Insert:
      break;
  }
  const float gap = static_cast<float>(CloudFlag::Instance().GetIntFlag(kCommonGapFlag, kDefaultCommonGap));
  const float now = Time::Now();
  // Interstitials keep twice the common gap after the last ad of any kind.
  if (now - m_lastAdTime > 2 * gap) {
    return ShowResult::Success;
  }
  LogRefusal(logicPoint, " 因广告公共CD " + ToText(m_lastAdTime - now + gap) + "秒后才生效");
  return ShowResult::CDErr;
}

ShowResult AdsPlaySetting::GetState(std::string_view logicPoint) {
  const std::shared_ptr<AdLogicUnit> unit = GetUnit(logicPoint);
  if (!unit) {
    return ShowResult::NoAds;
  }
  // The checks below add no counter record, which matters because growth of the vector could leave
  // this reference dangling.
  const AdPlayData& data = GetAdPlayData(logicPoint);
  // The pause ends by itself as engine time moves on; nothing has to reset it. Videos ignore it.
  if (m_pauseTime > 0 && unit->type == AdType::Insert && Time::Now() - m_startPauseTime < m_pauseTime) {
    return ShowResult::CDErr;
  }
  if (const ShowResult counts = CheckCounts(logicPoint, *unit, data); counts != ShowResult::Success) {
    return counts;
  }
  if (const ShowResult coolDowns = CheckCoolDowns(logicPoint, *unit, data); coolDowns != ShowResult::Success) {
    return coolDowns;
  }
  return CheckCommonGap(logicPoint, *unit);
}

bool AdsPlaySetting::IsActive(std::string_view logicPoint, bool track) {
  // These two conditions come on top of GetState, so a placement can be inactive here while
  // GetState alone reports Success.
  if (LumenhallAdsManager::IsOutOfADToday() || !ModuleSwitch::Instance().Get("Ads").IsActive()) {
    return false;
  }
  const ShowResult state = GetState(logicPoint);
  const std::shared_ptr<AdLogicUnit> unit = GetUnit(logicPoint);
  if (!unit) {
    return false;
  }
  // Without tracking the answer is the same, but no event is sent; use that for checks that do not
  // really offer the ad.
  if (state != ShowResult::Success || !track) {
    return state == ShowResult::Success;
  }
  const std::string point(logicPoint);
  if (unit->type == AdType::Video) {
    GA::LogEvent("ADS_V_Show:" + point);
    FireBaseDimension::LogEvent("ADS_V_Show_" + point);
  } else if (unit->type == AdType::Insert) {
    GA::LogEvent("ADS_I_Show:" + point);
    FireBaseDimension::LogEvent("ADS_I_Show_" + point);
  }
  return true;
}

// Does nothing for a placement that has no unit or no counters yet. GetState creates the counters,
// so it must have been asked for this placement before.
void AdsPlaySetting::Record(std::string_view logicPoint) {
  if (IsBlank(logicPoint)) {
    return;
  }
  const std::shared_ptr<AdLogicUnit> unit = GetUnit(logicPoint);
  AdPlayData* data = FindPlayData(logicPoint);
  if (!unit || !data) {
    return;
  }
  m_lastAype = unit->type;
  // Set for every ad type, so a watched video also delays the next interstitial.
  m_lastAdTime = Time::Now();
  // A count rises only while its limit is set. If a remote unit later adds a limit, plays from
  // before that are not held against the player.
  data->perDayPlayCount += unit->perDayCount > 0 ? 1 : 0;
  data->perOpenPlayCount += unit->perOpenCount > 0 ? 1 : 0;
  data->perStagePlayCount += unit->perStageCount > 0 ? 1 : 0;
  if (unit->showSpace > 0) {
    // Refilled in full after each ad and not added to what was left: showSpace 2 means two refused
    // calls before the next ad.
    data->space = unit->showSpace;
  }
  Save();
}

void AdsPlaySetting::SpaceReduce(std::string_view logicPoint) {
  if (IsBlank(logicPoint)) {
    return;
  }
  GetUnit(logicPoint);
  AdPlayData* data = FindPlayData(logicPoint);
  if (!data) {
    return;
  }
  // Held at 0, so extra calls cannot build up credit against the spacing set by the next ad.
  data->space = std::max(data->space - 1, 0);
  Save();
}

void AdsPlaySetting::RefreshPerOpen() {
  if (!Instance) {
    return;
  }
  bool changed = false;
  for (AdPlayData& data : Instance->playDatas.values) {
    // Notes whether anything was set before clearing it, so a start with nothing to reset writes
    // nothing to the store.
    changed |= data.perOpenPlayCount > 0 || data.space > 0;
    data.perOpenPlayCount = 0;
    data.space = 0;
  }
  if (changed) {
    Save();
  }
}

// Clears only the daily counts; the counts per start and per level and the spacing have their own
// moments.
void AdsPlaySetting::RefreshPerDay() {
  if (!Instance) {
    return;
  }
  bool changed = false;
  for (AdPlayData& data : Instance->playDatas.values) {
    changed |= data.perDayPlayCount > 0;
    data.perDayPlayCount = 0;
  }
  if (changed) {
    Save();
  }
}

void AdsPlaySetting::RefreshPerStage() {
  if (!Instance) {
    return;
  }
  // Stored with the next save.
  for (AdPlayData& data : Instance->playDatas.values) {
    data.perStagePlayCount = 0;
  }
}

// A new call replaces the running pause instead of extending it, and a time of 0 or below lifts
// it.
void AdsPlaySetting::Pause(float time) {
  m_pauseTime = time;
  m_startPauseTime = Time::Now();
}

std::string AdsPlaySetting::GetCountDownStr(std::string_view logicPoint) {
  if (!CountDownManager::Instance) {
    return "00:00:00";
  }
  return CountDownManager::Instance->GetCountDownStr(std::string(logicPoint), CountDownType::Local, false);
}

void AdsPlaySetting::Save() {
  if (Instance) {
    DB::SetString(kPlayDatasKey, ToJsonText(Instance->playDatas));
  }
}

// Chosen by the type alone, from the current skin; the record's own adUnitId and unitIdIos are not
// read here.
std::string AdsPlaySetting::AdLogicUnit::GetAdUnitId() const {
  switch (type) {
    case AdType::Video:
      return App::Skin().AdVideoId;
    case AdType::Insert:
      return App::Skin().AdInsertId;
    case AdType::Banner:
    case AdType::Native:
      break;
  }
  GameDebug::LogError(kTag, "Invalid video type :" + std::string(EnumName(type)));
  return {};
}

// The first call on a new day drops yesterday's count, and later calls that day return at once.
// IsOutOfADToday runs it before reading the count, so an old total cannot block the new day.
void LumenhallAdsManager::CheckPerDayLogic() {
  if (PerDayLogicManager::IsTodayExcuted(std::string(kDayFlag))) {
    return;
  }
  PerDayLogicManager::SetTodayExcute(std::string(kDayFlag));
  DB::DeleteKey(kCountKey);
}

bool LumenhallAdsManager::IsOutOfADToday() {
  CheckPerDayLogic();
  if (App::Skin() != AppSkin::Skin3()) {
    return false;
  }
  const AdsLimitConfig& limits = LumenhallSettingData::Current().Record(adsLimitConfig);
  // Any purchase switches to the cap for payers. With a cap of 5, the count of 4 still passes and
  // 5 is out; a cap of 0 is out from the start.
  const int cap = PurchaseManager::TotalPurchase > 0 ? limits.purchase : limits.normal;
  return DB::GetInt(kCountKey) >= cap;
}

int LumenhallAdsManager::GetAdsCount() {
  return DB::GetInt(kCountKey);
}

void LumenhallAdsManager::OnCompleteShowAds(std::string_view /*logicPoint*/) {
  DB::SetInt(kCountKey, DB::GetInt(kCountKey) + 1);
}

}  // namespace lh

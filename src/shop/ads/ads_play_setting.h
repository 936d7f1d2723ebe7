#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/serialization.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"
#include "platform/core/ordered_map.h"
#include "shell/settings/settings_field.h"

namespace lh {

LH_ENUM(AdType, Insert, Banner, Video, Native);

/// Where ads may be shown, and how often. Each placement (a logic point, such as "AddStep") has one unit in the
/// settings asset: its ad type, the stages it applies to, its cool-down after a watched ad, its caps a day, a start
/// and a level, how many calls to refuse after each ad, and the player's first day for it. A remote flag named after
/// the placement may replace its unit. The play counters of each placement are stored.
///
/// Interstitials also keep a common gap after the last ad of any kind, counted in engine time from the start, and
/// may be paused for a while.
struct AdsPlaySetting {
  LH_NESTED_ENUM(ShowResult, Success, StageErr, CDErr, CountErr, SpaceErr, NoAds);

  /// The rule of one placement. A field at 0 or below sets no limit.
  struct AdLogicUnit {
    AdType type = AdType::Insert;
    std::string nickName;
    std::string logicPoint;
    std::string unitIdIos;
    std::string adUnitId;
    int stageStart = 0;  ///< From this stage on.
    int stageEnd = 0;    ///< Below this stage.
    int watchCD = 0;     ///< Seconds after a watched ad.
    int perDayCount = 0;
    int perOpenCount = 0;
    int perStageCount = 0;
    int showSpace = 0;  ///< Calls refused after each watched ad.
    int lt = 0;         ///< The player's first lifetime day for it.
    std::string extendData;

    /// The edition's unit of this type; empty, and logged, for a type that has none.
    std::string GetAdUnitId() const;

    LH_JSON_FIELDS(type, nickName, logicPoint, unitIdIos, adUnitId, stageStart, stageEnd, watchCD, perDayCount,
                   perOpenCount, perStageCount, showSpace, lt, extendData);
  };

  /// The counters of one placement.
  struct AdPlayData {
    std::string logicPoint;
    int perDayPlayCount = 0;
    int perOpenPlayCount = 0;
    int perStagePlayCount = 0;
    int space = 0;  ///< Calls still to refuse.

    LH_JSON_FIELDS(logicPoint, perDayPlayCount, perOpenPlayCount, perStagePlayCount, space);
  };

  static constexpr std::string_view kPlayDatasKey = "LocalAdsPlayDatas";
  static constexpr std::string_view kCommonGapFlag = "ADS_I_GCD";
  static constexpr int kDefaultCommonGap = 300;
  /// On a device with this much memory or less, interstitials wait this long after each other.
  static constexpr int kLowMemoryMB = 1024;
  static constexpr int kLowMemoryWatchCD = 600;

  /// Takes the settings asset's rules and the stored counters, and begins a new start of the game.
  static void Init();
  static void Init(AdsPlaySetting rules);
  /// The placement's unit, a remote one before the asset's; null for none. The record is shared: the low-memory rule
  /// changes it for the rest of the run, and an ad that is showing keeps it.
  static std::shared_ptr<AdLogicUnit> GetUnit(std::string_view logicPoint);
  static ShowResult GetState(std::string_view logicPoint);
  /// The placement may show an ad now; with `track`, an allowed one is reported as offered.
  static bool IsActive(std::string_view logicPoint, bool track = true);
  /// Created, unsaved, when missing.
  static AdPlayData& GetAdPlayData(std::string_view logicPoint);
  /// Counts a watched ad.
  static void Record(std::string_view logicPoint);
  /// One refused call fewer to go.
  static void SpaceReduce(std::string_view logicPoint);
  static void RefreshPerDay();
  static void RefreshPerOpen();
  static void RefreshPerStage();
  /// No interstitial is placed for that many seconds from now.
  static void Pause(float time);
  /// The placement's cool-down left, "hh:mm:ss".
  static std::string GetCountDownStr(std::string_view logicPoint);
  static void Save();

  /// Forgets the remote units and the engine-time marks, as a new process would; for tests.
  static void ResetRun();

  std::vector<std::shared_ptr<AdLogicUnit>> logicUnits;
  JsonTemplate<AdPlayData> playDatas;

  LH_JSON_FIELDS(logicUnits);

 private:
  static std::shared_ptr<AdLogicUnit> FindAssetUnit(std::string_view logicPoint);
  static std::shared_ptr<AdLogicUnit> FindRemoteUnit(std::string_view logicPoint);
  static void ApplyLowMemoryRule(AdLogicUnit& unit);
  static AdPlayData* FindPlayData(std::string_view logicPoint);
  static ShowResult CheckCounts(std::string_view logicPoint, const AdLogicUnit& unit, const AdPlayData& data);
  static ShowResult CheckCoolDowns(std::string_view logicPoint, const AdLogicUnit& unit, const AdPlayData& data);
  static ShowResult CheckCommonGap(std::string_view logicPoint, const AdLogicUnit& unit);
  static bool OutOfStage(const AdLogicUnit& unit);

  static inline std::shared_ptr<AdsPlaySetting> Instance;
  static inline OrderedMap<std::string, std::shared_ptr<AdLogicUnit>> m_cacheUnits;
  static inline float m_pauseTime = 0;
  static inline float m_startPauseTime = 0;
  static inline AdType m_lastAype = AdType::Native;
  static inline float m_lastAdTime = 0;
};

/// The day's cap on rewarded videos, which one edition has.
class LumenhallAdsManager {
 public:
  static constexpr std::string_view kCountKey = "LumenhallAdsAdsCount";
  static constexpr std::string_view kDayFlag = "LumenhallAdsManager";

  static bool IsOutOfADToday();
  static void CheckPerDayLogic();
  static int GetAdsCount();
  static void OnCompleteShowAds(std::string_view logicPoint);
};

/// Read from the settings' member "adsPlaySetting".
inline constexpr SettingsField<AdsPlaySetting> adsPlaySetting{"adsPlaySetting"};

}  // namespace lh

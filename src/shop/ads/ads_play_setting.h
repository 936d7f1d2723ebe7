#pragma once

#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"

namespace lh {

LH_ENUM(AdType, Insert, Banner, Video, Native);

/// Where ads may be shown, and how often.
struct AdsPlaySetting {
  /// The rule of one placement.
  struct AdLogicUnit {
    AdType type = AdType::Insert;
    std::string nickName;
    std::string logicPoint;
    std::string unitIdIos;
    std::string adUnitId;
    int stageStart = 0;
    int stageEnd = 0;
    int watchCD = 0;
    int perDayCount = 0;
    int perOpenCount = 0;
    int perStageCount = 0;
    int showSpace = 0;
    int lt = 0;
    std::string extendData;

    LH_JSON_FIELDS(type, nickName, logicPoint, unitIdIos, adUnitId, stageStart, stageEnd, watchCD, perDayCount,
                   perOpenCount, perStageCount, showSpace, lt, extendData);
  };

  // TODO(shop): load the placements' counters, and reset those of the day.
  static void Init() {}
  static void RefreshPerDay() {}
  static void RefreshPerStage() {}
  /// No interstitial is placed for that many seconds from now.
  // TODO(shop): hold the interstitials back.
  static void Pause(float /*seconds*/) {}
  /// The placement may show an ad now.
  // TODO(shop): the placements' rules.
  static bool IsActive(const std::string& /*logicPoint*/, bool /*track*/ = true) { return false; }

  std::vector<AdLogicUnit> logicUnits;

  LH_JSON_FIELDS(logicUnits);
};

}  // namespace lh

#pragma once

#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_record.h"

namespace lh {

/// How a reward code's redemption ended.
LH_ENUM(RewardState, CodeHasBeenUsed, GetRewardSuccess, CodeNotExist, SeverError, UnLogin, VersionError);

/// What a reward code gives.
LH_ENUM(RewardCodeGives, Gold, Heart, Prop, JumpStage, CP, OpenDev);

/// Who may redeem a code; carried, not consulted.
LH_ENUM(RewardCodeType, EverybodyCanGet, GetOneTime);

/// A reward code as the cloud's game information lists it.
struct CloudReward {
  std::string RewardCode;
  std::string Name;
  RewardCodeType CodeType = RewardCodeType::EverybodyCanGet;
  RewardCodeGives RewardType = RewardCodeGives::Gold;
  std::string Value1;
  std::string Value2;
  DateTime StartTime;
  DateTime EndTime;
  /// Only these players may redeem it; anyone when empty.
  std::vector<std::string> UserIds;
  /// The build number that may redeem it.
  int UseVersion = 0;

  LH_JSON_FIELDS(RewardCode, Name, CodeType, RewardType, Value1, Value2, StartTime, EndTime, UserIds, UseVersion);
};

}  // namespace lh

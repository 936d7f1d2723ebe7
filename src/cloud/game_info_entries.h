#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/date_time.h"
#include "platform/core/json_record.h"

namespace lh {

/// One entry of the game information's version list: the builds it applies to and what they are told.
struct GameVersion {
  /// Builds from `LowVersion` to `LatestVersion`, both included; `LatestVersion` is the newest build.
  int32_t LowVersion = 0;
  int32_t LatestVersion = 0;
  std::string UpdateContent;
  std::string DownLoadUrl;
  /// Only entries without a channel apply to this game, which has none.
  std::string VersionChannel;
  int32_t Ban = 0;
  int32_t ForceUpdate = 0;

  LH_JSON_FIELDS(LowVersion, LatestVersion, UpdateContent, DownLoadUrl, VersionChannel, Ban, ForceUpdate);
};

struct NoticeItem {
  DateTime StartDate;
  DateTime EndDate;
  std::string Name;
  int32_t LowVersion = 0;
  std::string ChannelName;
  int32_t HighVersion = 0;
  std::string DialogType;
  std::string DialogContent;
  int32_t LevelLimit = 0;
  std::string OKType;
  std::string OKContent;
  int32_t IsDebug = 0;
  bool IsRead = false;
  int32_t Frequency = 0;

  LH_JSON_FIELDS(StartDate, EndDate, Name, LowVersion, ChannelName, HighVersion, DialogType, DialogContent, LevelLimit,
                 OKType, OKContent, IsDebug, IsRead, Frequency);
};

struct CloudRollBack {
  int32_t FromVersion = 0;
  int32_t ToVersion = 0;
  bool IsOpen = false;
  std::string DebugAccounts;
  std::string Reason;

  LH_JSON_FIELDS(FromVersion, ToVersion, IsOpen, DebugAccounts, Reason);
};

/// A group of players by how they came to the game, for prices.
struct UserPrice {
  enum class UserType : int32_t { None = 0, Organic = 1, ADS = 2, High = 3 };

  std::vector<std::string> campaignIds;
  UserType userType = UserType::None;

  LH_JSON_FIELDS(campaignIds, userType);
};

}  // namespace lh

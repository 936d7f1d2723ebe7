#pragma once

#include <memory>
#include <vector>

#include "cloud/cloud_reward.h"
#include "cloud/game_info_entries.h"
#include "platform/core/callback.h"

namespace lh {

class CloudObject;

/// What the game's operators publish for every player, read from the first record of "GameInfoBucket": the version
/// list is the record's key "NewGameVersion" (a list, or the text of one), and the rest is the record's body, a
/// base64 text of gzipped JSON {"Notices", "RollBacks", "RewardCodes", "UserPrices"}. Names in the JSON match without
/// regard to case. Hold it by `shared_ptr`: a body download keeps it.
class GameInfo : public std::enable_shared_from_this<GameInfo> {
 public:
  /// Read from no record: every list empty.
  GameInfo() = default;
  explicit GameInfo(std::shared_ptr<CloudObject> data);

  /// Reads the version list, and empties the lists of the body but `UserPrices`. False, with every list it fills left
  /// empty, when the record's versions are no list of versions.
  bool InitAsync();
  /// Reads the body again, and replaces the four lists with its own when it holds an object. Calls back once the
  /// body was read; when it could not be read or decoded, the lists stay as they were and `onFailed` is called.
  void DownLoadBody(Action callback, Action onFailed = nullptr);

  /// Null when read from no record.
  const std::shared_ptr<CloudObject>& Data() const { return m_data; }

  std::vector<GameVersion> Version;
  std::vector<NoticeItem> Notices;
  std::vector<CloudRollBack> RollBacks;
  std::vector<CloudReward> RewardCodes;
  std::vector<UserPrice> UserPrices;

 private:
  /// False when the text cannot be read as the body; the lists are then untouched.
  bool TakeBody(const std::string& text);

  std::shared_ptr<CloudObject> m_data;
};

}  // namespace lh

#pragma once

#include <string>
#include <utility>

#include "platform/core/ref.h"

namespace lh {

class CloudUser;

/// The game's own rules for the fields of the profile that the cloud save merges by handler, one pair of handlers per
/// cloud key, and the ties between the merge and the login: the merge from the cloud works on the login's record, and
/// is followed by an upload of what it merged. The boot makes the one instance once the room catalogue is loaded,
/// which gives the number of room groups: "Chapter1" up to the last group of three rooms.
///
/// Every handler takes its cloud key and works on the login manager's current record. In both directions progress
/// only grows: the further stage and room and the removal of ads win, a name that the player chose beats an automatic
/// one
/// ("User" and what follows it), and a field that is set here is never replaced by the cloud's. A cloud value of the
/// wrong kind, or one that does not read as its record, throws; the merge logs that and leaves the key as it was.
class LumenhallSyncAdapter : public Tracked {
 public:
  LumenhallSyncAdapter();

  /// A room of an older numbering, whose order is beyond its chapter's rooms, in the chapter that now holds it.
  static std::pair<int, int> ConvertOldChapterRoomId(int chapter, int room);
  /// Two claims of one level's rewards, together.
  static int JoinRewardFlow(int local, int cloud);

 private:
  void RegisterHandlers();

  static void AvailabeStageToClient(const std::string& key);
  static void AvailabeStageToCloud(const std::string& key);
  static void RemoveAdsToClient(const std::string& key);
  static void RemoveAdsToCloud(const std::string& key);
  static void HeadUrlToClient(const std::string& key);
  static void DisplayNameToClient(const std::string& key);
  static void DisplayNameToCloud(const std::string& key);
  static void TeamIdToClient(const std::string& key);
  static void ItemDataToClient(const std::string& key);
  static void ItemDataToCloud(const std::string& key);
  static void FinishedFtueToClient(const std::string& key);
  static void FinishedFtueToCloud(const std::string& key);
  static void AvailableRoomToClient(const std::string& key);
  static void AvailableRoomToCloud(const std::string& key);
  static void BattlePassToClient(const std::string& key);
  static void BattlePassToCloud(const std::string& key);
  static void RoomDataToClient(const std::string& key);
  static void RoomDataToCloud(const std::string& key);
  /// The stored text goes to the cloud as it is.
  static void StoredTextToCloud(const std::string& key);
};

}  // namespace lh

#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "cloud/cloud_reward.h"
#include "cloud/game_info.h"
#include "cloud/rest/cloud_bucket.h"
#include "platform/core/callback.h"
#include "platform/core/ordered_map.h"
#include "platform/core/ref.h"

namespace lh {

class CloudGameUser;

/// What the cloud holds beside the player's own save: the game information that the operators publish (the version
/// entry of this build goes to the key-value store), the small records that each account keeps in the shared bucket,
/// other players by their number, friends, and reward codes. The application makes the one instance at start.
class CloudStore : public Tracked {
 public:
  static inline Ref<CloudStore> Instance;

  /// A second instance throws.
  CloudStore();

  using GameInfoCallback = Callback<void(std::shared_ptr<GameInfo>)>;
  /// Called with how it ended, and the code's entry where the state has one.
  using RewardCodeResult = Callback<void(RewardState, std::shared_ptr<CloudReward>)>;
  using UserCallback = Callback<void(std::shared_ptr<CloudGameUser>)>;

  /// Forgets the game information read so far.
  void Init();
  /// Reads the game information, its body too, and calls back with it; a failure calls nothing.
  void QueryGameInfomation(GameInfoCallback callback);
  /// Reads the game information, and stores the version entry that applies to this build.
  void GetGameInformation(Action callback = nullptr);
  /// Writes the entry's "NewVersion", "NewVersionContents", "NewVersionUrl", "ForceUpdate" and "BanClient"; none
  /// deletes "NewVersion" alone.
  static void SetGameVersion(const GameVersion* version);

  /// Reads the account's shared records again, and gives it a new, empty public record at once.
  void RefreshPublicData(std::shared_ptr<CloudGameUser> user, Action onSuccess = nullptr, Action onError = nullptr);
  /// Takes the answer of that query into the account's lists.
  static void RefreshPublicDataQuerySuccess(const std::shared_ptr<CloudBucket::Objects>& records,
                                            const CloudRequestState* state, const std::shared_ptr<CloudGameUser>& user,
                                            const Action& onSuccess, const Action& onError);

  /// Another player by its number: a player met before answers at once.
  void GetOtherUserInfo(int32_t numberid, UserCallback callback = nullptr, Action onError = nullptr);
  /// Calls back on success only.
  void DeleteFriend(const std::string& targetUserId, Action callback = nullptr);

  /// Redeems a reward code for the account logged in. Granting what it gives is the caller's part.
  void OpenRewardCode(const std::string& code, RewardCodeResult callback);
  /// The check of a redemption, on reward codes just read.
  void OpenRewardCodeCallBack(const std::string& code, RewardCodeResult callback);

  /// Pays each code of the account's whose use this device asked to record, and which its shared records show stored
  /// although no answer said so. `forgetMissing` also forgets those that they do not show: at a start, a use not
  /// stored by then never was, and the code may be redeemed again.
  void PayStoredCodes(const std::shared_ptr<CloudGameUser>& user, bool forgetMissing);

  /// Deletes the record in the cloud, a few at a time: a list of many is deleted over many frames, not all at once.
  /// A record already waiting, or under way, is not deleted twice.
  void DeleteInTurn(const std::shared_ptr<CloudObject>& record);

  /// Deletes this device's copies of the profile values that the cloud save carries.
  static void ClearLocalProgress();

  /// Empty, not null, before the first game information is read.
  const std::shared_ptr<GameInfo>& GameInformation() const { return m_gameInformation; }
  /// The account logged in, or the empty one before the first login.
  static std::shared_ptr<CloudGameUser> CurrentUser();

 private:
  /// The first entry for this build, or null.
  const GameVersion* ChooseVersion(const GameInfo& info) const;
  void TakeGameInformation(const std::shared_ptr<CloudBucket::Objects>& records, const GameInfoCallback& callback);
  void TakeOtherUser(const std::shared_ptr<CloudGameUser>& user, const UserCallback& callback);
  /// Records the code's use for the account, and answers once the record is saved.
  void RecordUse(const std::string& code, const std::shared_ptr<CloudReward>& reward,
                 const std::shared_ptr<CloudGameUser>& user, const RewardCodeResult& callback);
  /// After a use's save failed: reads the account's records, and pays the code if they hold its use.
  void LookForLostUse(const std::string& code, const std::shared_ptr<CloudGameUser>& user);
  /// Sends the waiting deletions that the number in flight allows.
  void DeleteNext();

  std::shared_ptr<GameInfo> m_gameInformation = std::make_shared<GameInfo>();
  /// Players met through `GetOtherUserInfo`, by user id.
  OrderedMap<std::string, std::shared_ptr<CloudGameUser>> m_otherUsers;
  /// Codes whose use is being saved: a second redemption meanwhile finds them used.
  std::set<std::string> m_codesUnderWay;
  /// The deletions in flight at once.
  static constexpr int kDeletesInFlight = 4;
  /// Records waiting for their deletion, and the ids of those and of those under way.
  std::deque<std::shared_ptr<CloudObject>> m_toDelete;
  std::set<std::string> m_deleting;
  int m_deletesInFlight = 0;
};

}  // namespace lh

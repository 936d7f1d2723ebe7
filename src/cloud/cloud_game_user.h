#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cloud/cloud_user.h"
#include "cloud/rest/cloud_bucket.h"
#include "cloud/share_records.h"
#include "platform/core/callback.h"
#include "platform/core/enum_names.h"

namespace lh {

/// The game's account in the cloud: the account, with the small records it keeps in the shared bucket, the save that
/// every upload of the player's record goes through, and the deletion of the account by the backend's own code. The
/// login manager holds the player's; the cloud store makes others for other players.
class CloudGameUser : public CloudUser {
 public:
  /// Makes a new, empty public record in that bucket as well.
  void SetShareDataBucket(std::shared_ptr<CloudBucket> shareBucket) {
    m_shareBucket = std::move(shareBucket);
    PublicData = CreatePublicData<CloudUserPublicData>();
  }
  /// A new record of the shared bucket, of one of its kinds.
  template <class T>
  std::shared_ptr<T> CreatePublicData() {
    return m_shareBucket->CreateNewObj<T>();
  }

  /// Sends the keys whose text changed since the server last had them, with the platform and content version. An
  /// automatic name ("User...") becomes "User" and the player's number. Nothing to send runs `onError`. Either way the
  /// login manager's upload is over.
  void Save(Action onSuccess, Action onError);
  /// Hears how a deletion failed.
  using FailedCallback = Callback<void(const CloudRequestState&)>;
  /// Deletes the account by its id on the backend, and logs out.
  void Clear(Action sucCallBack, FailedCallback failedCallBack);
  /// Deletes the account by its login name on the backend, and logs out.
  void Clear1(const std::string& acount, Action sucCallBack, FailedCallback failedCallBack);

  /// Empty when none.
  std::string HeadUrl() const { return GetString("HeadUrl"); }
  void SetHeadUrl(const std::string& url);

  std::shared_ptr<CloudUserPublicData> PublicData;
  std::vector<std::shared_ptr<CloudInviteData>> Invites;
  std::vector<std::shared_ptr<CloudBackUpData>> BackUpDatas;
  std::vector<std::shared_ptr<CloudUserUseCode>> UseCodes;

 private:
  /// Deletes the account by the backend's code of that name; the custom keys go at once, whatever it answers.
  void ClearBy(const std::string& code, const JsonObject& parameters, Action sucCallBack,
               FailedCallback failedCallBack);

  std::shared_ptr<CloudBucket> m_shareBucket;
};

/// When cloud data that belongs to no account is due to be read again: after an interval since the last success,
/// whenever asked to ignore it, and never while a condition says no.
class CloudDataState {
 public:
  LH_ENUM(RequestState, None = 0, Requesting = 1, RequestSuccess = 2, RequestFail = 3, Checked = 4);

  /// An interval below 1 second means none. Both callbacks may be empty.
  CloudDataState(int interval, Callback<void(RequestState)> onStateChange, Callback<bool()> condition);

  RequestState GetState() const { return m_state; }
  /// Tells the callback; a success, when it still holds after that, starts the interval.
  void SetState(RequestState state);
  void SetIgnoreInterval(bool value) { m_ignoreInterval = value; }
  void ResetRefreshTime() { m_refreshTime = DateTime::Min(); }
  void ResetState() { m_state = RequestState::None; }
  bool NeedRefresh();

 private:
  RequestState m_state = RequestState::None;
  DateTime m_refreshTime;
  int m_refreshInterval;
  bool m_ignoreInterval = false;
  Callback<bool()> m_refreshCondition;
  Callback<void(RequestState)> m_onDataStateChange;
};

}  // namespace lh

#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cloud/cloud_game_user.h"
#include "cloud/cloud_sync_manager.h"
#include "cloud/social_login_manager.h"
#include "platform/core/callback.h"
#include "platform/core/date_time.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace lh {

class Texture;

/// How far logging in to the cloud got.
LH_ENUM(CloudLoginState, UnLogin = 0, LoginFailed = 1, Logining = 2, LoginSuccess = 3);
/// The step a login is in; a retry starts again from it.
LH_ENUM(CloudLoginFlow, None = 0, TryRegisterUser = 1, TryLoginAccount = 2, TryLoginWithToken = 3, TryGetShareData = 4,
        EndLogin = 5);

/// Owns the player's account in the cloud. The account is the device's: its login name is worked out from the device
/// identifier, registered on first use with the one password of the setting `cloud.password`, and logged in silently
/// at every start, by the stored token when there is one. A social sign-in may bind the account to the platform's id,
/// or switch the device to the account that already carries it.
///
/// Once logged in, the home map's next load merges the cloud's save into the player's (once per login), and from then
/// on each change of a cloud-stored value asks for an upload, sent a quarter of a second later with the changed keys.
/// At most one upload is pending or in flight. A request while one is pending goes with it; one while an upload is in
/// flight is remembered, and sends the changes made meanwhile once that flight has ended. An upload's answer spends
/// only the balance changes that it carried, so that those made meanwhile still count.
///
/// Made once, by the application's start; the per-frame hook calls `Update`.
class CloudLoginManager : public Tracked {
 public:
  static inline Ref<CloudLoginManager> Instance;
  /// This device may not find the player's account again: its identifier cannot be trusted to be the same.
  static inline bool HighProbableLoseAccount = false;
  /// What the platform gives for the device identifier when it has none.
  static constexpr const char* kNullDeviceId = "00000000-0000-0000-0000-000000000000";
  /// The debounce of an upload, in seconds of engine time.
  static constexpr float kUploadDelaySeconds = 0.25f;

  /// Throws when one exists already. Works out the device account.
  CloudLoginManager();
  ~CloudLoginManager() override;

  /// The silent login at start: by the stored token, or else by registering the device account. A deletion of the
  /// account that was sent and never answered goes first, in its place: once the account is gone the device forgets
  /// the player and quits, as after a deletion answered.
  void AutoLogin();
  /// Logs in with a name and the password; goes on only while `Logining`. `onSuccess` runs at the next success.
  void Login(const std::string& useraccount, const std::string& pwd, Action onSuccess);
  void LoginWithToken();
  /// Registers the device account (an existing one answers 409), then logs in to it.
  void RegisterToLogin();
  /// Binds the account to the social id, or switches to the account that already carries it. `headUrl` is unused.
  void RegeisterToLoginWithSocial(const std::string& platformid, const std::string& nickName,
                                  const std::string& headUrl, Action onSuccess, Action onError);
  /// Logs out, then in to that account.
  void OnRegistered(Action onSuccess, const std::string& account);
  /// The account is gone from the backend: logs out, and forgets its id, which a new account of the name will not have.
  void OnAccountDeleted();
  /// Forgets the account and its token, but not the id that its login name was found with: a later password login of
  /// that name is held to it. A logout of an account that is not logged in (after a failed login) keeps the player's
  /// name and picture.
  void LogOut();
  /// Raises `OnLoginStateChange` even when the state stays.
  void ChangeLoginState(CloudLoginState state);
  void ChangeLoginFlow(CloudLoginFlow flow) { CurrLoginFlow = flow; }

  /// Runs the merge from the cloud that a login left pending; true when it ran. Called as the home map loads.
  bool SyncDataToClient();
  /// Asks for an upload of the changed fields. Dropped, callbacks too, unless logged in and merged, nothing is pending,
  /// and the cloud's save is of this build or an older one. Asked while an upload is in flight, another follows it.
  void UploadUserData() { UploadUserData({}, {}); }
  void UploadUserData(Action onSuccess, Action onError);
  /// Sends an upload that is due.
  void Update();

  /// A picture by its address, downloaded once per process. The callback gets null when it failed; a second call for
  /// an address still downloading, or failed, gets no answer.
  void DownLoadHead(const std::string& headurl, Callback<void(std::shared_ptr<Texture>)> callback);
  /// Stores a new picture of the player on the file server, and its public address as the player's "HeadUrl".
  void UploadHeadImage(std::string bytes, Action callback);
  /// Re-reads the account's shared records, when logged in.
  void RefreshMyPublicData();
  /// A key that an upload has sent: the balance change that the upload carried is spent, and no more.
  void OnFiledChange(const std::string& field);
  /// Retries the login from the step it stopped at.
  void RetryAutoLogin();
  /// Asks the backend to build its index.
  void CreateIndex();
  /// The device account.
  std::string GenerateAccount() const { return m_account; }
  /// The creation date of a record, from the first eight hex digits of its id. Throws for a text that is not hex.
  static DateTime ParseToDate(const std::string& s);

  std::shared_ptr<Texture> MyHeadImg() const { return m_head; }
  /// Raises `OnDownloadHead`.
  void SetMyHeadImg(std::shared_ptr<Texture> head);

  CloudLoginState CurrLoginState = CloudLoginState::UnLogin;
  CloudLoginFlow CurrLoginFlow = CloudLoginFlow::None;
  Event<CloudLoginState> OnLoginStateChange;
  /// A new, empty record at creation, before a registration or token login, and at logout. Hold it by `shared_ptr`: a
  /// listener may replace it inside a request's callback.
  std::shared_ptr<CloudGameUser> CurrentUser = std::make_shared<CloudGameUser>();
  /// The login name of the account.
  std::string Account;
  /// A newer build than this one last wrote the save in the cloud: no merge, no upload.
  bool IsLowVersion = false;
  /// An upload is pending or in flight.
  bool IsUploadingUserData = false;
  Event<> OnDownloadHead;
  /// An upload is about to be sent.
  Event<> OnUploadDataToServer;
  /// A merge from the cloud has completed.
  Event<> OnDownloadDataFromServer;

 private:
  /// A picture of the cache.
  struct WebImg {
    std::shared_ptr<Texture> Img;
    bool IsDownloading = false;
  };

  void SetupDeviceId();
  /// The stored generated identifier, or a new one.
  static std::string GeneratedDeviceId();
  void SetLogining();
  void CarryDeletionThrough();
  void LoadPublicData();
  void OnPasswordLogin(const std::shared_ptr<CloudUser>& user);
  /// The id that a password login of that name must answer with: the one its earlier logins found. Empty when none
  /// is known, or when a registration of the name may have made it anew.
  static std::string KnownUserId(const std::string& account);
  /// The logged-in record is of the account that the device knows by its name, or of one that the device made anew.
  static bool IsDevicesAccount(const CloudUser& user);
  void RefuseOtherAccount();
  void OnTokenLogin(const std::shared_ptr<CloudUser>& user);
  /// The balance changes that a request carried, by key.
  using HeldChanges = std::vector<std::pair<std::string, int>>;
  static HeldChanges CurrentChanges();
  static std::map<std::string, int> CurrentChangesByKey();
  /// The balances that a record to be registered holds, in their text form.
  static std::map<std::string, std::string> RegisteredBalances(const CloudUser& record);
  void OnRegisterAnswered(const CloudRequestState& state, const std::string& account, const std::string& mark);
  void BindSocialAccount(const std::string& platformid, const std::string& nickName, Action onSuccess, Action onError);
  /// Drops the kept bind once its answer says whether the rename held.
  static void ForgetAnsweredBinding(const CloudRequestState& state);
  void SendUpload();
  void EndUpload(bool succeeded);
  bool CloudIsNewer() const;
  void DownloadHeadImage(const std::string& headurl, Callback<void(std::shared_ptr<Texture>)> callback);
  void SaveHeadRecord(std::shared_ptr<CloudObject> record, std::string bytes, Action callback);
  void PublishHead(std::shared_ptr<CloudObject> record, Action callback);

  std::string m_account;
  /// Engine time of the pending upload's request; 0 when none is pending.
  float m_uploadStartTime = 0;
  /// The balance changes that the last upload sent carried; each is spent once, when its key is answered.
  HeldChanges m_uploadChanges;
  /// An upload was asked for while one was in flight.
  bool m_uploadAgain = false;
  std::string m_defaultPwd;
  std::shared_ptr<Texture> m_head;
  std::map<std::string, WebImg> m_downLoadHeadMap;
  Action m_onUploadSuccess;
  Action m_onUploadError;
  Action m_onLoginSuccess;
  bool m_needSyncDataToClient = false;
  bool m_syncToClient = false;
  /// Made once `Instance` is set: the social login joins this manager's events as it is made.
  std::unique_ptr<CloudSyncManager> m_sync;
  std::unique_ptr<SocialLoginManager> m_socialLogin;
};

/// The import of a social platform's friends and data: there is nothing to import, and the callbacks never run.
class CloudSocialLoginManager {
 public:
  static void ImportSocialDatas(Action /*callback*/) {}
  static void ImportSocialDatas(Action /*callback*/, int /*platform*/) {}
};

}  // namespace lh

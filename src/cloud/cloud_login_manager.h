#pragma once

#include <memory>
#include <string>

#include "cloud/cloud_game_user.h"
#include "cloud/cloud_sync_manager.h"
#include "cloud/social_login_manager.h"
#include "platform/core/callback.h"
#include "platform/core/enum_names.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace lh {

class Texture;

/// How far logging in to the cloud got.
LH_ENUM(CloudLoginState, UnLogin = 0, LoginFailed = 1, Logining = 2, LoginSuccess = 3);

/// Logs the player in to the cloud, and keeps the save there up to date.
class CloudLoginManager : public Tracked {
 public:
  static inline Ref<CloudLoginManager> Instance;
  /// This device may not find the player's account again.
  // TODO(cloud): set it while working out the device account.
  static inline bool HighProbableLoseAccount = false;

  // TODO(cloud): refuse a second instance; work out the device account.
  CloudLoginManager() {
    Instance = this;
    m_socialLogin = std::make_unique<SocialLoginManager>();
  }

  /// Asks for an upload of the changed fields.
  // TODO(cloud): the upload.
  void UploadUserData() {}
  /// Neither runs until there is an upload.
  void UploadUserData(Action /*onSuccess*/, Action /*onFail*/) {}
  /// Brings the cloud's newer save to this device; true when it did.
  // TODO(cloud): the download.
  bool SyncDataToClient() { return false; }
  /// Nobody is logged in until there is a login.
  // TODO(cloud): follow the login.
  CloudLoginState CurrLoginState = CloudLoginState::UnLogin;
  /// The player's account; empty before the first login.
  // TODO(cloud): the account of the login.
  std::string Account;

  /// A newer build than this one last wrote the save in the cloud.
  bool IsLowVersion = false;
  std::shared_ptr<CloudGameUser> CurrentUser = std::make_shared<CloudGameUser>();
  /// Raised when a merge from the cloud has completed.
  // TODO(cloud): raised by the merge's trigger.
  Event<> OnDownloadDataFromServer;

  // TODO(cloud): log in with the stored account, and run an upload that is due.
  void AutoLogin() {}
  void Update() {}

  /// Raised on every request for a change of the login state.
  Event<CloudLoginState> OnLoginStateChange;
  // TODO(cloud): forget the account and the token.
  void LogOut() {}
  /// Ties the account to a social identity, or moves this device to the account that has it.
  // TODO(cloud): the binding.
  void RegeisterToLoginWithSocial(const std::string& /*platformid*/, const std::string& /*nickName*/,
                                  const std::string& /*headUrl*/, Action /*onSuccess*/, Action /*onError*/) {}
  /// The player's own avatar.
  // TODO(cloud): raise the download event when it is set.
  std::shared_ptr<Texture> MyHeadImg;
  /// Loads an avatar picture once per address.
  // TODO(cloud): the download and its cache.
  void DownLoadHead(const std::string& /*headurl*/, Callback<void(std::shared_ptr<Texture>)> /*callback*/) {}

 private:
  CloudSyncManager m_sync;
  std::unique_ptr<SocialLoginManager> m_socialLogin;
};

/// Brings in the friends of a social account.
class CloudSocialLoginManager {
 public:
  // TODO(cloud): declared for the social login, which calls it.
  static void ImportSocialDatas(Action /*callback*/, int /*platform*/) {}
};

}  // namespace lh

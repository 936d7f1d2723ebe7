#include "cloud/cloud_login_manager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "cloud/account_deletion.h"
#include "cloud/cloud_store.h"
#include "cloud/rest/cloud_config.h"
#include "cloud/rest/cloud_file_bucket.h"
#include "cloud/rest/cloud_object_body.h"
#include "cloud/rest/cloud_request.h"
#include "cloud/ui_delete_account.h"
#include "cloud/unanswered_registrations.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/format.h"
#include "platform/core/guid.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/device/device.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "shell/analytics/ga.h"
#include "shell/analytics/zuvaz_ozezadez_analytics.h"
#include "shell/data/db.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Cloud";
constexpr std::string_view kAccountKey = "CloudAccount";
constexpr std::string_view kTokenKey = "kiitoken";
/// The user id of the account that "CloudAccount" names, as its logins found it: a login's answer for another is
/// refused. A logout keeps it, so that the next password login is held to it; it goes with the account.
constexpr std::string_view kUserIdKey = "CloudUserId";
/// The games-service id that a bind renamed the device's account to, kept from the frame the rename is sent until its
/// answer says whether it held: a rename stored but unanswered leaves the account under that name, not the stored one.
constexpr std::string_view kBindingKey = "CloudAccountBinding";
constexpr std::string_view kGeneratedIdKey = "AutoGenDevicesId";
constexpr std::string_view kAlertKey = "CloudAccountAlert";
constexpr std::string_view kFirstName = "User001";
constexpr int kSocialAlert = 1;
constexpr int kChangedAccountAlert = 2;
/// The login name is taken.
constexpr int kConflict = 409;
/// Forgotten with the account.
constexpr std::array<std::string_view, 5> kAccountKeys{"kiitoken", "kiiEmail", "UserShortId", "SocialHeadUrl",
                                                       kBindingKey};
/// What the player chose: forgotten only with an account that was logged in.
constexpr std::array<std::string_view, 2> kProfileKeys{"HeadUrl", "DisplayName"};

bool Succeeded(const CloudRequestState& state) {
  return state.Result == WebRequestResult::Success;
}

/// A registration made the account, or may have: its answer was lost, or the server failed after its work. A refusal,
/// the taken name's 409 among them, made nothing, and neither did one that never left the device.
bool MayHaveMadeAccount(const CloudRequestState& state) {
  return Succeeded(state) || !state.DidNothing();
}

std::string Tag(std::string_view account) {
  return CloudTool::AccountTag(account);
}

}  // namespace

CloudLoginManager::CloudLoginManager() {
  if (Instance) {
    throw std::logic_error("");
  }
  Instance = this;
  m_sync = std::make_unique<CloudSyncManager>();
  m_socialLogin = std::make_unique<SocialLoginManager>();
  m_defaultPwd = CloudInitializing::AccountPassword();
  SetupDeviceId();
}

CloudLoginManager::~CloudLoginManager() = default;

// The device account.

void CloudLoginManager::SetupDeviceId() {
  HighProbableLoseAccount = false;
  const std::string device = Device::Id();
  if (!DB::HasKey(kAccountKey)) {
    HighProbableLoseAccount = device == kNullDeviceId;
    m_account = device == kNullDeviceId ? GeneratedDeviceId() : device;
    return;
  }
  const std::string stored = DB::GetString(kAccountKey);
  if (IsBlank(stored)) {
    m_account = device == kNullDeviceId ? GeneratedDeviceId() : device;
  } else if (stored == device) {
    m_account = stored;
  } else {
    // The identifier changed under a stored account: a reinstall, or a switch to a social account.
    HighProbableLoseAccount = true;
    if (m_socialLogin->HasLogined()) {
      m_account = m_socialLogin->GetSocialLoginID();
      if (IsBlank(m_account)) {
        m_socialLogin->CancelSDKLogin();
        DB::SetInt(kAlertKey, kSocialAlert);
        GA::LogEvent("LoginTrack:FBLogout");
      }
    } else {
      GA::LogEvent("LoginTrack:ChangeAccount");
      m_account = stored;
      DB::SetInt(kAlertKey, kChangedAccountAlert);
    }
  }
  GameDebug::Log(kTag, "Account:" + Tag(m_account));
}

std::string CloudLoginManager::GeneratedDeviceId() {
  std::string id = DB::GetString(kGeneratedIdKey);
  if (id.empty()) {
    id = Guid::New();
    DB::SetString(kGeneratedIdKey, id);
    GA::LogEvent("LoginTrack:0000000000");
  }
  return id;
}

// Logging in.

void CloudLoginManager::AutoLogin() {
  if (CloudInitializing::Instance) {
    CloudInitializing::Instance->DetectToken();
  }
  GameDebug::Log(kTag, " auto login start");
  SetLogining();
  if (AccountDeletion::IsPending()) {
    CarryDeletionThrough();
    return;
  }
  const bool hasToken = CloudInitializing::Instance && !CloudInitializing::Instance->Token.empty();
  if (!hasToken) {
    GameDebug::Log(kTag, "Register Login");
    RegisterToLogin();
    return;
  }
  CloudStore::Instance->GetGameInformation();
  LoginWithToken();
}

void CloudLoginManager::CarryDeletionThrough() {
  CurrLoginFlow = CloudLoginFlow::None;
  AccountDeletion::CarryThrough(m_defaultPwd, Callback(this, [] { UIDeleteAccount::OnAccountCleared({}); }),
                                Callback(this, [this](bool mayBeGone) {
                                  ChangeLoginState(CloudLoginState::LoginFailed);
                                  // Refused, the deletion is forgotten, and the account is the player's again.
                                  if (!mayBeGone) {
                                    RetryAutoLogin();
                                  }
                                }));
}

void CloudLoginManager::SetLogining() {
  ChangeLoginState(CloudLoginState::Logining);
}

void CloudLoginManager::RegisterToLogin() {
  CurrLoginFlow = CloudLoginFlow::TryRegisterUser;
  Account = m_account;
  auto user = std::make_shared<CloudGameUser>();
  CurrentUser = user;
  user->SetAccount(Account);
  user->SetPassword(m_defaultPwd);
  user->SetDisplayName(std::string(kFirstName));
  for (const auto& [key, value] : m_sync->GetNeedSyncData()) {
    user->SetJson(key, value);
  }
  user->SetJson("Device", Json(Device::Facts().platform));
  user->SetJson("AppVer", Json(App::BuildVersionNum()));
  // Each registration marks the record it would make, so that the login can tell which one made the account.
  const std::string mark = Guid::New();
  user->SetJson(UnansweredRegistrations::kMarkKey, Json(mark));
  UnansweredRegistrations::Add(
      {.Account = Account, .Mark = mark, .Changes = CurrentChangesByKey(), .Balances = RegisteredBalances(*user)});
  GameDebug::Log(kTag, " try to register with:" + Tag(Account));
  user->Register(Callback(this, [this, account = Account, mark](const CloudRequestState& state) {
    OnRegisterAnswered(state, account, mark);
  }));
}

CloudLoginManager::HeldChanges CloudLoginManager::CurrentChanges() {
  HeldChanges changes;
  for (const std::string& key : DB::CoreResourceKeys()) {
    changes.emplace_back(key, DB::GetCoreResourceChange(key));
  }
  return changes;
}

std::map<std::string, std::string> CloudLoginManager::RegisteredBalances(const CloudUser& record) {
  std::map<std::string, std::string> balances;
  for (const std::string& key : DB::CoreResourceKeys()) {
    if (record.Has(key)) {
      balances[key] = record.GetString(key);
    }
  }
  return balances;
}

std::map<std::string, int> CloudLoginManager::CurrentChangesByKey() {
  const HeldChanges changes = CurrentChanges();
  return {changes.begin(), changes.end()};
}

void CloudLoginManager::OnRegisterAnswered(const CloudRequestState& state, const std::string& account,
                                           const std::string& mark) {
  if (Succeeded(state)) {
    // This registration made the account, with the balances and changes that it carried, and no other did. The name
    // had no account: an id known for it was one that is gone.
    UnansweredRegistrations::Settle(account, mark);
    DB::DeleteKey(kUserIdKey);
  } else if (!MayHaveMadeAccount(state)) {
    UnansweredRegistrations::Forget(mark);
  }
  // A lost answer may hide either: a registration that made the account, or one that found it made by an earlier one
  // whose answer was lost too. The login reads the record's mark, which tells.
  if (Succeeded(state) || state.ResponseCode == kConflict) {
    Login(Account, m_defaultPwd, {});
    return;
  }
  ChangeLoginState(CloudLoginState::LoginFailed);
}

void CloudLoginManager::Login(const std::string& useraccount, const std::string& pwd, Action onSuccess) {
  CurrLoginFlow = CloudLoginFlow::TryLoginAccount;
  if (CurrLoginState != CloudLoginState::Logining) {
    return;
  }
  if (!CurrentUser) {
    CurrentUser = std::make_shared<CloudGameUser>();
  }
  m_onLoginSuccess = std::move(onSuccess);
  CurrentUser->SetAccount(useraccount);
  CurrentUser->SetPassword(pwd);
  if (const std::string known = KnownUserId(useraccount); !known.empty()) {
    CurrentUser->SetUserId(known);
  }
  GameDebug::Log(kTag, " try login with account:" + Tag(useraccount));
  CurrentUser->Login(Callback(this, [this](std::shared_ptr<CloudUser> user, const CloudRequestState& state) {
    if (!user || !Succeeded(state)) {
      ChangeLoginState(CloudLoginState::LoginFailed);
      return;
    }
    OnPasswordLogin(user);
  }));
}

std::string CloudLoginManager::KnownUserId(const std::string& account) {
  // A registration whose answer never came may have made the account anew; the record's mark then tells.
  const bool isKnown = DB::GetString(kAccountKey) == account && !UnansweredRegistrations::AnyOf(account);
  return isKnown ? DB::GetString(kUserIdKey) : std::string();
}

bool CloudLoginManager::IsDevicesAccount(const CloudUser& user) {
  const std::string known = DB::GetString(kUserIdKey);
  const bool holdsTo = DB::GetString(kAccountKey) == user.Account() && !known.empty();
  return !holdsTo || user.UserId() == known || UnansweredRegistrations::MadeRecord(user.Account(), user);
}

void CloudLoginManager::RefuseOtherAccount() {
  GameDebug::LogError(kTag, "A login answers for another account than the device's; it is refused");
  // Nothing of it stays: neither its token nor the file server's record as it read it.
  if (CloudInitializing::Instance) {
    CloudInitializing::Instance->Token.clear();
  }
  CloudFileBucket::Reset();
  CurrentUser = std::make_shared<CloudGameUser>();
  ChangeLoginState(CloudLoginState::LoginFailed);
}

void CloudLoginManager::OnPasswordLogin(const std::shared_ptr<CloudUser>& user) {
  if (!IsDevicesAccount(*user)) {
    RefuseOtherAccount();
    return;
  }
  CurrentUser->OnFieldsChange.Add(Callback(this, &CloudLoginManager::OnFiledChange));
  Account = user->Account();
  // Before the merge, which reads what the cloud has not seen of the balances.
  UnansweredRegistrations::Settle(Account, *user);
  DB::SetString(kAccountKey, Account);
  DB::SetString(kTokenKey, CloudInitializing::Instance ? CloudInitializing::Instance->Token : std::string());
  DB::SetString(kUserIdKey, user->UserId());
  GameDebug::Log(kTag, " servertime:" + user->ServerTime().ToString());
  CloudStore::Instance->GetGameInformation();
  GameDebug::Log(kTag, " number id:" + std::to_string(user->NumberId()));
  LoadPublicData();
}

void CloudLoginManager::LoginWithToken() {
  CurrLoginFlow = CloudLoginFlow::TryLoginWithToken;
  CurrentUser = std::make_shared<CloudGameUser>();
  if (!CloudInitializing::Instance) {
    return;
  }
  // A token stored before its account's id was has nothing to be held to.
  if (const std::string id = DB::GetString(kUserIdKey); !id.empty()) {
    CurrentUser->SetUserId(id);
  }
  // The device's account keeps the name it was stored with: an answer naming another is not this account's. A bind
  // whose answer never came may have renamed it, so the name is then left open and the id alone holds the answer.
  if (const std::string account = DB::GetString(kAccountKey); !IsBlank(account) && !DB::HasKey(kBindingKey)) {
    CurrentUser->SetAccount(account);
  }
  CurrentUser->LoginWithToken(Callback(this, [this](std::shared_ptr<CloudUser> user, const CloudRequestState& state) {
    if (!Succeeded(state)) {
      ChangeLoginState(CloudLoginState::LoginFailed);
      LogOut();
      return;
    }
    if (user) {
      OnTokenLogin(user);
    }
  }));
}

void CloudLoginManager::OnTokenLogin(const std::shared_ptr<CloudUser>& user) {
  // As after a password login: each upload's answer spends the balance changes that it carried.
  CurrentUser->OnFieldsChange.Add(Callback(this, &CloudLoginManager::OnFiledChange));
  Account = user->Account();
  DB::SetString(kAccountKey, Account);
  DB::SetString(kUserIdKey, user->UserId());
  // The account's own record names it now, whether or not a bind unanswered renamed it.
  DB::DeleteKey(kBindingKey);
  GameDebug::Log(kTag, "servertime:" + user->ServerTime().ToString() + " account: " + Tag(Account) +
                           "  number id:" + std::to_string(user->NumberId()));
  LoadPublicData();
  const std::string number = std::to_string(CurrentUser->NumberId());
  ZuvazOzezadezAnalytics::SetUser_player_id(number);
  ZuvazOzezadezAnalytics::SetUser_player_uid(number);
  ZuvazOzezadezAnalytics::Track_first_check_id(number);
}

void CloudLoginManager::LoadPublicData() {
  CurrLoginFlow = CloudLoginFlow::TryGetShareData;
  CloudStore::Instance->RefreshPublicData(CurrentUser,
                                          Callback(this,
                                                   [this] {
                                                     CurrLoginFlow = CloudLoginFlow::EndLogin;
                                                     m_needSyncDataToClient = true;
                                                     ChangeLoginState(CloudLoginState::LoginSuccess);
                                                   }),
                                          Callback(this, [this] { ChangeLoginState(CloudLoginState::LoginFailed); }));
}

void CloudLoginManager::ChangeLoginState(CloudLoginState state) {
  if (state != CurrLoginState) {
    if (state == CloudLoginState::LoginSuccess) {
      GA::LogEvent("LoginTrack:Login Time", Time::Now());
      const Action onSuccess = std::exchange(m_onLoginSuccess, {});
      onSuccess();
    } else if (state == CloudLoginState::LoginFailed) {
      GA::LogEvent("LoginTrack:Login Failed");
    }
    CurrLoginState = state;
  }
  OnLoginStateChange.Raise(state);
}

void CloudLoginManager::LogOut() {
  // A logout after a failed login forgets no choice of the player's: a name chosen offline waits to be uploaded.
  const bool keepsProfile = CurrLoginState != CloudLoginState::LoginSuccess;
  CurrentUser = std::make_shared<CloudGameUser>();
  for (std::string_view key : kAccountKeys) {
    DB::DeleteKey(key);
  }
  for (std::string_view key : kProfileKeys) {
    if (!keepsProfile) {
      DB::DeleteKey(key);
    }
  }
  CurrLoginFlow = CloudLoginFlow::None;
  ChangeLoginState(CloudLoginState::UnLogin);
  if (CloudInitializing::Instance) {
    CloudInitializing::Instance->Token.clear();
  }
  if (IsUploadingUserData && m_uploadStartTime > 0) {
    // Not sent yet: it belongs to the account that is gone, and its error callback cannot start another now.
    EndUpload(false);
  }
}

void CloudLoginManager::OnAccountDeleted() {
  DB::DeleteKey(kUserIdKey);
  LogOut();
}

void CloudLoginManager::OnRegistered(Action onSuccess, const std::string& account) {
  LogOut();
  SetLogining();
  Login(account, m_defaultPwd, std::move(onSuccess));
}

// Social accounts.

void CloudLoginManager::RegeisterToLoginWithSocial(const std::string& platformid, const std::string& nickName,
                                                   const std::string& /*headUrl*/, Action onSuccess, Action onError) {
  auto probe = std::make_shared<CloudUser>();
  probe->SetAccount(platformid);
  probe->SetPassword(m_defaultPwd);
  probe->Login(Callback(this, [this, platformid, nickName, onSuccess, onError](std::shared_ptr<CloudUser> found,
                                                                               const CloudRequestState& state) {
    if (!found || !Succeeded(state)) {
      GameDebug::Log(kTag, " regeister social account in server!");
      BindSocialAccount(platformid, nickName, onSuccess, onError);
      return;
    }
    GameDebug::Log(kTag, " find social account in server!");
    Account = platformid;
    CurrLoginFlow = CloudLoginFlow::TryRegisterUser;
    OnRegistered(onSuccess, platformid);
  }));
}

void CloudLoginManager::BindSocialAccount(const std::string& platformid, const std::string& nickName, Action onSuccess,
                                          Action onError) {
  CurrentUser->SetAccount(platformid);
  CurrentUser->SetDisplayName(nickName);
  CurrentUser->SetJson("NewSocialUser", Json(1));
  DB::SetString(kBindingKey, platformid);
  CurrentUser->Update(Callback(
      this, [this, platformid, onSuccess, onError](std::shared_ptr<CloudUser>, const CloudRequestState& state) {
        ForgetAnsweredBinding(state);
        if (Succeeded(state)) {
          DB::SetString(kAccountKey, platformid);
          onSuccess();
        } else if (state.ResponseCode == kConflict) {
          GameDebug::Log(kTag, " server social account is exist!");
          Account = platformid;
          OnRegistered(onSuccess, platformid);
        } else {
          GameDebug::Log(kTag, " bind social account failed!");
          ChangeLoginState(CloudLoginState::LoginFailed);
          onError();
        }
      }));
}

void CloudLoginManager::ForgetAnsweredBinding(const CloudRequestState& state) {
  // Lost, or failed after the server's work: the rename may hold, and the next token login reads which name stands.
  if (Succeeded(state) || state.DidNothing()) {
    DB::DeleteKey(kBindingKey);
  }
}

// The merge and the upload.

bool CloudLoginManager::CloudIsNewer() const {
  return CurrentUser->Has("AppVer") && App::BuildVersionNum() < CurrentUser->AppVer();
}

bool CloudLoginManager::SyncDataToClient() {
  if (CurrLoginState != CloudLoginState::LoginSuccess || !m_needSyncDataToClient) {
    return false;
  }
  m_needSyncDataToClient = false;
  if (CloudIsNewer()) {
    GameDebug::LogError(kTag, "client app is low version! sync data fail!");
    IsLowVersion = true;
    return false;
  }
  m_sync->SyncDataToClient(Callback(this, [this] {
    m_syncToClient = true;
    // The merge spent every change: an upload still in flight, or a registration unanswered, has none left to spend.
    m_uploadChanges.clear();
    UnansweredRegistrations::ForgetAll();
    // After the merge, which would otherwise take the balances that a code pays for the cloud's.
    if (CloudStore::Instance) {
      CloudStore::Instance->PayStoredCodes(CurrentUser, true);
    }
    CurrentUser->SetLoginTime(CurrentUser->ServerTime());
    OnDownloadDataFromServer.Raise();
    // The record's creation date is left out: an id of another backend need not begin with its time.
    GameDebug::Log(kTag, "<color=green>login account:" + Tag(CurrentUser->Account()) + "</color>");
  }));
  return true;
}

void CloudLoginManager::UploadUserData(Action onSuccess, Action onError) {
  // After a switch to an existing account, its own save must come down before this device's goes up.
  const bool mayUpload =
      CurrLoginState == CloudLoginState::LoginSuccess && m_syncToClient && !CloudIsNewer() && !m_needSyncDataToClient;
  if (!mayUpload) {
    return;
  }
  if (IsUploadingUserData) {
    // One that is pending takes this change with it; one in flight was written before it.
    m_uploadAgain |= m_uploadStartTime == 0;
    return;
  }
  m_onUploadSuccess = std::move(onSuccess);
  m_onUploadError = std::move(onError);
  IsUploadingUserData = true;
  m_uploadStartTime = Time::Now();
}

void CloudLoginManager::Update() {
  const bool isDue = m_syncToClient && IsUploadingUserData && m_uploadStartTime > 0 &&
                     Time::Now() - m_uploadStartTime >= kUploadDelaySeconds && !m_needSyncDataToClient;
  if (isDue) {
    SendUpload();
  }
}

void CloudLoginManager::SendUpload() {
  m_uploadStartTime = 0;
  CurrentUser->SetJson("AppVer", Json(App::BuildVersionNum()));
  m_sync->SyncDataToCloud();
  m_uploadChanges = CurrentChanges();
  OnUploadDataToServer.Raise();
  CurrentUser->Save(Callback(this, [this] { EndUpload(true); }), Callback(this, [this] { EndUpload(false); }));
}

void CloudLoginManager::EndUpload(bool succeeded) {
  IsUploadingUserData = false;
  m_uploadStartTime = 0;
  const Action onSuccess = std::exchange(m_onUploadSuccess, {});
  const Action onError = std::exchange(m_onUploadError, {});
  (succeeded ? onSuccess : onError)();
  if (std::exchange(m_uploadAgain, false)) {
    UploadUserData();
  }
}

void CloudLoginManager::OnFiledChange(const std::string& field) {
  // The key's answer comes after the upload's end; the next upload takes its own account of the changes later.
  const auto carried = std::ranges::find(m_uploadChanges, field, &HeldChanges::value_type::first);
  if (carried != m_uploadChanges.end()) {
    DB::TakeCoreResourceChange(field, carried->second);
    m_uploadChanges.erase(carried);
  }
}

// Pictures.

void CloudLoginManager::SetMyHeadImg(std::shared_ptr<Texture> head) {
  m_head = std::move(head);
  OnDownloadHead.Raise();
}

void CloudLoginManager::DownLoadHead(const std::string& headurl, Callback<void(std::shared_ptr<Texture>)> callback) {
  const auto found = m_downLoadHeadMap.find(headurl);
  if (found == m_downLoadHeadMap.end()) {
    m_downLoadHeadMap[headurl] = {.Img = nullptr, .IsDownloading = true};
    DownloadHeadImage(headurl, std::move(callback));
  } else if (!found->second.IsDownloading) {
    callback(found->second.Img);
  }
}

void CloudLoginManager::DownloadHeadImage(const std::string& headurl,
                                          Callback<void(std::shared_ptr<Texture>)> callback) {
  RequestHelper::Send(RequestHelper::GET_Image(headurl),
                      Callback(this, [this, headurl, callback](const HttpResponse& answer, CloudRequestState& state) {
                        const std::shared_ptr<Texture> image =
                            Succeeded(state) ? Texture::FromPng(answer.body) : nullptr;
                        if (image) {
                          m_downLoadHeadMap[headurl] = {.Img = image, .IsDownloading = false};
                        }
                        callback(image);
                      }));
}

void CloudLoginManager::UploadHeadImage(std::string bytes, Action callback) {
  auto bucket = std::make_shared<CloudFileBucket>("HeadBucket", BucketScope::Application);
  bucket->CreateNewObj()->Save(
      Callback(this, [this, bytes, callback](std::shared_ptr<CloudObject> record, const CloudRequestState&) {
        if (!record) {
          GameDebug::Log(kTag, " save head obj error!");
          callback();
          return;
        }
        GameDebug::Log(kTag, "save obj success! nd=" + CloudTool::MaskForLog(WriteJson(record->ClientData())));
        SaveHeadRecord(record, bytes, callback);
      }));
}

void CloudLoginManager::SaveHeadRecord(std::shared_ptr<CloudObject> record, std::string bytes, Action callback) {
  record->Body()->UploadImgBody(
      std::move(bytes),
      Callback(this, [this, record, callback](std::shared_ptr<CloudObject> saved, const CloudRequestState& state) {
        if (!saved || !Succeeded(state)) {
          GameDebug::Log(kTag, " upload head error!");
          callback();
          return;
        }
        GameDebug::Log(kTag, "save img success!");
        PublishHead(record, callback);
      }));
}

void CloudLoginManager::PublishHead(std::shared_ptr<CloudObject> record, Action callback) {
  record->Body()->Publish(Callback(this, [this, record, callback](std::shared_ptr<std::string> address) {
    if (!address) {
      GameDebug::Log(kTag, " publish head url failed!");
      callback();
      return;
    }
    // The address carries a token of its own: only its host is logged.
    GameDebug::Log(kTag, " publish head url success! " + CloudTool::MaskUrl(*address));
    DB::SetString("HeadUrl", *address);
    CurrentUser->SetHeadUrl(*address);
    DB::DeleteKey("SocialHeadUrl");
    callback();
    UploadUserData();
  }));
}

void CloudLoginManager::RefreshMyPublicData() {
  if (CurrLoginState == CloudLoginState::LoginSuccess) {
    CloudStore::Instance->RefreshPublicData(CurrentUser);
  }
}

// The rest.

void CloudLoginManager::RetryAutoLogin() {
  using enum CloudLoginFlow;
  if (CurrLoginState == CloudLoginState::Logining || CurrLoginFlow == EndLogin) {
    return;
  }
  if (CurrLoginFlow == None) {
    ChangeLoginState(CloudLoginState::UnLogin);
    AutoLogin();
    return;
  }
  SetLogining();
  switch (CurrLoginFlow) {
    case TryRegisterUser:
      RegisterToLogin();
      break;
    case TryLoginAccount:
      Login(Account, m_defaultPwd, {});
      break;
    case TryLoginWithToken:
      LoginWithToken();
      break;
    case TryGetShareData:
      LoadPublicData();
      break;
    case None:
    case EndLogin:
      break;
  }
}

void CloudLoginManager::CreateIndex() {
  const Ref<CloudInitializing> config = CloudInitializing::Instance;
  if (!config) {
    return;
  }
  const std::string url = config->Url + "/api/apps/" + CloudTool::PathSegment(config->AppID) + "/index";
  RequestHelper::Send(RequestHelper::GET(url), [](const HttpResponse& answer, CloudRequestState& state) {
    if (Succeeded(state)) {
      GameDebug::Log(kTag, "<color=green>index create success!</color>" + CloudTool::MaskForLog(answer.body));
    }
  });
}

DateTime CloudLoginManager::ParseToDate(const std::string& s) {
  constexpr size_t kTimeBytes = 4;
  constexpr int kByteBits = 8;
  constexpr int kHexBase = 16;
  const std::string hex = s.size() % 2 == 1 ? "0" + s : s;
  if (hex.size() < 2 * kTimeBytes) {
    throw std::invalid_argument("Invalid hex string " + s + ". It is shorter than its time");
  }
  int64_t seconds = 0;
  for (size_t position = 0; position < 2 * kTimeBytes; position += 2) {
    const std::string pair = hex.substr(position, 2);
    const bool isHex = std::isxdigit(static_cast<unsigned char>(pair[0])) != 0 &&
                       std::isxdigit(static_cast<unsigned char>(pair[1])) != 0;
    if (!isHex) {
      throw std::invalid_argument(
          Format("Invalid hex string {0}. Problem with substring {1} starting at position {2}", s, pair, position));
    }
    seconds = (seconds << kByteBits) | std::stoi(pair, nullptr, kHexBase);
  }
  return DateTime::UnixEpoch().AddSeconds(static_cast<double>(seconds));
}

}  // namespace lh

#include "cloud/cloud_user.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "cloud/rest/cloud_bucket.h"
#include "cloud/rest/cloud_file_bucket.h"
#include "cloud/rest/cloud_json.h"
#include "cloud/rest/head_loader.h"
#include "framework/game_debug.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/core/wall_clock.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Cloud";
constexpr std::string_view kLoginTimePattern = "MM/dd/yyyy HH:mm:ss";

/// The backend's own fields, which a clearing of the game's keys keeps.
constexpr std::array<std::string_view, 17> kBackendKeys{
    "userID",       "_id",
    "numid",        "internalUserID",
    "loginName",    "country",
    "emailAddress", "emailAddressVerified",
    "phoneNumber",  "phoneNumberVerified",
    "disabled",     "createdAt",
    "modifiedAt",   "passwordChangedAt",
    "_disabled",    "_hasPassword",
    "DisplayName",
};
/// The game's keys that outlive a login's clearing.
constexpr std::array<std::string_view, 3> kJoinKeys{"JoinVersion", "JoinConfigVersion", "ChannelName"};
/// Never part of an update: the server keeps the id, and the login time is the device's own.
constexpr std::array<std::string_view, 2> kUnsentKeys{"_id", "LoginTime"};

template <size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
  for (std::string_view each : keys) {
    if (each == key) {
      return true;
    }
  }
  return false;
}

std::string TextOf(const JsonObject& object, std::string_view key) {
  const Json* value = object.if_contains(key);
  return value ? CloudTextForm(*value) : std::string();
}

/// Taking it would make the player someone else, and send the player's progress on under that one's id.
void RefuseAnotherUser(CloudRequestState& state) {
  GameDebug::LogError(kTag, "A user's record answers for another user");
  state.Result = WebRequestResult::DataProcessingError;
}

}  // namespace

CloudUser::CloudUser()
    : HeadPars(std::make_shared<HeadParameters>(CloudInitializing::Instance ? CloudInitializing::Instance->Snapshot()
                                                                            : HeadParameters())),
      m_userData(std::make_unique<JsonObject>()),
      m_serverData(std::make_unique<JsonObject>()) {}

CloudUser::~CloudUser() = default;

DateTime CloudUser::ServerTime() const {
  return WallClock::UtcNow() + m_serverTimeSpan;
}

std::string CloudUser::GetString(const std::string& key) const {
  return TextOf(*m_userData, key);
}

const Json* CloudUser::Find(const std::string& key) const {
  return m_userData->if_contains(key);
}

void CloudUser::SetJson(const std::string& key, const Json& value) {
  (*m_userData)[key] = value;
}

void CloudUser::Remove(const std::string& key) {
  m_userData->erase(key);
}

bool CloudUser::Has(const std::string& key) const {
  return m_userData->contains(key);
}

template <class T>
T CloudUser::Get(const std::string& key) const {
  return ReadCloudValue<T>(*m_userData, key);
}

template int32_t CloudUser::Get<int32_t>(const std::string&) const;
template int64_t CloudUser::Get<int64_t>(const std::string&) const;
template float CloudUser::Get<float>(const std::string&) const;
template std::string CloudUser::Get<std::string>(const std::string&) const;

bool CloudUser::KeepsServerCopy() const {
  return HeadPars->ServerType != CloudServerType::Kii;
}

const char* CloudUser::IdKey() const {
  return HeadPars->ServerType == CloudServerType::Kii ? "userID" : "_id";
}

const char* CloudUser::NumberKey() const {
  return HeadPars->ServerType == CloudServerType::Kii ? "emailAddress" : "numid";
}

std::string CloudUser::UserId() const {
  return GetString(IdKey());
}

void CloudUser::SetUserId(const std::string& id) {
  SetJson(IdKey(), Json(id));
}

std::string CloudUser::Account() const {
  return GetString("loginName");
}

void CloudUser::SetAccount(const std::string& name) {
  SetJson("loginName", Json(name));
}

std::string CloudUser::Passward() const {
  return GetString("password");
}

void CloudUser::SetPassword(const std::string& password) {
  SetJson("password", Json(password));
}

std::string CloudUser::DisplayName() const {
  const std::string name = GetString("DisplayName");
  return name == "User0" ? "User" : name;
}

void CloudUser::SetDisplayName(const std::string& name) {
  SetJson("DisplayName", Json(name));
}

int64_t CloudUser::NumberId() const {
  if (HeadPars->ServerType != CloudServerType::Kii) {
    return TryParse<int64_t>(GetString(NumberKey())).value_or(0);
  }
  const std::string address = GetString(NumberKey());
  return TryParse<int64_t>(address.substr(0, address.find('@'))).value_or(0);
}

void CloudUser::SetNumberId(int64_t number) {
  if (HeadPars->ServerType == CloudServerType::Kii) {
    SetJson("emailAddress", Json(std::to_string(number) + "@" + CloudInitializing::MailDomain()));
  } else {
    SetJson("numid", Json(number));
  }
}

DateTime CloudUser::LoginTime() const {
  if (Has("LoginTime") && m_loginTime == DateTime::Min()) {
    m_loginTime = DateTime::TryParse(GetString("LoginTime")).value_or(DateTime::Min());
  }
  return m_loginTime;
}

void CloudUser::SetLoginTime(DateTime time) {
  m_loginTime = time;
  SetJson("LoginTime", Json(time.ToString(kLoginTimePattern)));
}

std::string CloudUser::AppUrl(const std::string& path) const {
  return CloudTool::FillUrl("{0}/api/apps/{1}/" + path, {HeadPars->Url, CloudTool::PathSegment(HeadPars->AppId)});
}

void CloudUser::Send(CloudRequest request, AnswerCallback onAnswer) {
  request.http.most_answer_bytes = kMostAnswerBytes;
  RequestHelper::SendReading(
      std::move(request), {},
      [self = shared_from_this(), onAnswer](JsonObject* read, const HttpResponse& answer, CloudRequestState& state) {
        onAnswer(read, answer, state);
      });
}

void CloudUser::SendUnread(CloudRequest request, RequestHelper::Completion onDone) {
  // Unread, and still an answer about the user: one longer than that is no backend's.
  request.http.most_answer_bytes = kMostAnswerBytes;
  RequestHelper::Send(std::move(request), std::move(onDone));
}

void CloudUser::Register(StateCallback callback) {
  CloudRequest request = RequestHelper::POST(AppUrl("users"), WriteJson(*m_userData));
  HeadLoader::Instance().SetRegisterHead(request, *HeadPars);
  SendUnread(std::move(request),
             [self = shared_from_this(), callback](const HttpResponse&, CloudRequestState& state) { callback(state); });
}

void CloudUser::Login(UserCallback callback) {
  const JsonObject body{{"username", Has("loginName") ? Json(Account()) : Json()}, {"password", Passward()}};
  CloudRequest request =
      RequestHelper::POST(CloudTool::FillUrl("{0}/api/oauth2/token", {HeadPars->Url}), WriteJson(body));
  HeadLoader::Instance().SetLoginHead(request, *HeadPars);
  Send(std::move(request), [self = shared_from_this(), callback](const JsonObject* answer, const HttpResponse& response,
                                                                 CloudRequestState& state) {
    if (!answer) {
      callback(nullptr, state);
      return;
    }
    JsonObject taken = *answer;
    if (TextOf(taken, "id").empty() || TextOf(taken, "access_token").empty()) {
      // Going on would leave the player logged in with no token at all.
      GameDebug::LogError(kTag, "A login answer lacks \"id\" or \"access_token\"");
      state.Result = WebRequestResult::DataProcessingError;
      callback(nullptr, state);
      return;
    }
    // A user that knows its id already is that account: its token is not taken for another's.
    if (!self->UserId().empty() && TextOf(taken, "id") != self->UserId()) {
      RefuseAnotherUser(state);
      callback(nullptr, state);
      return;
    }
    self->TakeLoginAnswer(taken, response, callback);
  });
}

void CloudUser::TakeLoginAnswer(JsonObject& answer, const HttpResponse& response, const UserCallback& callback) {
  SetUserId(TextOf(answer, "id"));
  MeasureServerClock(answer, response);
  const std::string token = TextOf(answer, "access_token");
  if (CloudInitializing::Instance) {
    CloudInitializing::Instance->Token = token;
  }
  HeadPars->Token = token;
  CloudFileBucket::LoadFileServerInfo();
  ClearCustomerData(false);
  // Read as the token's own account, so that a token of another account than the id is found out before it is used.
  ReadRecord(AppUrl("users/me"), callback);
}

void CloudUser::LoginWithToken(UserCallback callback) {
  CloudRequest request = RequestHelper::GET(AppUrl("users/me"));
  HeadLoader::Instance().SetLoginTokenHead(request, *HeadPars);
  Send(std::move(request), [self = shared_from_this(), callback](const JsonObject* answer, const HttpResponse& response,
                                                                 CloudRequestState& state) {
    if (!answer) {
      callback(nullptr, state);
      return;
    }
    if (TextOf(*answer, self->IdKey()).empty()) {
      // A record of nobody, as a portal's or a proxy's answer may be: logging in to it would lose the account.
      GameDebug::LogError(kTag, "A token login's answer names no user");
      state.Result = WebRequestResult::DataProcessingError;
      callback(nullptr, state);
      return;
    }
    if (!self->IsRecordAsked(*answer)) {
      RefuseAnotherUser(state);
      callback(nullptr, state);
      return;
    }
    JsonObject taken = *answer;
    self->MeasureServerClock(taken, response);
    self->TakeUserAnswer(taken);
    CloudFileBucket::LoadFileServerInfo();
    callback(self, state);
  });
}

void CloudUser::MeasureServerClock(JsonObject& answer, const HttpResponse& response) {
  const DateTime now = WallClock::UtcNow();
  if (HeadPars->ServerType != CloudServerType::Torvinex) {
    m_serverTimeSpan = GMT2Local(response.headers.Get("date")) - now;
    return;
  }
  m_serverTimeSpan = {};
  if (const Json* time = answer.if_contains("_time")) {
    m_serverTimeSpan = DateTime::TryParse(CloudTextForm(*time)).value_or(now) - now;
    answer.erase("_time");
  }
}

void CloudUser::TakeUserAnswer(const JsonObject& answer) {
  if (KeepsServerCopy()) {
    MergeCloudKeys(*m_serverData, answer);
  }
  MergeCloudKeys(*m_userData, answer);
}

std::string CloudUser::RefreshUrl() const {
  if (!UserId().empty()) {
    return AppUrl("users/" + CloudTool::PathSegment(UserId()));
  }
  if (NumberId() > 0) {
    const bool hasKind = HeadPars->ServerType != CloudServerType::None;
    return hasKind ? AppUrl("users/" + CloudTool::PathSegment("EMAIL:" + GetString(NumberKey()))) : std::string();
  }
  if (!Account().empty()) {
    return AppUrl("users/" + CloudTool::PathSegment("LOGIN_NAME:" + Account()));
  }
  return {};
}

bool CloudUser::IsRecordAsked(const JsonObject& answer) const {
  // The account's name is the one the device registered or logged in with: an answer naming another, whatever its id,
  // would make the device take that account's name for its own and log in to it later.
  const Json* name = answer.if_contains("loginName");
  if (name && !Account().empty() && CloudTextForm(*name) != Account()) {
    return false;
  }
  if (!UserId().empty()) {
    return TextOf(answer, IdKey()) == UserId();
  }
  if (NumberId() > 0) {
    return TextOf(answer, NumberKey()) == GetString(NumberKey());
  }
  return true;
}

void CloudUser::Refresh(UserCallback callback) {
  ReadRecord(RefreshUrl(), std::move(callback));
}

void CloudUser::ReadRecord(const std::string& url, UserCallback callback) {
  CloudRequest request = RequestHelper::GET(url);
  HeadLoader::Instance().SetRefreshHead(request, *HeadPars);
  Send(std::move(request),
       [self = shared_from_this(), callback](const JsonObject* answer, const HttpResponse&, CloudRequestState& state) {
         if (!answer) {
           callback(nullptr, state);
           return;
         }
         if (!self->IsRecordAsked(*answer)) {
           RefuseAnotherUser(state);
           callback(nullptr, state);
           return;
         }
         self->Remove("password");
         self->TakeUserAnswer(*answer);
         callback(self, state);
       });
}

void CloudUser::Update(UserCallback callback) {
  if (UserId().empty()) {
    throw std::logic_error("User not login!");
  }
  JsonObject changed = ChangedCloudKeys(*m_userData, *m_serverData);
  for (std::string_view key : kUnsentKeys) {
    changed.erase(key);
  }
  if (changed.empty()) {
    if (callback) {
      callback(shared_from_this(), CloudRequestState::NothingToSend());
    }
    return;
  }
  CloudRequest request = RequestHelper::POST(AppUrl("users/" + CloudTool::PathSegment(UserId())), WriteJson(changed));
  HeadLoader::Instance().SetUpdateUserHead(request, *HeadPars);
  auto sent = std::make_shared<JsonObject>(std::move(changed));
  SendUnread(std::move(request),
             [self = shared_from_this(), callback, sent](const HttpResponse&, CloudRequestState& state) {
               if (state.Result != WebRequestResult::Success) {
                 callback(nullptr, state);
                 return;
               }
               // What was sent, not what the user holds now: a key changed meanwhile still differs, and goes
               // next time.
               if (self->KeepsServerCopy()) {
                 MergeCloudKeys(*self->m_serverData, *sent);
               }
               callback(self, state);
               for (const auto& [key, value] : *sent) {
                 self->OnFieldsChange.Raise(std::string(key));
               }
             });
}

void CloudUser::Delete(Action callback) {
  CloudRequest request = RequestHelper::DELETE(AppUrl("users/me"));
  HeadLoader::Instance().SetDeleteHead(request, *HeadPars);
  SendUnread(std::move(request), [self = shared_from_this(), callback](const HttpResponse&, CloudRequestState& state) {
    if (state.Result == WebRequestResult::Success) {
      callback();
    }
  });
}

void CloudUser::ClearCustomerData(bool clearFull) {
  JsonObject kept;
  for (const auto& [key, value] : *m_userData) {
    if (IsOneOf(key, kBackendKeys) || (!clearFull && IsOneOf(key, kJoinKeys))) {
      kept[key] = value;
    }
  }
  *m_userData = std::move(kept);
}

void CloudUser::LoadFrom(const JsonObject& data) {
  TakeUserAnswer(data);
}

void CloudUser::LoadFrom(const CloudUser& other) {
  HeadPars = other.HeadPars;
  TakeUserAnswer(*other.m_userData);
}

std::shared_ptr<CloudBucket> CloudUser::CreateBucket(const std::string& name) {
  auto bucket = std::make_shared<CloudBucket>(name, BucketScope::User);
  bucket->BelongUser = weak_from_this();
  return bucket;
}

std::string CloudUser::ToJson() const {
  return WriteJson(*m_userData);
}

DateTime CloudUser::GMT2Local(const std::string& text) {
  std::string read = text;
  if (Contains(read, "+0")) {
    read = ReplaceAll(read, "GMT", "");
  }
  const std::optional<DateTime> date = DateTime::TryParse(Trim(read));
  return date ? date->AsUtc() : WallClock::UtcNow();
}

}  // namespace lh

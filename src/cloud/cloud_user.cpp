#include "cloud/cloud_user.h"

#include "cloud/rest/cloud_json.h"
#include "platform/core/json.h"
#include "platform/core/text.h"

namespace lh {

CloudUser::CloudUser()
    : HeadPars(std::make_shared<HeadParameters>(CloudInitializing::Instance ? CloudInitializing::Instance->Snapshot()
                                                                            : HeadParameters())),
      m_userData(std::make_unique<JsonObject>()),
      m_serverData(std::make_unique<JsonObject>()) {}

CloudUser::~CloudUser() = default;

const Json* CloudUser::Find(const std::string& key) const {
  return m_userData->if_contains(key);
}

void CloudUser::SetJson(const std::string& key, const Json& value) {
  (*m_userData)[key] = value;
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

int64_t CloudUser::NumberId() const {
  if (HeadPars->ServerType != CloudServerType::Kii) {
    return TryParse<int64_t>(CloudTextForm(Has("numid") ? *Find("numid") : Json())).value_or(0);
  }
  const std::string address = Get<std::string>("emailAddress");
  return TryParse<int64_t>(address.substr(0, address.find('@'))).value_or(0);
}

void CloudUser::SetNumberId(int64_t number) {
  if (HeadPars->ServerType == CloudServerType::Kii) {
    SetJson("emailAddress", Json(std::to_string(number) + "@" + CloudInitializing::MailDomain()));
  } else {
    SetJson("numid", Json(number));
  }
}

// TODO(cloud): declared for the cloud store, which queries an account's shared records by it.
std::string CloudUser::UserId() const {
  return Get<std::string>(HeadPars->ServerType == CloudServerType::Kii ? "userID" : "_id");
}

// TODO(cloud): declared for the cloud store.
void CloudUser::SetUserId(const std::string& id) {
  SetJson(HeadPars->ServerType == CloudServerType::Kii ? "userID" : "_id", Json(id));
}

// TODO(cloud): declared for the social login, which compares it with the platform's id.
std::string CloudUser::Account() const {
  return Get<std::string>("loginName");
}

// TODO(cloud): declared for the social login, which names the account after the platform's player.
void CloudUser::SetDisplayName(const std::string& name) {
  SetJson("DisplayName", Json(name));
}

// TODO(cloud): declared for the cloud store's look-up of other players; it never answers until accounts are read.
void CloudUser::Refresh(UserCallback /*callback*/) {}

// TODO(cloud): declared for the cloud store's look-up of other players.
void CloudUser::LoadFrom(const CloudUser& /*other*/) {}

}  // namespace lh

#include "cloud/rest/cloud_config.h"

#include <array>
#include <string_view>

#include "platform/core/text.h"
#include "platform/device/settings.h"
#include "platform/net/http.h"
#include "platform/scene/attributes.h"
#include "shell/data/db.h"

namespace lh {
namespace {

/// Where a site's requests go: which endpoint of each kind serves it. An empty endpoint: the kind has none there.
struct SiteRoute {
  std::string_view site;
  std::string_view kiiEndpoint;
  std::string_view ownEndpoint;
};

/// Several sites of our own kind share one endpoint; the Kii kind has one per region.
constexpr std::array kSiteRoutes{
    SiteRoute{"cn", "cn", "cn"},           SiteRoute{"cn3", "cn3", "cn"}, SiteRoute{"us", "us", "us"},
    SiteRoute{"jp", "jp", "us"},           SiteRoute{"sg", "sg", "us"},   SiteRoute{"bj", "", "bj"},
    SiteRoute{"us_ormel", "", "us_ormel"},
};

std::string KindSettingName(CloudServerType type) {
  return type == CloudServerType::Kii ? "kii" : "torvinex";
}

/// The endpoint's address from the settings, by default the game's own server; without a trailing slash.
std::string EndpointUrl(CloudServerType type, std::string_view endpoint) {
  const std::string key = "cloud." + KindSettingName(type) + "." + std::string(endpoint);
  std::string url = Settings::Get(key, Http::kServerAddress);
  while (url.ends_with('/')) {
    url.pop_back();
  }
  return url;
}

void ReadKind(std::string_view text, CloudServerType& type) {
  if (const std::optional<CloudServerType> parsed = ParseEnum<CloudServerType>(text)) {
    type = *parsed;
  }
}

/// A setting, where there is one, overrides what the scene says.
void Override(std::string_view key, std::string& value) {
  value = Settings::Get(key, value);
}

}  // namespace

void CloudInitializing::Configure(const Attributes& attributes) {
  if (const std::optional<std::string> kind = attributes.Text("kind")) {
    ReadKind(*kind, ServerType);
  }
  attributes.Read("site", Site);
  attributes.Read("appId", AppID);
  attributes.Read("debug", IsDebug);
}

void CloudInitializing::Start() {
  ReadKind(Settings::Get("cloud.kind"), ServerType);
  Override("cloud.site", Site);
  Override("cloud.app_id", AppID);
  Override("cloud.app_key", AppKey);
  Url = GetUrlByServerType(ServerType);
}

std::string CloudInitializing::GetUrlByServerType(CloudServerType type) const {
  const std::string site = ToLower(Site);
  for (const SiteRoute& route : kSiteRoutes) {
    if (route.site != site) {
      continue;
    }
    const std::string_view endpoint = type == CloudServerType::Kii ? route.kiiEndpoint : route.ownEndpoint;
    return endpoint.empty() ? std::string() : EndpointUrl(type, endpoint);
  }
  return {};
}

void CloudInitializing::DetectToken() {
  Token = DB::GetString("kiitoken");
}

HeadParameters CloudInitializing::Snapshot() const {
  return {.Token = Token, .AppId = AppID, .Appkey = AppKey, .ServerType = ServerType, .Url = Url};
}

std::string CloudInitializing::AccountPassword() {
  return Settings::Get("cloud.password");
}

std::string CloudInitializing::MailDomain() {
  return Settings::Get("cloud.mail_domain");
}

}  // namespace lh

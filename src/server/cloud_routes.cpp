#include "server/cloud_routes.h"

#include "platform/device/settings.h"

namespace lh {
namespace {

/// "api", "apps", the app id, and then what follows.
constexpr size_t kAppsSegments = 3;

bool IsQueryOfABucket(const std::vector<std::string>& rest) {
  const bool is_application_scope = rest.size() == 3 && rest[0] == "buckets";
  const bool is_user_scope = rest.size() == 5 && rest[0] == "users" && rest[1] == "me" && rest[2] == "buckets";
  return (is_application_scope || is_user_scope) && rest.back() == "query";
}

}  // namespace

std::string CloudAppId() {
  return Settings::Get("cloud.app_id", kDefaultAppId);
}

bool IsReadRoute(HttpMethod method, const std::vector<std::string>& path, std::string_view app_id) {
  if (method == HttpMethod::Get) {
    return true;
  }
  if (method != HttpMethod::Post || path.size() <= kAppsSegments || path[0] != "api" || path[1] != "apps" ||
      path[2] != app_id) {
    return false;
  }
  return IsQueryOfABucket({path.begin() + kAppsSegments, path.end()});
}

}  // namespace lh

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_message.h"

namespace lh {

/// The app id that the backend answers when the setting "cloud.app_id" names none.
constexpr const char* kDefaultAppId = "lumenhall";

/// The backend's app id: the first segment of its paths after "/api/apps/".
std::string CloudAppId();

/// One route that the backend answers: a method and the segments of a path, each in braces standing for any one
/// segment ("{app}" for the backend's app id alone, "{bucket}" for a bucket's name, "{id}" for a record's, "{user}" for
/// an account's, "{key}" for a publication's).
struct CloudRoute {
  HttpMethod method;
  /// Without the leading "/": "api/apps/{app}/buckets/{bucket}/query".
  std::string_view path;
  /// Whether it only reads, whatever its answer.
  bool reads = false;
};

/// Every route that the backend answers. A request that none of them holds is answered 404 before anything is read
/// of it, so that whatever looks at every route (the bench's sweep) finds a new one here.
std::span<const CloudRoute> CloudRoutes();

/// The route that holds a request, or null. `path` holds the segments of the request's path after its "/", decoded
/// or each encoded alike, and `app_id` the backend's, in the same form.
const CloudRoute* FindCloudRoute(HttpMethod method, const std::vector<std::string>& path, std::string_view app_id);

/// Whether a request only reads, by its route alone, whatever its answer: a GET, or a query or count of a bucket's
/// records ("POST /api/apps/{app}/buckets/NAME/query", or the same under "users/me/"). Every other request may change
/// something, or names no route at all, as a POST to any other path that ends in "/query" does.
bool IsReadRoute(HttpMethod method, const std::vector<std::string>& path, std::string_view app_id);

}  // namespace lh

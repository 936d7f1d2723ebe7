#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_message.h"

namespace lh {

/// The app id that the backend answers when the setting "cloud.app_id" names none.
constexpr const char* kDefaultAppId = "lumenhall";

/// The backend's app id: the first segment of its paths after "/api/apps/".
std::string CloudAppId();

/// Whether a request only reads, by its route alone, whatever its answer: a GET, or a query or count of a bucket's
/// records ("POST /api/apps/{app}/buckets/NAME/query", or the same under "users/me/"). Every other request may change
/// something, or names no route at all, as a POST to any other path that ends in "/query" does. `path` holds the
/// segments of the request's path after its "/", decoded or each encoded alike, and `app_id` the backend's, in the same
/// form.
bool IsReadRoute(HttpMethod method, const std::vector<std::string>& path, std::string_view app_id);

}  // namespace lh

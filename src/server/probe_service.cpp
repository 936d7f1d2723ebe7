/*
 * Gives fixed replies to GET requests on two routes, going by method and path alone, and returns
 * nothing for other requests.
 */
#include "server/probe_service.h"

namespace lh {
namespace {

constexpr const char* kGeolocation =
    R"({"status":"success","country":"United States","query":"127.0.0.1","countryCode":"US",)"
    R"("region":"OR","regionName":"Oregon","city":"Astoria"})";

}  // namespace

std::optional<HttpResponse> ProbeService::Answer(const ServiceRequest& request) {
  const std::vector<std::string>& path = request.path;
  if (request.http.method != HttpMethod::Get || path.empty()) {
    return std::nullopt;
  }
  // Whatever name follows is accepted: `/ping/x` gets the pong, `/ping/x/y` does not.
  if (path[0] == "ping" && path.size() <= 2) {
    return TextResponse("pong\n");
  }
  if (path[0] == "json" && path.size() == 1) {
    return JsonResponse(kGeolocation);
  }
  return std::nullopt;
}

}  // namespace lh

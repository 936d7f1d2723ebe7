#include "server/cloud_routes.h"

#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/settings.h"

namespace lh {
namespace {

using enum HttpMethod;

/// The routes outside the buckets.
constexpr CloudRoute kAccountRoutes[] = {
    {Get, "api/published/{key}", true},
    {Post, "api/oauth2/token"},
    {Post, "api/apps/{app}/users"},
    {Get, "api/apps/{app}/users/{user}", true},
    {Post, "api/apps/{app}/users/{user}"},
    {Delete, "api/apps/{app}/users/me"},
    {Post, "api/apps/{app}/server-code/versions/current/del_friend"},
    {Post, "api/apps/{app}/server-code/versions/current/clear_user"},
    {Post, "api/apps/{app}/server-code/versions/current/clear_user1"},
};

/// A bucket's routes, after its scope's path: the same for the app's buckets and for the account's own.
constexpr CloudRoute kBucketRoutes[] = {
    {Post, "/query", true},
    {Delete, "/query"},
    {Delete, ""},
    {Post, "/objects"},
    {Get, "/objects/{id}", true},
    {Post, "/objects/{id}"},
    {Delete, "/objects/{id}"},
    {Get, "/objects/{id}/body", true},
    {Put, "/objects/{id}/body"},
    {Post, "/objects/{id}/body/publish"},
};

/// Where buckets stand: the app's, and each account's own.
constexpr std::string_view kBucketScopes[] = {"api/apps/{app}/buckets/{bucket}",
                                              "api/apps/{app}/users/me/buckets/{bucket}"};

/// Every route, the buckets' under each scope; their paths live as long as the program.
struct RouteTable {
  RouteTable() {
    routes.assign(std::begin(kAccountRoutes), std::end(kAccountRoutes));
    for (const std::string_view scope : kBucketScopes) {
      for (const CloudRoute& route : kBucketRoutes) {
        const std::string& path = paths.emplace_back(std::string(scope) + std::string(route.path));
        routes.push_back({route.method, path, route.reads});
      }
    }
  }

  std::deque<std::string> paths;
  std::vector<CloudRoute> routes;
};

const std::vector<CloudRoute>& Routes() {
  static const RouteTable table;
  return table.routes;
}

bool IsPlaceholder(std::string_view segment) {
  return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

/// Whether the route's segment holds the request's: its own text, or any segment for a placeholder.
bool SegmentHolds(std::string_view pattern, std::string_view segment, std::string_view app_id) {
  if (pattern == "{app}") {
    return segment == app_id;
  }
  return IsPlaceholder(pattern) || pattern == segment;
}

bool PathHolds(std::string_view pattern, const std::vector<std::string>& path, std::string_view app_id) {
  size_t at = 0;
  for (const std::string& segment : path) {
    if (at > pattern.size()) {
      return false;
    }
    const size_t end = std::min(pattern.find('/', at), pattern.size());
    if (!SegmentHolds(pattern.substr(at, end - at), segment, app_id)) {
      return false;
    }
    at = end + 1;
  }
  return at > pattern.size();
}

}  // namespace

std::string CloudAppId() {
  return Settings::Get("cloud.app_id", kDefaultAppId);
}

std::span<const CloudRoute> CloudRoutes() {
  return Routes();
}

const CloudRoute* FindCloudRoute(HttpMethod method, const std::vector<std::string>& path, std::string_view app_id) {
  for (const CloudRoute& route : Routes()) {
    if (route.method == method && PathHolds(route.path, path, app_id)) {
      return &route;
    }
  }
  return nullptr;
}

bool IsReadRoute(HttpMethod method, const std::vector<std::string>& path, std::string_view app_id) {
  if (method == HttpMethod::Get) {
    return true;
  }
  const CloudRoute* route = FindCloudRoute(method, path, app_id);
  return route != nullptr && route->reads;
}

}  // namespace lh

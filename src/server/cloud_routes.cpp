#include "server/cloud_routes.h"

#include <array>

#include "platform/device/settings.h"

namespace lh {
namespace {

using enum HttpMethod;

constexpr std::array kRoutes = {
    CloudRoute{Get, "api/published/{key}", true},
    CloudRoute{Post, "api/oauth2/token"},
    CloudRoute{Post, "api/apps/{app}/users"},
    CloudRoute{Get, "api/apps/{app}/users/{user}", true},
    CloudRoute{Post, "api/apps/{app}/users/{user}"},
    CloudRoute{Delete, "api/apps/{app}/users/me"},
    CloudRoute{Post, "api/apps/{app}/server-code/versions/current/del_friend"},
    CloudRoute{Post, "api/apps/{app}/server-code/versions/current/clear_user"},
    CloudRoute{Post, "api/apps/{app}/server-code/versions/current/clear_user1"},
    CloudRoute{Post, "api/apps/{app}/buckets/{bucket}/query", true},
    CloudRoute{Delete, "api/apps/{app}/buckets/{bucket}/query"},
    CloudRoute{Delete, "api/apps/{app}/buckets/{bucket}"},
    CloudRoute{Post, "api/apps/{app}/buckets/{bucket}/objects"},
    CloudRoute{Get, "api/apps/{app}/buckets/{bucket}/objects/{id}", true},
    CloudRoute{Post, "api/apps/{app}/buckets/{bucket}/objects/{id}"},
    CloudRoute{Delete, "api/apps/{app}/buckets/{bucket}/objects/{id}"},
    CloudRoute{Get, "api/apps/{app}/buckets/{bucket}/objects/{id}/body", true},
    CloudRoute{Put, "api/apps/{app}/buckets/{bucket}/objects/{id}/body"},
    CloudRoute{Post, "api/apps/{app}/buckets/{bucket}/objects/{id}/body/publish"},
    CloudRoute{Post, "api/apps/{app}/users/me/buckets/{bucket}/query", true},
    CloudRoute{Delete, "api/apps/{app}/users/me/buckets/{bucket}/query"},
    CloudRoute{Delete, "api/apps/{app}/users/me/buckets/{bucket}"},
    CloudRoute{Post, "api/apps/{app}/users/me/buckets/{bucket}/objects"},
    CloudRoute{Get, "api/apps/{app}/users/me/buckets/{bucket}/objects/{id}", true},
    CloudRoute{Post, "api/apps/{app}/users/me/buckets/{bucket}/objects/{id}"},
    CloudRoute{Delete, "api/apps/{app}/users/me/buckets/{bucket}/objects/{id}"},
    CloudRoute{Get, "api/apps/{app}/users/me/buckets/{bucket}/objects/{id}/body", true},
    CloudRoute{Put, "api/apps/{app}/users/me/buckets/{bucket}/objects/{id}/body"},
    CloudRoute{Post, "api/apps/{app}/users/me/buckets/{bucket}/objects/{id}/body/publish"},
};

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
  return kRoutes;
}

const CloudRoute* FindCloudRoute(HttpMethod method, const std::vector<std::string>& path, std::string_view app_id) {
  for (const CloudRoute& route : kRoutes) {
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

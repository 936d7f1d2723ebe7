#include "server/cloud_routes.h"

#include <gtest/gtest.h>

#include <optional>

namespace lh {
namespace {

struct RouteCase {
  HttpMethod method;
  std::vector<std::string> path;
  /// The route's path, or none when no route holds the request.
  std::optional<std::string_view> route;
  bool reads = false;
};

TEST(CloudRoutesTest, ARequestIsHeldByTheRouteOfItsMethodAndSegmentsAndTheAppIdAlone) {
  const RouteCase cases[] = {
      {HttpMethod::Post, {"api", "oauth2", "token"}, "api/oauth2/token"},
      {HttpMethod::Get, {"api", "oauth2", "token"}, std::nullopt, true},
      {HttpMethod::Post,
       {"api", "apps", "lumenhall", "buckets", "Teams", "query"},
       "api/apps/{app}/buckets/{bucket}/query",
       true},
      {HttpMethod::Post,
       {"api", "apps", "lumenhall", "users", "me", "buckets", "Mine", "query"},
       "api/apps/{app}/users/me/buckets/{bucket}/query",
       true},
      {HttpMethod::Post, {"api", "apps", "other", "buckets", "Teams", "query"}, std::nullopt},
      {HttpMethod::Post, {"api", "apps", "lumenhall", "users", "query"}, "api/apps/{app}/users/{user}"},
      {HttpMethod::Post,
       {"api", "apps", "lumenhall", "buckets", "Teams", "objects", "query"},
       "api/apps/{app}/buckets/{bucket}/objects/{id}"},
      {HttpMethod::Put,
       {"api", "apps", "lumenhall", "buckets", "B", "objects", "1", "body"},
       "api/apps/{app}/buckets/{bucket}/objects/{id}/body"},
      {HttpMethod::Delete, {"api", "apps", "lumenhall", "buckets", "B", "objects", "1", "body"}, std::nullopt},
      {HttpMethod::Delete, {"api", "apps", "lumenhall", "users", "me"}, "api/apps/{app}/users/me"},
      {HttpMethod::Delete, {"api", "apps", "lumenhall", "users", "someone"}, std::nullopt},
      {HttpMethod::Post, {"api", "apps", "lumenhall", "server-code", "versions", "current", "drop_all"}, std::nullopt},
      {HttpMethod::Get,
       {"api", "apps", "lumenhall", "buckets", "B", "objects", "1", "body", "more"},
       std::nullopt,
       true},
      {HttpMethod::Get, {"api", "published"}, std::nullopt, true},
      {HttpMethod::Get, {}, std::nullopt, true},
  };
  for (const RouteCase& sent : cases) {
    const CloudRoute* found = FindCloudRoute(sent.method, sent.path, "lumenhall");
    ASSERT_EQ(found != nullptr, sent.route.has_value()) << sent.path.size() << " segments, " << sent.route.value_or("");
    if (found) {
      EXPECT_EQ(found->path, *sent.route);
    }
    EXPECT_EQ(IsReadRoute(sent.method, sent.path, "lumenhall"), sent.reads) << sent.route.value_or("no route");
  }
}

}  // namespace
}  // namespace lh

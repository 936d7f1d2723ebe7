/*
 * Chooses a body's size limit from the path and method alone; the first rule that matches wins.
 */
#include "server/body_limits.h"

#include <algorithm>

namespace lh {
namespace {

bool IsLogin(const std::vector<std::string>& path) {
  return path == std::vector<std::string>{"api", "oauth2", "token"};
}

/// ".../objects/ID/body".
bool IsBodyUpload(const std::vector<std::string>& path, HttpMethod method) {
  constexpr size_t kObjectsFromEnd = 3;
  // The size check keeps the index in range: "api", "objects", "7", "body" has four parts, so part
  // 4 - 3 = 1 is looked at.
  return method == HttpMethod::Put && path.size() > kObjectsFromEnd && path.back() == "body" &&
         path[path.size() - kObjectsFromEnd] == "objects";
}

/// ".../buckets/NAME/query".
bool IsQuery(const std::vector<std::string>& path, HttpMethod method) {
  constexpr size_t kBucketsFromEnd = 3;
  return method == HttpMethod::Post && path.size() > kBucketsFromEnd && path.back() == "query" &&
         path[path.size() - kBucketsFromEnd] == "buckets";
}

}  // namespace

size_t BodyLimitOf(const std::vector<std::string>& path, HttpMethod method, size_t object_bytes, size_t upload_bytes) {
  const bool is_cloud = !path.empty() && path[0] == "api";
  const bool is_read = method == HttpMethod::Get || method == HttpMethod::Delete;
  // A login is a write under "api" too, so it must be picked out before the last rule gives it the
  // larger room. That rule never goes below the small limit: with 4096 object bytes, twice that is
  // 8192, and 16384 is returned.
  if (!is_cloud || is_read || IsLogin(path)) {
    return kSmallBodyBytes;
  }
  if (IsBodyUpload(path, method)) {
    return upload_bytes;
  }
  if (IsQuery(path, method)) {
    return kQueryBodyBytes;
  }
  // Room for the white space and the escapes of a client's own writing of what is stored.
  return std::max(2 * object_bytes, kSmallBodyBytes);
}

}  // namespace lh

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_message.h"

namespace lh {

/// A request as the services see it, with its address taken apart.
struct ServiceRequest {
  const HttpRequest& http;
  /// The path's segments, percent-decoded. They are outside input, and may hold any byte.
  std::vector<std::string> path;
  /// What follows the "?", as it was sent.
  std::string query;
};

/// One of the things that the stand-in server stands in for. Services are asked in turn, one request at a time.
class Service {
 public:
  virtual ~Service() = default;

  /// The answer, or none when the request is not for this service.
  virtual std::optional<HttpResponse> Answer(const ServiceRequest& request) = 0;
};

/// Gives a request's answer, perhaps from another thread and after the call that took the request has returned; called
/// once.
using HttpReply = std::function<void(HttpResponse)>;

HttpResponse TextResponse(std::string text, int status = http_status::kOk);
HttpResponse JsonResponse(std::string json, int status = http_status::kOk);
HttpResponse BytesResponse(std::string bytes);

}  // namespace lh

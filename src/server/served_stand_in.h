#pragma once

#include <functional>
#include <string>

#include "server/http_listener.h"

namespace lh {

class StandInServer;

/// The stand-in server behind an HTTP listener, as `lumenhall-server` offers it, for as long as it lives: each
/// request's body is held to what its route can use, and a request that the listener refused, or that its client hung
/// up on, has its line in the backend's journal. A request that waits for a password check holds no worker meanwhile.
class ServedStandIn {
 public:
  /// `before_each` runs on a worker before each request that reaches the server. The server must outlive this.
  ServedStandIn(StandInServer& server, const std::string& host, int port, const HttpLimits& limits,
                std::function<void(const HttpRequest& request)> before_each = {});

  /// "http://host:port".
  const std::string& Url() const { return m_listener.Url(); }

 private:
  HttpListener m_listener;
};

}  // namespace lh

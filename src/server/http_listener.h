#pragma once

#include <memory>
#include <string>

#include "platform/net/http_message.h"
#include "server/http_limits.h"

namespace lh {

/// Offers a request handler over HTTP for as long as it lives. One thread reads and writes every connection, so that a
/// slow or idle client holds no thread; whole requests go to a few workers, which call the handler for several requests
/// at once: it must be safe for that. A request is read within the limits: what passes them is answered with an error
/// and the connection closed. The handler is told the client's address in the request's `peer`.
class HttpListener {
 public:
  static constexpr const char* kLoopback = "127.0.0.1";
  static constexpr int kAnyPort = 0;

  /// Throws `std::runtime_error` when the address cannot be listened on.
  HttpListener(HttpHandler handler, const std::string& host, int port, const HttpLimits& limits = {});
  ~HttpListener();

  /// "http://host:port".
  const std::string& Url() const { return m_url; }

 private:
  class Loop;

  std::unique_ptr<Loop> m_loop;
  std::string m_url;
};

}  // namespace lh

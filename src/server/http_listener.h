#pragma once

#include <memory>
#include <string>

#include "platform/net/http_message.h"

namespace lh {

/// Offers a request handler over HTTP for as long as it lives. Connections are served on threads of its own, and the
/// handler is called on them, for several requests at once: it must be safe for that.
class HttpListener {
 public:
  static constexpr const char* kLoopback = "127.0.0.1";
  static constexpr int kAnyPort = 0;

  /// Throws `std::runtime_error` when the address cannot be listened on.
  HttpListener(HttpHandler handler, const std::string& host, int port);
  ~HttpListener();

  /// "http://host:port".
  const std::string& Url() const { return m_url; }

 private:
  class Worker;

  std::unique_ptr<Worker> m_worker;
  std::string m_url;
};

}  // namespace lh

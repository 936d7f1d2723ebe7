#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/http_message.h"
#include "server/http_limits.h"
#include "server/service.h"

namespace lh {

/// An answer that the listener gave on its own, to a request that no handler saw: one that passed a limit or did not
/// read as HTTP.
struct HttpRefusal {
  int status = 0;
  /// The request's line and the header fields read before the refusal, without a body; none when its line was not read.
  std::optional<HttpRequest> head;
};

/// Told of each refusal, on the listener's own thread: it should be quick.
using HttpRefusalHandler = std::function<void(const HttpRefusal& refusal)>;

/// A handler that may answer after it returns, from any thread, through the reply it is given: a request that waits
/// for something slow then holds no worker meanwhile.
using HttpDeferringHandler = std::function<void(const HttpRequest& request, HttpReply reply)>;

/// Offers a request handler over HTTP for as long as it lives. One thread reads and writes every connection, so that a
/// slow or idle client holds no thread; whole requests go to a few workers, which call the handler for several requests
/// at once: it must be safe for that. A request is read within the limits: what passes them is answered with an error
/// and the connection closed. The handler is told the client's address in the request's `peer`.
class HttpListener {
 public:
  static constexpr const char* kLoopback = "127.0.0.1";
  static constexpr int kAnyPort = 0;

  /// Throws `std::runtime_error` when the address cannot be listened on.
  HttpListener(HttpHandler handler, const std::string& host, int port, const HttpLimits& limits = {},
               HttpRefusalHandler on_refusal = {});
  /// A reply that comes after the listener has gone is dropped.
  HttpListener(HttpDeferringHandler handler, const std::string& host, int port, const HttpLimits& limits = {},
               HttpRefusalHandler on_refusal = {});
  ~HttpListener();

  /// "http://host:port".
  const std::string& Url() const { return m_url; }

 private:
  class Loop;

  std::unique_ptr<Loop> m_loop;
  std::string m_url;
};

}  // namespace lh

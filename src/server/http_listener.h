#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/http_message.h"
#include "server/http_limits.h"
#include "server/http_request_reader.h"
#include "server/service.h"

namespace lh {

/// An answer that the listener gave on its own, to a request that no handler saw: one that passed a limit, did not
/// read as HTTP, came beyond its address's rate or lost its place to another client's connection. Or a request that its
/// client hung up on before it was whole.
struct HttpRefusal {
  /// 0 for a hang-up, which nobody answered.
  int status = 0;
  /// The request's line and the header fields read before the refusal, without a body; none when its line was not read.
  std::optional<HttpRequest> head;
  /// Whether the head was whole and the body still coming.
  bool was_in_body = false;

  bool IsHangUp() const { return status == 0; }
};

/// Told of each refusal, on the listener's own thread: it should be quick.
using HttpRefusalHandler = std::function<void(const HttpRefusal& refusal)>;

/// What the listener asks of a request's route, on its own thread: each should be quick.
struct HttpRoutes {
  /// The most that a request's body may hold, which may be less than `HttpLimits::body_bytes`; none: that much.
  HttpBodyLimit body_limit;
  /// Whether a whole request may change what the handler keeps: it then takes its address's turn among the writes,
  /// and its body counts against the address's bytes written a second. None: every request but a GET.
  std::function<bool(const HttpRequest& request)> is_write;
  /// Who sends a whole request, such as the account that its credentials name; empty for nobody known. A write's body
  /// counts against its sender's bytes written a second too, a quarter of its address's: so that when one of many
  /// players behind a shared address sends large writes, the rate falls on that player before it falls on the others.
  /// None: only the address counts.
  std::function<std::string(const HttpRequest& request)> sender;
};

/// A handler that may answer after it returns, from any thread, through the reply it is given: a request that waits
/// for something slow then holds no worker meanwhile.
using HttpDeferringHandler = std::function<void(const HttpRequest& request, HttpReply reply)>;

/// Offers a request handler over HTTP for as long as it lives. One thread reads and writes every connection, so that a
/// slow or idle client holds no thread; whole requests go to a few workers, which call the handler for several requests
/// at once (it must be safe for that) and send what of each answer the socket takes at once. A request is read within
/// the limits: what passes them is answered with an error and the connection closed. The handler is told the client's
/// address in the request's `peer`. The connections are shared among the clients' addresses (see `HttpLimits`), and so
/// are the memory that bodies may take while they are read, the requests and the bytes written a second, and the turns
/// of the thread and of the workers. The handler's writes are taken to go to one writer: an address has one of them
/// with the workers at a time, so that however many writes it sends, they hold one worker and wait for the writer one
/// at a time, beside the others' writes rather than ahead of them; and the writes hold half of the workers at most, so
/// that however many wait for the writer, a read finds a worker free. An address's requests hold a quarter of the
/// workers at most, so that however slow and many they are, another address's request finds one free.
class HttpListener {
 public:
  static constexpr const char* kLoopback = "127.0.0.1";
  static constexpr int kAnyPort = 0;

  /// Throws `std::runtime_error` when the address cannot be listened on.
  HttpListener(HttpHandler handler, const std::string& host, int port, const HttpLimits& limits = {},
               HttpRefusalHandler on_refusal = {}, HttpRoutes routes = {});
  /// The same, for a handler that answers through its reply, perhaps later: its requests pass the same limits and
  /// take their connections' places until they are answered. A reply that comes after the listener has gone is
  /// dropped.
  HttpListener(HttpDeferringHandler handler, const std::string& host, int port, const HttpLimits& limits = {},
               HttpRefusalHandler on_refusal = {}, HttpRoutes routes = {});
  ~HttpListener();

  /// "http://host:port".
  const std::string& Url() const { return m_url; }

 private:
  class Loop;

  std::unique_ptr<Loop> m_loop;
  std::string m_url;
};

}  // namespace lh

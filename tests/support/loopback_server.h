#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/http_listener.h"

namespace lh {

/// Sends the request, whose address is a path, to the server at `base_url` and waits for the answer; status 0 when
/// there is none.
HttpResponse SendOverHttp(const std::string& base_url, const HttpRequest& request,
                          std::chrono::seconds patience = std::chrono::seconds(5));

/// A socket that listens on a free port of this machine, and the port. Throws if there is none.
struct ListeningSocket {
  int socket;
  int port;
};
ListeningSocket ListenOnFreePort();

/// The stand-in server over that folder of baked content, as `lumenhall-server` runs it, with its cloud files in the
/// data folder: to put behind a `LoopbackServer` or a `CorruptingProxy`.
HttpHandler StandInHandler(const std::filesystem::path& content_folder);

/// Runs frames until the condition holds, giving real sockets real time. False if that takes too long.
bool RunUntilAnswered(const std::function<bool()>& condition);

/// Real HTTP on a free port of this machine, for as long as it lives. The handler runs on another thread.
class LoopbackServer {
 public:
  /// The handler is called for one request at a time, so that a test's handler needs no locks.
  explicit LoopbackServer(HttpHandler handler);
  /// The stand-in server over that folder, as `lumenhall-server` runs it.
  explicit LoopbackServer(const std::filesystem::path& content_folder);

  std::string Url(const std::string& path = "") const { return m_listener.Url() + path; }
  /// What has been asked so far, in order.
  std::vector<HttpRequest> Requests() const;

 private:
  HttpResponse Handle(const HttpRequest& request);

  HttpHandler m_handler;
  std::mutex m_handler_turn;
  mutable std::mutex m_mutex;
  std::vector<HttpRequest> m_requests;
  HttpListener m_listener;
};

/// A server that misbehaves: to every request it sends exactly the given bytes, and then hangs up or falls silent.
class RawServer {
 public:
  enum class Then { HangUp, Stall };

  /// An answer that promises all of `body` and holds only its first `sent_bytes`.
  static std::string CutShort(const std::string& body, size_t sent_bytes);

  RawServer(std::string reply, Then then);
  ~RawServer();

  std::string Url(const std::string& path = "") const { return m_url + path; }
  /// The latest request's line and headers, as they came over the wire.
  std::string LastRequest() const;

 private:
  void Serve(const std::string& reply, Then then);
  void ReadRequest(int connection);

  int m_socket = -1;
  std::string m_url;
  mutable std::mutex m_mutex;
  std::string m_last_request;
  std::jthread m_thread;
};

}  // namespace lh

#include "server/http_listener.h"

#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <thread>

namespace lh {
namespace {

constexpr size_t kMaxRequestBytes = 8 << 20;
/// An idle connection holds a thread, and delays stopping, for this long.
constexpr int kKeepAliveSeconds = 1;
constexpr const char* kEveryPath = R"([\s\S]*)";

/// The library's default would let a second server share the port without a word.
void ReuseAddressOnly(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

}  // namespace

class HttpListener::Worker {
 public:
  explicit Worker(HttpHandler handler) : m_handler(std::move(handler)) {
    m_server.set_socket_options(ReuseAddressOnly);
    m_server.set_tcp_nodelay(true);
    m_server.set_payload_max_length(kMaxRequestBytes);
    m_server.set_keep_alive_timeout(kKeepAliveSeconds);
    m_server.Get(kEveryPath, Route(HttpMethod::Get));
    m_server.Post(kEveryPath, Route(HttpMethod::Post));
    m_server.Put(kEveryPath, Route(HttpMethod::Put));
    m_server.Delete(kEveryPath, Route(HttpMethod::Delete));
  }

  ~Worker() {
    m_server.stop();
    if (m_thread.joinable()) {
      m_thread.join();
    }
  }

  /// The port, or a negative number.
  int Bind(const std::string& host, int port) {
    if (port == kAnyPort) {
      return m_server.bind_to_any_port(host);
    }
    return m_server.bind_to_port(host, port) ? port : -1;
  }

  void Start() {
    m_thread = std::thread([this] {
      m_server.listen_after_bind();
      m_has_ended = true;
    });
    // A stop that came before the server runs would be lost.
    while (!m_server.is_running() && !m_has_ended) {
      std::this_thread::yield();
    }
  }

 private:
  httplib::Server::Handler Route(HttpMethod method) {
    return [this, method](const httplib::Request& in, httplib::Response& out) {
      HttpRequest request{.method = method, .url = in.target, .body = in.body, .peer = in.remote_addr};
      for (const auto& [name, value] : in.headers) {
        request.headers.Set(name, value);
      }
      HttpResponse response = CallHandler(m_handler, request);
      out.status = response.status;
      out.body = std::move(response.body);
      for (const auto& [name, value] : response.headers) {
        out.set_header(name.c_str(), value);
      }
    };
  }

  HttpHandler m_handler;
  httplib::Server m_server;
  std::thread m_thread;
  std::atomic<bool> m_has_ended = false;
};

HttpListener::HttpListener(HttpHandler handler, const std::string& host, int port)
    : m_worker(std::make_unique<Worker>(std::move(handler))) {
  const int bound_port = m_worker->Bind(host, port);
  if (bound_port < 0) {
    throw std::runtime_error(fmt::format("cannot listen on {}, port {}", host, port));
  }
  const bool is_ipv6 = host.find(':') != std::string::npos;
  m_url = fmt::format("http://{}:{}", is_ipv6 ? "[" + host + "]" : host, bound_port);
  m_worker->Start();
}

HttpListener::~HttpListener() = default;

}  // namespace lh

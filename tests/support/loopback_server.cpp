#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/engine.h"
#include "server/stand_in_server.h"

namespace lh {
namespace {

using namespace std::chrono_literals;

constexpr auto kPatience = 30s;

}  // namespace

HttpHandler StandInHandler(const std::filesystem::path& content_folder) {
  // Shared, so that copies of the handler speak to one server and see the same state.
  auto server = std::make_shared<StandInServer>(content_folder);
  return [server](const HttpRequest& request) { return server->Handle(request); };
}

HttpResponse SendOverHttp(const std::string& base_url, const HttpRequest& request, std::chrono::seconds patience) {
  httplib::Client client(base_url);
  client.set_read_timeout(patience);
  httplib::Request out;
  out.method = std::string(HttpMethodName(request.method));
  out.path = request.url;
  out.body = request.body;
  for (const auto& [name, value] : request.headers) {
    out.set_header(name.c_str(), value);
  }
  const httplib::Result result = client.send(out);
  HttpResponse answer;
  // Without an answer the response stays as constructed; Forward tells this by its status 0.
  if (!result) {
    return answer;
  }
  answer.status = result->status;
  answer.body = result->body;
  for (const auto& [name, value] : result->headers) {
    answer.headers.Set(name, value);
  }
  return answer;
}

ListeningSocket ListenOnFreePort() {
  const int listening = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is left 0, which has the system choose a free one; getsockname then reads it back.
  socklen_t size = sizeof address;
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  if (bind(listening, generic, size) != 0 || listen(listening, SOMAXCONN) != 0 ||
      getsockname(listening, generic, &size) != 0) {
    close(listening);
    throw std::runtime_error("cannot listen on this machine");
  }
  return {.socket = listening, .port = ntohs(address.sin_port)};
}

// Waits by the wall clock, not by game time, since answers come from other threads. The condition
// is asked once more at the end, so it must bear repeated calls.
bool RunUntilAnswered(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
    Engine::RunFrame();
  }
  return condition();
}

LoopbackServer::LoopbackServer(HttpHandler handler)
    : m_handler(std::move(handler)),
      m_listener(std::bind_front(&LoopbackServer::Handle, this), HttpListener::kLoopback, HttpListener::kAnyPort) {}

LoopbackServer::LoopbackServer(const std::filesystem::path& content_folder)
    : LoopbackServer(StandInHandler(content_folder)) {}

std::vector<HttpRequest> LoopbackServer::Requests() const {
  const std::lock_guard lock(m_mutex);
  return m_requests;
}

HttpResponse LoopbackServer::Handle(const HttpRequest& request) {
  {
    // Locked only for the record, so that Requests can be called while the handler runs; the
    // second mutex gives the handler one request at a time.
    const std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
  }
  const std::lock_guard turn(m_handler_turn);
  return m_handler(request);
}

// Promises the whole body but holds only its start: "abcdef" with 2 sent bytes has length 6 and
// ends after "ab".
std::string RawServer::CutShort(const std::string& body, size_t sent_bytes) {
  return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", body.size(), body.substr(0, sent_bytes));
}

RawServer::RawServer(std::string reply, Then then) {
  const ListeningSocket listening = ListenOnFreePort();
  m_socket = listening.socket;
  m_url = fmt::format("http://{}:{}", HttpListener::kLoopback, listening.port);
  m_thread = std::jthread([this, reply = std::move(reply), then] { Serve(reply, then); });
}

// The socket is closed only after the join, as the thread still uses its number in accept.
RawServer::~RawServer() {
  shutdown(m_socket, SHUT_RDWR);  // wakes the thread
  m_thread.join();
  close(m_socket);
}

std::string RawServer::LastRequest() const {
  const std::lock_guard lock(m_mutex);
  return m_last_request;
}

void RawServer::Serve(const std::string& reply, Then then) {
  // Connections stay open until the server ends, so without HangUp a client that expects more
  // bytes is left waiting.
  std::vector<int> connections;
  for (int connection = 0; (connection = accept(m_socket, nullptr, nullptr)) >= 0;) {
    connections.push_back(connection);
    ReadRequest(connection);
    send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    if (then == Then::HangUp) {
      shutdown(connection, SHUT_WR);
    }
  }
  std::ranges::for_each(connections, close);
}

// Reads up to the blank line only; a body is neither read nor recorded. After a timeout, what had
// come by then is kept as the last request.
void RawServer::ReadRequest(int connection) {
  // A client that gives up before it has asked must not hold the test up.
  const timeval patience{.tv_sec = 2, .tv_usec = 0};
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string request;
  for (char letter = 0; !request.ends_with("\r\n\r\n") && recv(connection, &letter, 1, 0) == 1;) {
    request += letter;
  }
  const std::lock_guard lock(m_mutex);
  m_last_request = request;
}

}  // namespace lh

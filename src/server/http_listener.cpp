#include "server/http_listener.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/text.h"
#include "server/http_request_reader.h"
#include "server/service.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kListenBacklog = 128;
/// Beyond it, new clients wait to be accepted until a connection ends.
constexpr size_t kMaxConnections = 512;
/// Taken from one connection at a time, so that a fast sender does not crowd out the others.
constexpr size_t kReadBytes = 64 << 10;
/// Between requests.
constexpr auto kIdleTime = 5s;
/// After the last answer on a connection, what the client still sends is read and dropped for this long: hanging up on
/// unread bytes would reset the connection, and could take the answer with it before the client reads it.
constexpr auto kLingerTime = 1s;
/// When the process has no handle left for a new connection.
constexpr auto kAcceptPause = 100ms;
constexpr int kRequestTimeout = 408;
constexpr int kNoContent = 204;
constexpr const char* kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

/// A socket or other handle, closed with its owner.
class FileHandle {
 public:
  explicit FileHandle(int handle = -1) : m_handle(handle) {}
  FileHandle(FileHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, -1)) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~FileHandle() {
    if (m_handle >= 0) {
      close(m_handle);
    }
  }

  int Get() const { return m_handle; }

 private:
  int m_handle;
};

std::string_view ReasonPhrase(int status) {
  static const std::map<int, std::string_view> kPhrases = {
      {200, "OK"},
      {201, "Created"},
      {204, "No Content"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {413, "Content Too Large"},
      {429, "Too Many Requests"},
      {431, "Request Header Fields Too Large"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {505, "HTTP Version Not Supported"},
  };
  const auto phrase = kPhrases.find(status);
  return phrase == kPhrases.end() ? "Status" : phrase->second;
}

bool IsFramingField(std::string_view name) {
  const std::string lower = ToLower(name);
  return lower == "content-length" || lower == "transfer-encoding" || lower == "connection";
}

/// A line break in a value would let it write fields, or an answer, of its own.
std::string OnOneLine(std::string value) {
  std::ranges::replace_if(
      value, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return value;
}

std::string WriteAnswer(const HttpResponse& response, bool keeps_alive) {
  std::string bytes = fmt::format("HTTP/1.1 {} {}\r\n", response.status, ReasonPhrase(response.status));
  for (const auto& [name, value] : response.headers) {
    if (!IsFramingField(name)) {
      bytes += fmt::format("{}: {}\r\n", OnOneLine(name), OnOneLine(value));
    }
  }
  const bool has_body = response.status != kNoContent;
  if (has_body) {
    bytes += fmt::format("Content-Length: {}\r\n", response.body.size());
  }
  if (!keeps_alive) {
    bytes += "Connection: close\r\n";
  }
  bytes += "\r\n";
  if (has_body) {
    bytes += response.body;
  }
  return bytes;
}

std::string WriteRefusal(int status) {
  return WriteAnswer(TextResponse(fmt::format("{}\n", ReasonPhrase(status)), status), false);
}

bool IsRetry(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

std::string PeerAddress(const sockaddr_storage& address) {
  std::array<char, INET6_ADDRSTRLEN> text{};
  const void* bytes = address.ss_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
  return inet_ntop(address.ss_family, bytes, text.data(), text.size()) ? text.data() : "";
}

/// The listening socket and its port, or none.
std::optional<std::pair<FileHandle, int>> ListenOn(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
    return std::nullopt;
  }
  std::optional<std::pair<FileHandle, int>> listening;
  for (const addrinfo* address = found; address && !listening; address = address->ai_next) {
    FileHandle socket_handle(socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // Reusing the address alone: sharing the port would let a second server take it without a word.
    const int yes = 1;
    setsockopt(socket_handle.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_storage bound{};
    socklen_t bound_size = sizeof bound;
    if (socket_handle.Get() >= 0 && bind(socket_handle.Get(), address->ai_addr, address->ai_addrlen) == 0 &&
        listen(socket_handle.Get(), kListenBacklog) == 0 &&
        getsockname(socket_handle.Get(), reinterpret_cast<sockaddr*>(&bound), &bound_size) == 0) {
      const in_port_t bound_port = bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(bound).sin6_port
                                                               : reinterpret_cast<const sockaddr_in&>(bound).sin_port;
      listening.emplace(std::move(socket_handle), ntohs(bound_port));
    }
  }
  freeaddrinfo(found);
  return listening;
}

}  // namespace

class HttpListener::Loop {
 public:
  Loop(HttpDeferringHandler handler, HttpRefusalHandler on_refusal, const HttpLimits& limits, FileHandle listening)
      : m_handler(std::move(handler)),
        m_on_refusal(std::move(on_refusal)),
        m_limits(limits),
        m_listening(std::move(listening)),
        m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (m_wake.Get() < 0) {
      throw std::runtime_error("cannot make the listener's wake-up handle");
    }
    for (int i = 0; i < m_limits.workers; ++i) {
      m_workers.emplace_back([this] { Work(); });
    }
    m_thread = std::thread([this] { Run(); });
  }

  ~Loop() {
    {
      const std::lock_guard lock(m_replies->mutex);
      m_replies->loop = nullptr;
    }
    m_is_stopping = true;
    Wake();
    m_thread.join();
    m_jobs_changed.notify_all();
    for (std::thread& worker : m_workers) {
      worker.join();
    }
  }

 private:
  enum class Phase { Waiting, Reading, Answering, Writing, Lingering };

  struct Connection {
    FileHandle socket;
    std::string peer;
    HttpRequestReader reader;
    Phase phase = Phase::Waiting;
    Clock::time_point deadline;
    std::string output{};
    size_t sent = 0;
    bool closes_after = false;
  };

  struct Job {
    uint64_t connection;
    HttpRequest request;
    bool keeps_alive;
  };

  struct Answer {
    uint64_t connection;
    std::string bytes;
    bool keeps_alive;
  };

  void Run() {
    std::vector<pollfd> polled;
    std::vector<uint64_t> polled_ids;
    while (!m_is_stopping) {
      ListPolled(polled, polled_ids);
      if (poll(polled.data(), polled.size(), MillisecondsToNextDeadline()) < 0 && errno != EINTR) {
        return;
      }
      if (polled[0].revents != 0) {
        TakeAnswers();
      }
      if (polled[1].fd >= 0 && polled[1].revents != 0) {
        AcceptAll();
      }
      for (size_t i = 2; i < polled.size(); ++i) {
        if (polled[i].revents != 0) {
          Serve(polled_ids[i]);
        }
      }
      EndOverdue();
    }
  }

  /// The wake-up handle first, then the listening socket (skipped when full), then the connections that await bytes.
  void ListPolled(std::vector<pollfd>& polled, std::vector<uint64_t>& ids) const {
    polled.assign({{m_wake.Get(), POLLIN, 0}, {AcceptsMore() ? m_listening.Get() : -1, POLLIN, 0}});
    ids.assign(2, 0);
    for (const auto& [id, connection] : m_connections) {
      if (connection.phase != Phase::Answering) {
        const short events = connection.phase == Phase::Writing ? POLLOUT : POLLIN;
        polled.push_back({connection.socket.Get(), events, 0});
        ids.push_back(id);
      }
    }
  }

  bool AcceptsMore() const { return m_connections.size() < kMaxConnections && Clock::now() >= m_accept_after; }

  int MillisecondsToNextDeadline() const {
    std::optional<Clock::time_point> next;
    for (const auto& [id, connection] : m_connections) {
      if (connection.phase != Phase::Answering && (!next || connection.deadline < *next)) {
        next = connection.deadline;
      }
    }
    if (Clock::now() < m_accept_after) {
      next = std::min(next.value_or(m_accept_after), m_accept_after);
    }
    if (!next) {
      return -1;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::max<int64_t>(wait.count(), 0));
  }

  void AcceptAll() {
    while (m_connections.size() < kMaxConnections) {
      sockaddr_storage peer{};
      socklen_t peer_size = sizeof peer;
      FileHandle accepted(
          accept4(m_listening.Get(), reinterpret_cast<sockaddr*>(&peer), &peer_size, SOCK_NONBLOCK | SOCK_CLOEXEC));
      if (accepted.Get() < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          m_accept_after = Clock::now() + kAcceptPause;
        }
        return;
      }
      const int yes = 1;
      setsockopt(accepted.Get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      Connection connection{.socket = std::move(accepted),
                            .peer = PeerAddress(peer),
                            .reader = HttpRequestReader(m_limits.body_bytes),
                            .deadline = Clock::now() + kIdleTime};
      m_connections.emplace(m_next_id++, std::move(connection));
    }
  }

  void Serve(uint64_t id) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) {
      return;
    }
    Connection& connection = found->second;
    if (connection.phase == Phase::Writing) {
      WriteOn(id, connection);
    } else {
      ReadOn(id, connection);
    }
  }

  void ReadOn(uint64_t id, Connection& connection) {
    const ssize_t count = recv(connection.socket.Get(), m_read_buffer.data(), m_read_buffer.size(), 0);
    if (count < 0 && IsRetry(errno)) {
      return;
    }
    if (count <= 0) {
      m_connections.erase(id);
      return;
    }
    if (connection.phase == Phase::Lingering) {
      return;
    }
    Advance(id, connection, connection.reader.Read(std::string_view(m_read_buffer.data(), count)));
  }

  void Advance(uint64_t id, Connection& connection, HttpRequestReader::Progress progress) {
    using Progress = HttpRequestReader::Progress;
    if (progress == Progress::Refused) {
      Refuse(connection, connection.reader.RefusalStatus());
      return;
    }
    if (connection.reader.HasStarted() && connection.phase == Phase::Waiting) {
      connection.phase = Phase::Reading;
      connection.deadline = Clock::now() + RequestTime();
    }
    if (progress == Progress::Complete) {
      Dispatch(id, connection);
    } else if (connection.reader.TakeContinue()) {
      // Small enough for any socket's buffer; a client that hears nothing sends its body after a while anyway.
      send(connection.socket.Get(), kContinue, std::strlen(kContinue), MSG_NOSIGNAL);
    }
  }

  void Dispatch(uint64_t id, Connection& connection) {
    HttpRequest request = connection.reader.TakeRequest();
    request.peer = connection.peer;
    connection.phase = Phase::Answering;
    {
      const std::lock_guard lock(m_jobs_mutex);
      m_jobs.push_back({id, std::move(request), connection.reader.KeepsAlive()});
    }
    m_jobs_changed.notify_one();
  }

  /// Answers with the error and hangs up after it.
  void Refuse(Connection& connection, int status) {
    if (m_on_refusal) {
      std::optional<HttpRequest> head = connection.reader.HeadSoFar();
      if (head) {
        head->peer = connection.peer;
      }
      m_on_refusal({.status = status, .head = std::move(head)});
    }
    StartWriting(connection, WriteRefusal(status), false);
  }

  void StartWriting(Connection& connection, std::string bytes, bool keeps_alive) {
    connection.phase = Phase::Writing;
    connection.output = std::move(bytes);
    connection.sent = 0;
    connection.closes_after = !keeps_alive;
    connection.deadline = Clock::now() + RequestTime();
  }

  void WriteOn(uint64_t id, Connection& connection) {
    const std::string_view rest = std::string_view(connection.output).substr(connection.sent);
    const ssize_t count = send(connection.socket.Get(), rest.data(), rest.size(), MSG_NOSIGNAL);
    if (count < 0 && IsRetry(errno)) {
      return;
    }
    if (count < 0) {
      m_connections.erase(id);
      return;
    }
    connection.sent += count;
    if (connection.sent < connection.output.size()) {
      return;
    }
    connection.output = {};
    if (connection.closes_after) {
      shutdown(connection.socket.Get(), SHUT_WR);
      connection.phase = Phase::Lingering;
      connection.deadline = Clock::now() + kLingerTime;
      return;
    }
    connection.phase = Phase::Waiting;
    connection.deadline = Clock::now() + kIdleTime;
    // A client may have sent its next request already.
    Advance(id, connection, connection.reader.Read({}));
  }

  void EndOverdue() {
    const Clock::time_point now = Clock::now();
    for (auto it = m_connections.begin(); it != m_connections.end();) {
      Connection& connection = it->second;
      const bool is_overdue = connection.phase != Phase::Answering && connection.deadline <= now;
      if (is_overdue && connection.phase == Phase::Reading) {
        Refuse(connection, kRequestTimeout);
        ++it;
      } else if (is_overdue) {
        it = m_connections.erase(it);
      } else {
        ++it;
      }
    }
  }

  void TakeAnswers() {
    uint64_t signals = 0;
    [[maybe_unused]] const auto drained = read(m_wake.Get(), &signals, sizeof signals);
    std::deque<Answer> answers;
    {
      const std::lock_guard lock(m_answers_mutex);
      answers.swap(m_answers);
    }
    for (Answer& answer : answers) {
      const auto found = m_connections.find(answer.connection);
      if (found != m_connections.end()) {
        StartWriting(found->second, std::move(answer.bytes), answer.keeps_alive);
        WriteOn(found->first, found->second);
      }
    }
  }

  void Work() {
    while (std::optional<Job> job = NextJob()) {
      const HttpReply reply = ReplyTo(job->connection, job->keeps_alive);
      try {
        m_handler(job->request, reply);
      } catch (...) {
        reply(CallHandler([](const HttpRequest&) -> HttpResponse { throw; }, job->request));
      }
    }
  }

  /// Where a handler's answers go: to the loop while it lives.
  struct Replies {
    explicit Replies(Loop* owner) : loop(owner) {}
    std::mutex mutex;
    Loop* loop;
  };

  HttpReply ReplyTo(uint64_t connection, bool keeps_alive) const {
    return [replies = m_replies, connection, keeps_alive](const HttpResponse& response) {
      const std::lock_guard lock(replies->mutex);
      if (replies->loop) {
        replies->loop->PostAnswer({connection, WriteAnswer(response, keeps_alive), keeps_alive});
      }
    };
  }

  void PostAnswer(Answer answer) {
    {
      const std::lock_guard lock(m_answers_mutex);
      m_answers.push_back(std::move(answer));
    }
    Wake();
  }

  /// None once the listener stops.
  std::optional<Job> NextJob() {
    std::unique_lock lock(m_jobs_mutex);
    m_jobs_changed.wait(lock, [this] { return m_is_stopping || !m_jobs.empty(); });
    if (m_is_stopping) {
      return std::nullopt;
    }
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    return job;
  }

  void Wake() {
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(m_wake.Get(), &one, sizeof one);
  }

  Clock::duration RequestTime() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_limits.request_seconds));
  }

  HttpDeferringHandler m_handler;
  HttpRefusalHandler m_on_refusal;
  std::shared_ptr<Replies> m_replies = std::make_shared<Replies>(this);
  HttpLimits m_limits;
  FileHandle m_listening;
  FileHandle m_wake;
  std::atomic<bool> m_is_stopping = false;

  // Only the loop's thread touches these.
  std::map<uint64_t, Connection> m_connections;
  uint64_t m_next_id = 1;
  Clock::time_point m_accept_after;
  std::array<char, kReadBytes> m_read_buffer{};

  std::mutex m_jobs_mutex;
  std::condition_variable m_jobs_changed;
  std::deque<Job> m_jobs;
  std::mutex m_answers_mutex;
  std::deque<Answer> m_answers;

  std::vector<std::thread> m_workers;
  std::thread m_thread;
};

HttpListener::HttpListener(HttpHandler handler, const std::string& host, int port, const HttpLimits& limits,
                           HttpRefusalHandler on_refusal)
    : HttpListener(
          HttpDeferringHandler([handler = std::move(handler)](const HttpRequest& request, const HttpReply& reply) {
            reply(CallHandler(handler, request));
          }),
          host, port, limits, std::move(on_refusal)) {}

HttpListener::HttpListener(HttpDeferringHandler handler, const std::string& host, int port, const HttpLimits& limits,
                           HttpRefusalHandler on_refusal) {
  std::optional<std::pair<FileHandle, int>> listening = ListenOn(host, port);
  if (!listening) {
    throw std::runtime_error(fmt::format("cannot listen on {}, port {}", host, port));
  }
  const bool is_ipv6 = host.find(':') != std::string::npos;
  m_url = fmt::format("http://{}:{}", is_ipv6 ? "[" + host + "]" : host, listening->second);
  m_loop = std::make_unique<Loop>(std::move(handler), std::move(on_refusal), limits, std::move(listening->first));
}

HttpListener::~HttpListener() = default;

}  // namespace lh

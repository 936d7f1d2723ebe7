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
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/text.h"
#include "server/address_turns.h"
#include "server/connection_slots.h"
#include "server/http_request_reader.h"
#include "server/rate_limiter.h"
#include "server/request_turns.h"
#include "server/service.h"

namespace lh {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Room for a burst of connections from one client, so that another's is not dropped before it is accepted.
constexpr int kListenBacklog = 4096;
/// Accepted in one turn of the loop, so that a flood of connections does not keep the loop from the others' bytes.
constexpr int kAcceptsPerTurn = 64;
/// Taken from one connection at a time, so that a fast sender does not crowd out the others.
constexpr size_t kReadBytes = 64 << 10;
/// Between requests.
constexpr auto kIdleTime = 5s;
/// After the last answer on a connection, what the client still sends is read and dropped for this long: hanging up on
/// unread bytes would reset the connection, and could take the answer with it before the client reads it.
constexpr auto kLingerTime = 1s;
/// Of what is dropped so: a client that goes on sending a refused body has had time to read its answer by then, and
/// reading the rest would spend the loop on it.
constexpr size_t kLingerBytes = 256 << 10;
/// Before the answer to a request that did not read as HTTP or passed a limit, while nothing more of it is read.
constexpr auto kRefusalPause = 250ms;
/// Before a body's pace is first looked at, and between looks: long enough for a client's first bytes to come.
constexpr auto kPaceGrace = 1s;
/// Connections that may wait for room, for each that may be held: one that is closed comes straight back, and a
/// client that keeps so many coming would keep the loop accepting them, while another's waits behind them to be
/// accepted.
constexpr size_t kParkedPerConnection = 4;
/// That a worker looks for the next request before it sleeps.
constexpr auto kWorkerLooks = 50us;
/// When the process has no handle left for a new connection.
constexpr auto kAcceptPause = 100ms;
constexpr int kRequestTimeout = 408;
constexpr int kTooManyRequests = 429;
constexpr int kUnavailable = 503;
/// What a hang-up is reported with: nobody answered it.
constexpr int kHungUp = 0;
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
      {503, "Service Unavailable"},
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
    bytes += fmt::format("Content-Length: {}\r\n", response.pieces ? response.pieces->Size() : response.body.size());
  }
  // Said either way: a client of HTTP/1.0 takes an answer that says nothing as the connection's last.
  bytes += keeps_alive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  bytes += "\r\n";
  if (has_body && !response.pieces) {
    bytes += response.body;
  }
  return bytes;
}

std::string WriteRefusal(int status) {
  return WriteAnswer(TextResponse(fmt::format("{}\n", ReasonPhrase(status)), status), false);
}

/// A second's at once, each back a second after it was spent: requests, or bytes.
TryBook::Allowance SecondsAllowance(size_t per_second) {
  const auto counted = static_cast<int64_t>(std::clamp<size_t>(per_second, 1, INT_MAX));
  return {.tries = static_cast<int>(counted), .per_try = std::chrono::duration_cast<Clock::duration>(1s) / counted};
}

/// Of the workers, those that writes may hold at once: enough to keep the one writer busy while the next ones read and
/// parse what they need, and the rest are left to the reads, however many writes wait for the writer.
size_t WritesAtOnce(int workers) {
  return static_cast<size_t>(std::max(workers / 2, 1));
}

/// Of the workers, those that one address's requests may hold at once: however slow and many they are, another
/// address's request finds a worker free.
size_t WorkersOfAnAddress(int workers) {
  return AddressShareOf(static_cast<size_t>(workers));
}

bool IsNotAGet(const HttpRequest& request) {
  return request.method != HttpMethod::Get;
}

bool IsRetry(int error) {
  return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

/// Bytes held for the connections together and for those of each address, which holds a share of them as it does of
/// the connections: the bodies of requests being read and answered, or the answers not yet sent.
class ByteBudget {
 public:
  ByteBudget(size_t bytes, size_t per_address) : m_bytes(bytes), m_per_address(std::min(per_address, bytes)) {}

  bool HasRoomFor(size_t bytes) const { return m_held + bytes <= m_bytes; }
  bool IsAddressFull(const std::string& address, size_t bytes) const {
    const auto found = m_by_address.find(address);
    return (found == m_by_address.end() ? 0 : found->second) + bytes > m_per_address;
  }

  /// None at all holds no part of an address's share.
  void Take(const std::string& address, size_t bytes) {
    if (bytes == 0) {
      return;
    }
    m_held += bytes;
    m_by_address[address] += bytes;
  }

  void Give(const std::string& address, size_t bytes) {
    if (bytes == 0) {
      return;
    }
    m_held -= bytes;
    const auto found = m_by_address.find(address);
    found->second -= bytes;
    if (found->second == 0) {
      m_by_address.erase(found);
    }
  }

 private:
  size_t m_bytes;
  size_t m_per_address;
  size_t m_held = 0;
  std::map<std::string, size_t, std::less<>> m_by_address;
};

/// A part of a budget held for one connection: for a request until it is answered, or until its body proves too
/// slow; for an answer until it is sent.
class ByteShare {
 public:
  ByteShare() = default;
  ByteShare(ByteBudget& budget, std::string address, size_t bytes)
      : m_budget(&budget), m_address(std::move(address)), m_bytes(bytes) {
    budget.Take(m_address, bytes);
  }
  ByteShare(ByteShare&& other) noexcept
      : m_budget(std::exchange(other.m_budget, nullptr)),
        m_address(std::move(other.m_address)),
        m_bytes(std::exchange(other.m_bytes, 0)) {}
  ByteShare& operator=(ByteShare&& other) noexcept {
    std::swap(m_budget, other.m_budget);
    std::swap(m_address, other.m_address);
    std::swap(m_bytes, other.m_bytes);
    return *this;
  }
  ~ByteShare() {
    if (m_budget) {
      m_budget->Give(m_address, m_bytes);
    }
  }

  bool IsHeld() const { return m_budget != nullptr; }

 private:
  ByteBudget* m_budget = nullptr;
  std::string m_address;
  size_t m_bytes = 0;
};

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
  Loop(HttpDeferringHandler handler, HttpRefusalHandler on_refusal, HttpRoutes routes, const HttpLimits& limits,
       FileHandle listening)
      : m_handler(std::move(handler)),
        m_on_refusal(std::move(on_refusal)),
        m_body_limit(std::move(routes.body_limit)),
        m_is_write(routes.is_write ? std::move(routes.is_write) : IsNotAGet),
        m_sender(std::move(routes.sender)),
        m_limits(limits),
        m_listening(std::move(listening)),
        m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
        m_bodies(limits.bodies_bytes, std::max(limits.address_bodies_bytes, limits.body_bytes)),
        m_unsent(SIZE_MAX, std::max(limits.address_answer_bytes, limits.answer_bytes)),
        m_slots(limits.connections, limits.address_connections),
        m_requests(SecondsAllowance(limits.address_requests_per_second)),
        m_written(SecondsAllowance(limits.address_write_bytes_per_second)),
        m_written_by_sender(SecondsAllowance(AddressShareOf(limits.address_write_bytes_per_second))),
        m_jobs(WritesAtOnce(limits.workers), WorkersOfAnAddress(limits.workers)) {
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
      const std::unique_lock lock(m_replies->mutex);
      m_replies->loop = nullptr;
    }
    {
      // Under the workers' lock: a worker between its look at the flag and its wait would otherwise miss the call
      // below and wait for good.
      const std::lock_guard lock(m_jobs_mutex);
      m_is_stopping = true;
    }
    Wake();
    m_thread.join();
    m_jobs_changed.notify_all();
    for (std::thread& worker : m_workers) {
      worker.join();
    }
  }

 private:
  enum class Phase { Waiting, Reading, Answering, Writing, Lingering };

  struct Answer {
    uint64_t connection;
    std::string bytes;
    bool keeps_alive;
    std::shared_ptr<const HttpBodyPieces> pieces;
  };

  struct Connection {
    FileHandle socket;
    std::string peer;
    HttpRequestReader reader;
    Phase phase = Phase::Waiting;
    Clock::time_point deadline;
    std::string output{};
    size_t sent = 0;
    /// Of the answers' budget, for the output held.
    ByteShare output_share{};
    /// The rest of the answer's body, read a piece at a time as the output empties.
    std::shared_ptr<const HttpBodyPieces> pieces{};
    uint64_t pieces_read = 0;
    /// While its request waits for its address's answers to leave room: it is not answered yet.
    bool waits_for_answers = false;
    /// The answer that a worker gave, until its address's turn to send it comes.
    std::optional<Answer> posted{};
    bool closes_after = false;
    /// Of the bodies' bytes, for the request being read or answered.
    ByteShare body_share{};
    /// While its body waits for room among the others: its bytes are left unread.
    bool waits_for_room = false;
    /// Since its body was let in, and what of it had come by then: the pace that it keeps.
    Clock::time_point body_since{};
    uint64_t body_read_before = 0;
    /// When its pace is looked at next.
    Clock::time_point pace_check_at{};
    /// While lingering.
    size_t dropped = 0;
    /// A refusal is written no sooner.
    Clock::time_point writes_after{};
    /// Whether the request whole and not yet answered may change what the handler keeps.
    bool is_write = false;

    /// Whether it waits for bytes or for room to write them.
    bool IsPolled(Clock::time_point now) const {
      const bool is_dropping = phase == Phase::Lingering && dropped < kLingerBytes;
      return phase == Phase::Waiting || (phase == Phase::Writing && writes_after <= now) || is_dropping ||
             (phase == Phase::Reading && !waits_for_room && !waits_for_answers);
    }
  };

  /// A connection that waits for room, unread.
  struct Parked {
    FileHandle socket;
    std::string peer;
    Clock::time_point since;
  };

  struct Job {
    uint64_t connection;
    /// The connection's socket, which the loop leaves alone while the request is answered.
    int socket;
    HttpRequest request;
    bool keeps_alive;
    bool is_write;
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
        uint64_t signals = 0;
        [[maybe_unused]] const auto drained = read(m_wake.Get(), &signals, sizeof signals);
      }
      if (polled[1].fd >= 0 && polled[1].revents != 0) {
        AcceptAll();
      }
      for (size_t i = 2; i < polled.size(); ++i) {
        if (polled[i].revents != 0) {
          QueueTurn(polled_ids[i]);
        }
      }
      TakeTurns();
      EndOverdue();
      LetParkedIn();
      LetWaitingBodiesIn();
      LetWaitingAnswersIn();
    }
  }

  /// The wake-up handle first, then the listening socket (skipped while accepting pauses), then the connections that
  /// await bytes.
  void ListPolled(std::vector<pollfd>& polled, std::vector<uint64_t>& ids) const {
    polled.assign({{m_wake.Get(), POLLIN, 0}, {AcceptsMore() ? m_listening.Get() : -1, POLLIN, 0}});
    ids.assign(2, 0);
    const Clock::time_point now = Clock::now();
    for (const auto& [id, connection] : m_connections) {
      if (connection.IsPolled(now)) {
        const short events = connection.phase == Phase::Writing ? POLLOUT : POLLIN;
        polled.push_back({connection.socket.Get(), events, 0});
        ids.push_back(id);
      }
    }
  }

  bool AcceptsMore() const { return Clock::now() >= m_accept_after; }

  int MillisecondsToNextDeadline() const {
    std::optional<Clock::time_point> next;
    const Clock::time_point now = Clock::now();
    for (const auto& [id, connection] : m_connections) {
      Clock::time_point due =
          connection.writes_after > now ? std::min(connection.deadline, connection.writes_after) : connection.deadline;
      if (connection.phase == Phase::Reading && connection.body_share.IsHeld()) {
        due = std::min(due, connection.pace_check_at);
      }
      if (connection.phase != Phase::Answering && (!next || due < *next)) {
        next = due;
      }
    }
    if (Clock::now() < m_accept_after) {
      next = std::min(next.value_or(m_accept_after), m_accept_after);
    }
    if (!m_parked.empty()) {
      const Clock::time_point looked_at = std::min(m_parked.front().since + RequestTime(), m_parked_look_at);
      next = std::min(next.value_or(looked_at), looked_at);
    }
    if (!next) {
      return -1;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::max<int64_t>(wait.count(), 0));
  }

  void AcceptAll() {
    for (int i = 0; i < kAcceptsPerTurn; ++i) {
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
      Place(std::move(accepted), PeerAddress(peer));
    }
  }

  /// Holds the connection if its address has room, or makes room by closing another. Else it waits unread until there
  /// is room, so that a client with too many connections is held back instead of hurrying to make more.
  void Place(FileHandle accepted, std::string peer) {
    if (!TryAdmit(accepted, peer, true) && m_parked.size() < kParkedPerConnection * m_limits.connections) {
      m_parked.push_back({.socket = std::move(accepted), .peer = std::move(peer), .since = Clock::now()});
    }
  }

  /// In the order they came, those that have room now, made by their own address if need be: another's connection is
  /// closed for a new one only. Those that waited too long are closed.
  void LetParkedIn() {
    const Clock::time_point now = Clock::now();
    const bool has_overdue = !m_parked.empty() && now - m_parked.front().since >= RequestTime();
    if (!has_overdue && m_slots.RoomVersion() == m_parked_at_version && now < m_parked_look_at) {
      return;
    }
    m_parked_at_version = m_slots.RoomVersion();
    // An idle connection may have made room meanwhile, by being idle long enough.
    m_parked_look_at = now + ConnectionSlots::kIdleBeforeItMakesRoom;
    for (auto it = m_parked.begin(); it != m_parked.end();) {
      if (now - it->since >= RequestTime() || TryAdmit(it->socket, it->peer, false)) {
        it = m_parked.erase(it);
      } else {
        ++it;
      }
    }
  }

  /// Takes the socket when it is held.
  bool TryAdmit(FileHandle& accepted, std::string& peer, bool may_close_others) {
    const ConnectionSlots::Choice choice = m_slots.ChooseFor(peer, may_close_others);
    if (choice.to_close) {
      Evict(*choice.to_close);
    }
    if (choice.admits) {
      Admit(std::move(accepted), std::move(peer));
    }
    return choice.admits;
  }

  void Admit(FileHandle accepted, std::string peer) {
    const int yes = 1;
    setsockopt(accepted.Get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    const uint64_t id = m_next_id++;
    m_slots.Add(id, peer);
    Connection connection{.socket = std::move(accepted),
                          .peer = std::move(peer),
                          .reader = HttpRequestReader([this](const HttpRequest& head) { return BodyLimit(head); },
                                                      m_limits.header_fields),
                          .deadline = Clock::now() + kIdleTime};
    m_connections.emplace(id, std::move(connection));
  }

  size_t BodyLimit(const HttpRequest& head) const {
    return m_body_limit ? std::min(m_body_limit(head), m_limits.body_bytes) : m_limits.body_bytes;
  }

  /// Closes a connection to give its place to another. A request still arriving on it is told so, if its socket
  /// takes the answer at once, and is reported as refused.
  void Evict(uint64_t id) {
    Connection& connection = m_connections.at(id);
    if (connection.phase == Phase::Reading) {
      ReportRefusal(connection, kUnavailable);
      const std::string answer = WriteRefusal(kUnavailable);
      send(connection.socket.Get(), answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    Close(id);
  }

  void Close(uint64_t id) {
    m_slots.Remove(id);
    m_connections.erase(id);
  }

  void Serve(uint64_t id) {
    const auto found = m_connections.find(id);
    if (found == m_connections.end()) {
      return;
    }
    Connection& connection = found->second;
    if (connection.posted) {
      Answer answer = std::move(*connection.posted);
      connection.posted.reset();
      StartWriting(id, connection, std::move(answer.bytes), answer.keeps_alive, std::move(answer.pieces));
      WriteOn(id, connection);
    } else if (connection.phase == Phase::Writing) {
      WriteOn(id, connection);
    } else if (connection.phase != Phase::Answering) {
      ReadOn(id, connection);
    }
  }

  /// Unless it has ended meanwhile, closed to make room for another.
  void QueueTurn(uint64_t id) {
    const auto found = m_connections.find(id);
    if (found != m_connections.end()) {
      m_turns.Push(found->second.peer, id);
    }
  }

  /// One step of each address's connections a round, a read or a write, in rounds until none has a step left: however
  /// many connections an address holds, another's step waits for at most one of its. Answers that the workers give
  /// meanwhile join the rounds.
  void TakeTurns() {
    TakeAnswers();
    while (!m_turns.IsEmpty()) {
      Serve(m_turns.Take());
      TakeAnswers();
    }
  }

  void ReadOn(uint64_t id, Connection& connection) {
    const bool is_dropping = connection.phase == Phase::Lingering;
    // Dropped bytes are let go of where they lie: with this flag the kernel copies nothing.
    const ssize_t count = is_dropping ? recv(connection.socket.Get(), nullptr, kLingerBytes, MSG_TRUNC)
                                      : recv(connection.socket.Get(), m_read_buffer.data(), m_read_buffer.size(), 0);
    if (count < 0 && IsRetry(errno)) {
      return;
    }
    if (count <= 0) {
      if (connection.phase == Phase::Reading) {
        ReportRefusal(connection, kHungUp);
      }
      Close(id);
      return;
    }
    if (is_dropping) {
      connection.dropped += count;
      return;
    }
    Advance(id, connection, connection.reader.Read(std::string_view(m_read_buffer.data(), count)));
  }

  void Advance(uint64_t id, Connection& connection, HttpRequestReader::Progress progress) {
    using Progress = HttpRequestReader::Progress;
    if (progress == Progress::Refused) {
      Refuse(id, connection, connection.reader.RefusalStatus());
      // The client is held back as well: one that sends such requests again and again would keep the loop for itself.
      connection.writes_after = Clock::now() + kRefusalPause;
      return;
    }
    if (connection.reader.HasStarted() && connection.phase == Phase::Waiting) {
      SetPhase(id, connection, Phase::Reading);
      connection.deadline = Clock::now() + RequestTime();
    }
    if (progress == Progress::Complete) {
      if (TakeRequestTry(id, connection) && TakeWriteBytes(id, connection)) {
        Dispatch(id, connection);
      }
      return;
    }
    if (connection.reader.IsInBody() && !connection.body_share.IsHeld() && !TakeBodyShare(connection)) {
      connection.waits_for_room = true;
      m_waiting_for_room.push_back(id);
      return;
    }
    SendContinue(connection);
  }

  /// Of the bytes that the body may take: all of them at once, so that a body let in is never stopped half-way for
  /// room. Those of an address beyond its share wait for its own to end; the others wait in turn for room.
  bool TakeBodyShare(Connection& connection) {
    const uint64_t bytes = connection.reader.BodyBytesAtMost();
    if (IsAnyWaitingForRoom() || m_bodies.IsAddressFull(connection.peer, bytes) || !m_bodies.HasRoomFor(bytes)) {
      return false;
    }
    LetBodyIn(connection);
    return true;
  }

  /// Whether a body waits for room among all the bodies, rather than for its own address's.
  bool IsAnyWaitingForRoom() const {
    return std::ranges::any_of(m_waiting_for_room, [&](uint64_t id) {
      const auto found = m_connections.find(id);
      return found != m_connections.end() && found->second.waits_for_room &&
             !m_bodies.IsAddressFull(found->second.peer, found->second.reader.BodyBytesAtMost());
    });
  }

  void LetBodyIn(Connection& connection) {
    connection.body_share = ByteShare(m_bodies, connection.peer, connection.reader.BodyBytesAtMost());
    connection.waits_for_room = false;
    connection.body_since = Clock::now();
    connection.body_read_before = connection.reader.BodyBytesRead();
    connection.pace_check_at = connection.body_since + kPaceGrace;
  }

  /// In the order they came, as long as there is room; one whose address holds its share lets those after it by.
  void LetWaitingBodiesIn() {
    std::erase_if(m_waiting_for_room, [&](uint64_t id) {
      const auto found = m_connections.find(id);
      return found == m_connections.end() || !found->second.waits_for_room;
    });
    for (auto it = m_waiting_for_room.begin(); it != m_waiting_for_room.end();) {
      Connection& connection = m_connections.at(*it);
      const uint64_t bytes = connection.reader.BodyBytesAtMost();
      if (m_bodies.IsAddressFull(connection.peer, bytes)) {
        ++it;
        continue;
      }
      if (!m_bodies.HasRoomFor(bytes)) {
        return;
      }
      it = m_waiting_for_room.erase(it);
      LetBodyIn(connection);
      SendContinue(connection);
    }
  }

  /// Whether, at the pace that its body has kept since it was let in, the rest of what it holds room for would come
  /// after its time: it then gives its room back at once rather than at its time's end.
  static bool IsTooSlow(const Connection& connection, Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - connection.body_since).count();
    const auto read = static_cast<double>(connection.reader.BodyBytesRead() - connection.body_read_before);
    const auto left = static_cast<double>(connection.reader.BodyBytesAtMost() - connection.reader.BodyBytesRead());
    const double seconds_left = std::chrono::duration<double>(connection.deadline - now).count();
    return read <= 0 || left * seconds / read > seconds_left;
  }

  /// Of those whose bodies are let in and still coming.
  void CheckPace(uint64_t id, Connection& connection, Clock::time_point now) {
    if (connection.phase != Phase::Reading || !connection.body_share.IsHeld() || connection.pace_check_at > now) {
      return;
    }
    connection.pace_check_at = now + kPaceGrace;
    if (IsTooSlow(connection, now)) {
      Refuse(id, connection, kRequestTimeout);
    }
  }

  void SendContinue(Connection& connection) {
    if (connection.reader.TakeContinue()) {
      // Small enough for any socket's buffer; a client that hears nothing sends its body after a while anyway.
      send(connection.socket.Get(), kContinue, std::strlen(kContinue), MSG_NOSIGNAL);
    }
  }

  /// Unless the answers of its address that have not left yet hold its share: it then waits, unread, for them to.
  void Dispatch(uint64_t id, Connection& connection) {
    if (m_unsent.IsAddressFull(connection.peer, 1)) {
      connection.waits_for_answers = true;
      m_waiting_for_answers.push_back(id);
      return;
    }
    connection.waits_for_answers = false;
    // The answer being made holds a piece of the share already: requests that arrive together would otherwise all
    // find it empty, and their answers together pass it.
    connection.output_share = ByteShare(m_unsent, connection.peer, m_limits.answer_bytes);
    HttpRequest request = connection.reader.TakeRequest();
    request.peer = connection.peer;
    if (!connection.body_share.IsHeld()) {
      // A body that came whole with its head, or none.
      connection.body_share = ByteShare(m_bodies, connection.peer, request.body.size());
    }
    SetPhase(id, connection, Phase::Answering);
    {
      const std::lock_guard lock(m_jobs_mutex);
      const bool is_ready = m_jobs.Push(
          connection.peer,
          {id, connection.socket.Get(), std::move(request), connection.reader.KeepsAlive(), connection.is_write},
          connection.is_write);
      m_jobs_waiting += is_ready ? 1 : 0;
    }
    WakeAWorkerUnlessOneLooks();
  }

  /// A worker that looks for a job takes it without being woken: waking a sleeping one too would cost the loop a
  /// system call for each request, and the one woken would find nothing.
  void WakeAWorkerUnlessOneLooks() {
    if (m_workers_looking < m_jobs_waiting) {
      m_jobs_changed.notify_one();
    }
  }

  /// False when the request's address has spent its tries: the request is then answered 429, a while late, and the
  /// connection kept for the next one if it may be.
  bool TakeRequestTry(uint64_t id, Connection& connection) {
    const Clock::time_point now = Clock::now();
    const int64_t wait = TryBook::WholeSeconds(m_requests.SecondsUntilATry(connection.peer, now));
    if (wait == 0) {
      m_requests.Spend(connection.peer, now);
      return true;
    }
    RefuseTooMany(id, connection, wait, now);
    return false;
  }

  /// False for a write when its sender or its address has spent its bytes written, and owes some of them still: the
  /// write is then refused as a request beyond the rate is. A write let in spends its whole body of both.
  bool TakeWriteBytes(uint64_t id, Connection& connection) {
    const HttpRequest& request = connection.reader.Request();
    connection.is_write = m_is_write(request);
    if (!connection.is_write) {
      return true;
    }
    const Clock::time_point now = Clock::now();
    const std::string sender = m_sender ? m_sender(request) : "";
    const double sender_wait = sender.empty() ? 0 : m_written_by_sender.SecondsUntilATry(sender, now);
    const int64_t wait = TryBook::WholeSeconds(std::max(sender_wait, m_written.SecondsUntilATry(connection.peer, now)));
    if (wait == 0) {
      const auto bytes = static_cast<double>(connection.reader.BodyBytesRead());
      m_written.SpendOwing(connection.peer, now, bytes);
      if (!sender.empty()) {
        m_written_by_sender.SpendOwing(sender, now, bytes);
      }
      return true;
    }
    RefuseTooMany(id, connection, wait, now);
    return false;
  }

  /// Answers 429 with the whole seconds to wait, a while late, and keeps the connection for the next request if it
  /// may be.
  void RefuseTooMany(uint64_t id, Connection& connection, int64_t wait, Clock::time_point now) {
    ReportRefusal(connection, kTooManyRequests);
    const bool keeps_alive = connection.reader.KeepsAlive();
    connection.reader.TakeRequest();
    HttpResponse answer = TextResponse(fmt::format("{}\n", ReasonPhrase(kTooManyRequests)), kTooManyRequests);
    answer.headers.Set("Retry-After", std::to_string(wait));
    StartWriting(id, connection, WriteAnswer(answer, keeps_alive), keeps_alive);
    connection.writes_after = now + kRefusalPause;
  }

  /// Answers with the error and hangs up after it.
  void Refuse(uint64_t id, Connection& connection, int status) {
    ReportRefusal(connection, status);
    StartWriting(id, connection, WriteRefusal(status), false);
  }

  /// A status of 0 for a hang-up.
  void ReportRefusal(const Connection& connection, int status) {
    if (!m_on_refusal) {
      return;
    }
    std::optional<HttpRequest> head = connection.reader.HeadSoFar();
    if (head) {
      head->peer = connection.peer;
    }
    m_on_refusal({.status = status, .head = std::move(head), .was_in_body = connection.reader.IsInBody()});
  }

  /// Keeps the slots told which connections may be closed to make room: those idle or still arriving.
  void SetPhase(uint64_t id, Connection& connection, Phase phase) {
    connection.phase = phase;
    m_slots.Set(id, SlotState(phase));
  }

  static ConnectionSlots::State SlotState(Phase phase) {
    switch (phase) {
      case Phase::Waiting:
        return ConnectionSlots::State::Idle;
      case Phase::Reading:
        return ConnectionSlots::State::Arriving;
      default:
        return ConnectionSlots::State::Busy;
    }
  }

  void StartWriting(uint64_t id, Connection& connection, std::string bytes, bool keeps_alive,
                    std::shared_ptr<const HttpBodyPieces> pieces = {}) {
    SetPhase(id, connection, Phase::Writing);
    connection.body_share = {};
    connection.waits_for_room = false;
    connection.waits_for_answers = false;
    Hold(connection, std::move(bytes));
    connection.pieces = std::move(pieces);
    connection.pieces_read = 0;
    connection.closes_after = !keeps_alive;
    connection.deadline = Clock::now() + RequestTime();
  }

  /// As the connection's output, counted against its address's share of the answers.
  void Hold(Connection& connection, std::string bytes) {
    connection.output_share = {};
    connection.output = std::move(bytes);
    connection.sent = 0;
    connection.output_share = ByteShare(m_unsent, connection.peer, connection.output.size());
  }

  /// False once nothing more of the body can be read: the connection then ends, its answer cut short.
  bool HoldNextPiece(Connection& connection) {
    const uint64_t left = connection.pieces->Size() - connection.pieces_read;
    std::string piece =
        connection.pieces->Read(connection.pieces_read, std::min<uint64_t>(left, m_limits.answer_bytes));
    if (piece.empty()) {
      return false;
    }
    connection.pieces_read += piece.size();
    Hold(connection, std::move(piece));
    return true;
  }

  bool HasPiecesLeft(const Connection& connection) const {
    return connection.pieces && connection.pieces_read < connection.pieces->Size();
  }

  void WriteOn(uint64_t id, Connection& connection) {
    // What the worker sent whole in its own turn leaves nothing to send here.
    while (connection.sent < connection.output.size() || HasPiecesLeft(connection)) {
      if (connection.sent == connection.output.size() && !HoldNextPiece(connection)) {
        Close(id);
        return;
      }
      const std::string_view rest = std::string_view(connection.output).substr(connection.sent);
      const ssize_t count = send(connection.socket.Get(), rest.data(), rest.size(), MSG_NOSIGNAL);
      if (count < 0 && IsRetry(errno)) {
        return;
      }
      if (count < 0) {
        Close(id);
        return;
      }
      connection.sent += count;
      if (connection.sent < connection.output.size()) {
        return;
      }
    }
    Hold(connection, {});
    connection.pieces.reset();
    if (connection.closes_after) {
      shutdown(connection.socket.Get(), SHUT_WR);
      SetPhase(id, connection, Phase::Lingering);
      connection.deadline = Clock::now() + kLingerTime;
      return;
    }
    SetPhase(id, connection, Phase::Waiting);
    connection.deadline = Clock::now() + kIdleTime;
    // A client may have sent its next request already, or sends it as soon as its answer has come: the answer may
    // have left from the worker's turn well before this one.
    Advance(id, connection, connection.reader.Read({}));
    if (connection.phase == Phase::Waiting) {
      ReadOn(id, connection);
    }
  }

  /// In the order they came, those whose addresses' answers have left room.
  void LetWaitingAnswersIn() {
    for (auto it = m_waiting_for_answers.begin(); it != m_waiting_for_answers.end();) {
      const auto found = m_connections.find(*it);
      if (found == m_connections.end() || !found->second.waits_for_answers) {
        it = m_waiting_for_answers.erase(it);
      } else if (!m_unsent.IsAddressFull(found->second.peer, 1)) {
        it = m_waiting_for_answers.erase(it);
        Dispatch(found->first, found->second);
      } else {
        ++it;
      }
    }
  }

  void EndOverdue() {
    const Clock::time_point now = Clock::now();
    for (auto it = m_connections.begin(); it != m_connections.end();) {
      Connection& connection = it->second;
      CheckPace(it->first, connection, now);
      const bool is_overdue = connection.phase != Phase::Answering && connection.deadline <= now;
      if (is_overdue && connection.phase == Phase::Reading) {
        Refuse(it->first, connection, kRequestTimeout);
        ++it;
      } else if (is_overdue) {
        m_slots.Remove(it->first);
        it = m_connections.erase(it);
      } else {
        ++it;
      }
    }
  }

  /// Each to its connection, which waits for its address's turn to send it.
  void TakeAnswers() {
    if (!m_has_answers.exchange(false)) {
      return;
    }
    std::deque<Answer> answers;
    {
      const std::lock_guard lock(m_answers_mutex);
      answers.swap(m_answers);
    }
    for (Answer& answer : answers) {
      const auto found = m_connections.find(answer.connection);
      if (found != m_connections.end()) {
        found->second.posted = std::move(answer);
        QueueTurn(found->first);
      }
    }
  }

  void Work() {
    while (std::optional<Job> job = NextJob()) {
      const HttpReply reply = ReplyTo(*job);
      try {
        m_handler(job->request, reply);
      } catch (...) {
        reply(CallHandler([](const HttpRequest&) -> HttpResponse { throw; }, job->request));
      }
      EndJob(job->request.peer, job->is_write);
    }
  }

  /// Once the handler has returned: what it left for later, such as a password check, takes turns of its own, and the
  /// address's next request, or the next write, may go to a worker.
  void EndJob(const std::string& address, bool is_write) {
    size_t let_in = 0;
    {
      const std::lock_guard lock(m_jobs_mutex);
      let_in = m_jobs.End(address, is_write);
      m_jobs_waiting += let_in;
    }
    for (size_t i = 0; i < let_in; ++i) {
      m_jobs_changed.notify_one();
    }
  }

  /// Where a handler's answers go: to the loop while it lives.
  struct Replies {
    explicit Replies(Loop* owner) : loop(owner) {}
    /// Shared by the replies, which may send meanwhile; the loop's end waits for them.
    std::shared_mutex mutex;
    Loop* loop;
  };

  /// Sends what of the answer the socket takes at once, in the worker's turn, and hands the rest and the connection
  /// back to the loop: the client need not wait for the loop's turn to hear its answer.
  HttpReply ReplyTo(const Job& job) const {
    return [replies = m_replies, connection = job.connection, socket = job.socket,
            keeps_alive = job.keeps_alive](const HttpResponse& response) {
      const std::shared_lock lock(replies->mutex);
      if (replies->loop) {
        std::string bytes = WriteAnswer(response, keeps_alive);
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        bytes.erase(0, std::max<ssize_t>(sent, 0));
        replies->loop->PostAnswer({connection, std::move(bytes), keeps_alive, response.pieces});
      }
    };
  }

  void PostAnswer(Answer answer) {
    {
      const std::lock_guard lock(m_answers_mutex);
      m_answers.push_back(std::move(answer));
    }
    // Once until the loop takes them: it looks between its turns as well.
    if (!m_has_answers.exchange(true)) {
      Wake();
    }
  }

  /// None once the listener stops.
  std::optional<Job> NextJob() {
    WaitBrieflyForAJob();
    std::unique_lock lock(m_jobs_mutex);
    m_jobs_changed.wait(lock, [this] { return m_is_stopping || !m_jobs.IsEmpty(); });
    if (m_is_stopping) {
      return std::nullopt;
    }
    --m_jobs_waiting;
    return m_jobs.Take();
  }

  /// A worker that has just answered looks for a while before it sleeps: under load the next request comes sooner
  /// than a sleeping worker would wake for it.
  void WaitBrieflyForAJob() {
    ++m_workers_looking;
    const Clock::time_point until = Clock::now() + kWorkerLooks;
    while (m_jobs_waiting == 0 && !m_is_stopping && Clock::now() < until) {
      std::this_thread::yield();
    }
    --m_workers_looking;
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
  HttpBodyLimit m_body_limit;
  std::function<bool(const HttpRequest& request)> m_is_write;
  std::function<std::string(const HttpRequest& request)> m_sender;
  std::shared_ptr<Replies> m_replies = std::make_shared<Replies>(this);
  HttpLimits m_limits;
  FileHandle m_listening;
  FileHandle m_wake;
  std::atomic<bool> m_is_stopping = false;

  // Only the loop's thread touches these.
  /// Before the connections, whose shares give theirs back as they end.
  ByteBudget m_bodies;
  ByteBudget m_unsent;
  std::map<uint64_t, Connection> m_connections;
  ConnectionSlots m_slots;
  uint64_t m_next_id = 1;
  std::deque<uint64_t> m_waiting_for_room;
  std::deque<uint64_t> m_waiting_for_answers;
  /// The connections that have a step to take, by address.
  AddressTurns<uint64_t> m_turns;
  /// Of each address's requests.
  TryBook m_requests;
  /// Of the bytes of each address's writes.
  TryBook m_written;
  /// Of the bytes of each sender's writes, whichever its address.
  TryBook m_written_by_sender;
  /// In the order they came.
  std::list<Parked> m_parked;
  /// Of the slots, when the parked connections last looked for room.
  uint64_t m_parked_at_version = 0;
  /// When the parked connections look for room again, whatever the slots do.
  Clock::time_point m_parked_look_at;
  Clock::time_point m_accept_after;
  std::array<char, kReadBytes> m_read_buffer{};

  std::mutex m_jobs_mutex;
  std::condition_variable m_jobs_changed;
  /// Each address's in the order they came, the addresses in turn: however many requests one address sends, another's
  /// waits for at most one of them on each worker, and they hold a quarter of the workers at most. An address has one
  /// write with the workers at a time, and the writes hold half of the workers at most.
  RequestTurns<Job> m_jobs;
  /// Of `m_jobs`, for the workers to look at without the lock.
  std::atomic<size_t> m_jobs_waiting = 0;
  /// The workers that look for a job before they sleep: each takes one, or finds none, without being woken.
  std::atomic<size_t> m_workers_looking = 0;
  std::mutex m_answers_mutex;
  std::deque<Answer> m_answers;
  /// Whether `m_answers` may hold some, so that the loop looks between its turns without taking the lock.
  std::atomic<bool> m_has_answers = false;

  std::vector<std::thread> m_workers;
  std::thread m_thread;
};

HttpListener::HttpListener(HttpHandler handler, const std::string& host, int port, const HttpLimits& limits,
                           HttpRefusalHandler on_refusal, HttpRoutes routes)
    : HttpListener(
          HttpDeferringHandler([handler = std::move(handler)](const HttpRequest& request, const HttpReply& reply) {
            reply(CallHandler(handler, request));
          }),
          host, port, limits, std::move(on_refusal), std::move(routes)) {}

HttpListener::HttpListener(HttpDeferringHandler handler, const std::string& host, int port, const HttpLimits& limits,
                           HttpRefusalHandler on_refusal, HttpRoutes routes) {
  std::optional<std::pair<FileHandle, int>> listening = ListenOn(host, port);
  if (!listening) {
    throw std::runtime_error(fmt::format("cannot listen on {}, port {}", host, port));
  }
  const bool is_ipv6 = host.find(':') != std::string::npos;
  m_url = fmt::format("http://{}:{}", is_ipv6 ? "[" + host + "]" : host, listening->second);
  m_loop = std::make_unique<Loop>(std::move(handler), std::move(on_refusal), std::move(routes), limits,
                                  std::move(listening->first));
}

HttpListener::~HttpListener() = default;

}  // namespace lh

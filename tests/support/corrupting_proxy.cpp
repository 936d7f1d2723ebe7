/*
 * Answers real HTTP requests on the loopback interface, passing them to a handler and spoiling the
 * answers that a test has chosen. An accepting thread gives each connection a thread, which reads
 * one request, records it and picks a spoil in one locked step, then asks the handler or makes up
 * an answer. The result goes out as raw bytes, so that the promised length and the body can
 * disagree. A second listener plays the host that redirects lead to. One mutex guards the spoils
 * and records; another gives the handler one request at a time.
 */
#include "support/corrupting_proxy.h"

#include <fmt/format.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <functional>

#include "platform/core/text.h"
#include "server/http_listener.h"
#include "support/loopback_server.h"

namespace lh {

/// Accepts connections on a free port of this machine, and serves each on a thread of its own.
class CorruptingProxy::Listener {
 public:
  using Serve = std::function<void(int connection, const std::stop_token& stop)>;

  // The thread starts last, since it reads m_socket. A client that connects before the first
  // accept waits in the socket's backlog.
  explicit Listener(Serve serve) : m_serve(std::move(serve)) {
    const ListeningSocket listening = ListenOnFreePort();
    m_socket = listening.socket;
    m_port = listening.port;
    m_accepting = std::jthread([this] { Accept(); });
  }

  // Ends the accepting thread first, so that neither list grows any more, then asks every serving
  // thread to stop before one is joined, so that they wind down together. The lock is free again
  // before the members are destroyed: the joins wait for ServeOne, which needs it to finish.
  ~Listener() {
    shutdown(m_socket, SHUT_RDWR);  // wakes the accepting thread
    m_accepting.join();
    close(m_socket);
    const std::lock_guard lock(m_mutex);
    for (std::jthread& thread : m_threads) {
      thread.request_stop();
    }
    for (const int connection : m_open) {
      shutdown(connection, SHUT_RDWR);  // wakes a thread that reads
    }
  }

  int Port() const { return m_port; }

 private:
  void Accept() {
    for (int connection = 0; (connection = accept(m_socket, nullptr, nullptr)) >= 0;) {
      const std::lock_guard lock(m_mutex);
      m_open.push_back(connection);
      // A finished thread stays in the list until the listener is destroyed.
      m_threads.emplace_back([this, connection](const std::stop_token& stop) { ServeOne(connection, stop); });
    }
  }

  void ServeOne(int connection, const std::stop_token& stop) {
    m_serve(connection, stop);
    // Tells the client that the answer is over, even while this thread waits for the lock. A body
    // cut short shows as such by this end.
    shutdown(connection, SHUT_WR);
    // Erased and closed under one lock, so that the destructor cannot shut down a descriptor
    // number that the system has since given to another socket.
    const std::lock_guard lock(m_mutex);
    std::erase(m_open, connection);
    close(connection);
  }

  Serve m_serve;
  int m_socket = -1;
  int m_port = 0;
  std::mutex m_mutex;
  std::vector<int> m_open;
  // Joined first, as they use the rest.
  std::vector<std::jthread> m_threads;
  std::jthread m_accepting;
};

namespace {

constexpr std::string_view kSignInPage =
    "<!DOCTYPE html><html><head><title>Sign in</title></head><body><h1>Sign in to use this network</h1></body></html>";
constexpr const char* kWrongText = "abc";
constexpr int64_t kWrongNumber = 12345;
constexpr int kFound = 302;
constexpr int kBadGateway = 502;

/// "*" stands for any text without "/".
bool Fits(std::string_view path, std::string_view pattern) {
  if (pattern.empty()) {
    return path.empty();
  }
  if (pattern.front() != '*') {
    return !path.empty() && path.front() == pattern.front() && Fits(path.substr(1), pattern.substr(1));
  }
  for (size_t taken = 0; taken <= path.size(); ++taken) {
    if (Fits(path.substr(taken), pattern.substr(1))) {
      return true;
    }
    if (taken < path.size() && path[taken] == '/') {
      return false;
    }
  }
  return false;
}

// Without a "?", find gives npos and the whole target is the path.
std::string PathOf(const std::string& target) {
  return target.substr(0, target.find('?'));
}

// A single recv may bring fewer bytes than asked for, hence the loop. On false, `into` keeps what
// had arrived; a count of 0 succeeds without touching the socket.
bool ReceiveExactly(int connection, size_t count, std::string& into) {
  std::array<char, 4096> buffer{};
  while (count > 0) {
    const ssize_t received = recv(connection, buffer.data(), std::min(count, buffer.size()), 0);
    if (received <= 0) {
      return false;
    }
    into.append(buffer.data(), static_cast<size_t>(received));
    count -= static_cast<size_t>(received);
  }
  return true;
}

/// The request line, the header fields and a body of the length that they give.
std::optional<HttpRequest> ReadRequest(int connection) {
  // A client that gives up before it has asked must not hold the test up.
  const timeval patience{.tv_sec = 5, .tv_usec = 0};
  // The limit holds for each recv, not for the request as a whole.
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  std::string head;
  // One byte at a time, so that nothing of the body is taken with the head; ReceiveExactly reads
  // the body from the socket afterwards. The loop also ends on a timeout or a closed connection,
  // which the check of the ending below turns into no request.
  for (char letter = 0; !head.ends_with("\r\n\r\n") && recv(connection, &letter, 1, 0) == 1;) {
    head += letter;
  }
  const std::vector<std::string> lines = Split(head, "\r\n", EmptyPieces::Drop);
  const std::vector<std::string> words = lines.empty() ? std::vector<std::string>() : Split(lines.front(), ' ');
  const std::optional<HttpMethod> method = words.size() == 3 ? CorruptingProxy::MethodNamed(words[0]) : std::nullopt;
  if (!head.ends_with("\r\n\r\n") || !method) {
    return std::nullopt;
  }
  HttpRequest request{.method = *method, .url = words[1], .peer = HttpListener::kLoopback};
  for (size_t line = 1; line < lines.size(); ++line) {
    // Only the first colon divides, so a value such as "localhost:8080" keeps its port.
    const size_t colon = lines[line].find(':');
    if (colon != std::string::npos) {
      request.headers.Set(lines[line].substr(0, colon), Trim(lines[line].substr(colon + 1)));
    }
  }
  // A length that does not parse counts as 0, and then no body is read.
  const size_t length = TryParse<uint64_t>(request.headers.Get("Content-Length")).value_or(0);
  if (!ReceiveExactly(connection, length, request.body)) {
    return std::nullopt;
  }
  return request;
}

// The fields that WireHead writes itself. Copied from the server's answer they would contradict
// the new length and the closing connection; HTTP field names ignore case, hence the lower case.
bool IsFraming(const std::string& name) {
  const std::string lower = ToLower(name);
  return lower == "content-length" || lower == "transfer-encoding" || lower == "connection";
}

/// The status line and header fields of an answer whose body is `promised_bytes` long, on a connection that closes.
std::string WireHead(const HttpResponse& response, size_t promised_bytes) {
  // The phrase is only filler, so a 302 says "OK" too; clients go by the number.
  std::string head = fmt::format("HTTP/1.1 {} {}\r\n", response.status, response.status < 400 ? "OK" : "Error");
  for (const auto& [name, value] : response.headers) {
    if (!IsFraming(name)) {
      head += name + ": " + value + "\r\n";
    }
  }
  return head + fmt::format("Content-Length: {}\r\nConnection: close\r\n\r\n", promised_bytes);
}

std::string Wire(const HttpResponse& response) {
  return WireHead(response, response.body.size()) + response.body;
}

HttpResponse Made(int status, std::string_view type, std::string_view body) {
  HttpResponse response{.status = status, .body = std::string(body)};
  response.headers.Set("Content-Type", type);
  return response;
}

/// The value with every member and element that is no object or list changed, at any depth.
Json WithLeaves(const Json& value, const std::function<Json(const Json&)>& change) {
  // Containers are rebuilt and only what lies in them goes to `change`: with OfAnotherType,
  // {"a":1,"b":[true]} becomes {"a":"abc","b":["abc"]}. An empty object or list stays empty, and a
  // bare value at the top is changed itself.
  if (const JsonObject* object = value.if_object()) {
    JsonObject changed;
    for (const auto& member : *object) {
      changed[member.key()] = WithLeaves(member.value(), change);
    }
    return changed;
  }
  if (const JsonArray* array = value.if_array()) {
    JsonArray changed;
    for (const Json& element : *array) {
      changed.push_back(WithLeaves(element, change));
    }
    return changed;
  }
  return change(value);
}

// A string becomes a number, null an empty list, and a number or boolean a string, so the type
// differs in each case.
Json OfAnotherType(const Json& value) {
  if (value.is_string()) {
    return kWrongNumber;
  }
  return value.is_null() ? Json(JsonArray()) : Json(kWrongText);
}

// The extra 1 brings 0 below zero as well: 5 becomes -6 and 0 becomes -1. Values that are no
// numbers come back unchanged.
Json BelowZero(const Json& value) {
  if (value.is_int64()) {
    return -std::abs(value.as_int64()) - 1;
  }
  if (value.is_uint64()) {
    // Halved before the cast, as an unsigned value may be too large for int64_t.
    return -static_cast<int64_t>(value.as_uint64() / 2) - 1;
  }
  return value.is_double() ? Json(-std::abs(value.as_double()) - 1) : value;
}

/// In the answer's order, so that a member taken away leaves the others where they stood.
Json Patched(const Json& value, const JsonObject& patch) {
  // A value that is no object counts as an empty one. The patch replaces whole members and does
  // not merge nested objects: {"a":1,"b":2} under {"a":null,"c":3} gives {"b":2,"c":3}. Members
  // that were null in the answer itself drop out too.
  JsonObject merged = value.is_object() ? value.as_object() : JsonObject();
  for (const auto& member : patch) {
    merged[member.key()] = member.value();
  }
  JsonObject patched;
  for (const auto& member : merged) {
    if (!member.value().is_null()) {
      patched[member.key()] = member.value();
    }
  }
  return patched;
}

/// The answer's "results" with their first record changed by `change`, which gives the records to stand in its place;
/// an answer without a first record stays as it is.
Json WithFirstResult(Json answer, const std::function<JsonArray(const Json&)>& change) {
  JsonObject* object = answer.if_object();
  // Asks with contains first, because operator[] would add a missing "results" to the answer.
  JsonArray* results = object && object->contains("results") ? (*object)["results"].if_array() : nullptr;
  if (!results || results->empty()) {
    return answer;
  }
  JsonArray changed = change(results->front());
  // The remaining records follow in their order: from [A, B], RepeatFirst makes [patched A, A, B]
  // and PatchFirst [patched A, B].
  changed.insert(changed.end(), results->begin() + 1, results->end());
  *results = std::move(changed);
  return answer;
}

/// The answer's JSON body changed; a body that is no JSON stays as it is.
HttpResponse Rewritten(HttpResponse response, const std::function<Json(Json)>& change) {
  // Status and header fields stay as they were; Wire takes the length from the new body, so the
  // answer is still well-formed HTTP.
  if (const std::optional<Json> json = TryParseJson(response.body)) {
    response.body = WriteJson(change(*json));
  }
  return response;
}

void SendAll(int connection, std::string_view bytes) {
  // MSG_NOSIGNAL keeps a client that has hung up from ending the process with SIGPIPE.
  send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

// Sends the head byte by byte as well as the body, so 200 bytes at 0.5 seconds take 100 seconds. A
// failed send, as after the client hangs up, ends it early.
void Drip(int connection, std::string_view bytes, double seconds, const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  for (const char byte : bytes) {
    if (send(connection, &byte, 1, MSG_NOSIGNAL) != 1) {
      return;
    }
    // The condition is never true, so the wait ends only when the time is up or a stop is
    // requested; a plain sleep would hold up the listener's destructor. The mutex guards nothing
    // and is there because the wait needs one.
    wake.wait_for(lock, stop, std::chrono::duration<double>(seconds), [] { return false; });
    if (stop.stop_requested()) {
      return;
    }
  }
}

}  // namespace

// The elsewhere listener is made first, since a redirect served by the main listener needs its
// port. Both come after the mutexes and records that their threads use.
CorruptingProxy::CorruptingProxy(HttpHandler server)
    : m_server(std::move(server)),
      m_elsewhere(
          std::make_unique<Listener>([this](int connection, const std::stop_token&) { ServeElsewhere(connection); })),
      m_listener(std::make_unique<Listener>(std::bind_front(&CorruptingProxy::Serve, this))) {}

// The main listener goes first, which joins its threads while the elsewhere listener that they ask
// for a port still exists. A call of the handler that is under way is waited for.
CorruptingProxy::~CorruptingProxy() {
  m_listener.reset();
  m_elsewhere.reset();
}

// Compares exactly, case included. ReadRequest relies on it, so a request with another method,
// such as PATCH, is closed without an answer.
std::optional<HttpMethod> CorruptingProxy::MethodNamed(std::string_view name) {
  for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
    if (HttpMethodName(method) == name) {
      return method;
    }
  }
  return std::nullopt;
}

std::optional<CorruptingProxy::Fault> CorruptingProxy::FaultNamed(std::string_view name) {
  const auto* found = std::ranges::find(kFaultNames, name, &std::pair<std::string_view, Fault>::first);
  return found == std::end(kFaultNames) ? std::nullopt : std::optional(found->second);
}

HttpHandler CorruptingProxy::Forward(std::string base_url) {
  return [base_url = std::move(base_url)](const HttpRequest& request) {
    HttpResponse answer = SendOverHttp(base_url, request);
    // Status 0 is how a failed exchange looks here, and is no status that could be sent on.
    return answer.status == 0 ? Made(kBadGateway, "text/plain", "No answer") : answer;
  };
}

// The path is appended as it is, so it must be empty or begin with "/".
std::string CorruptingProxy::Url(const std::string& path) const {
  return fmt::format("http://{}:{}{}", HttpListener::kLoopback, m_listener->Port(), path);
}

void CorruptingProxy::Corrupt(Spoil spoil) {
  const std::lock_guard lock(m_mutex);
  m_spoils = {std::move(spoil)};
}

void CorruptingProxy::CorruptAlso(Spoil spoil) {
  const std::lock_guard lock(m_mutex);
  m_spoils.push_back(std::move(spoil));
}

// The count and the recorded requests stay. A request that has already taken its spoil is still
// answered with it.
void CorruptingProxy::Heal() {
  const std::lock_guard lock(m_mutex);
  m_spoils.clear();
}

// Counted when a request takes its spoil, which is before the client has the answer.
int CorruptingProxy::SpoiledCount() const {
  const std::lock_guard lock(m_mutex);
  return m_spoiled;
}

std::vector<HttpRequest> CorruptingProxy::Requests() const {
  const std::lock_guard lock(m_mutex);
  return m_requests;
}

std::vector<HttpRequest> CorruptingProxy::ElsewhereRequests() const {
  const std::lock_guard lock(m_mutex);
  return m_elsewhere_requests;
}

// Records the request whether or not a spoil fits it. The result is a copy, since Corrupt, Heal or
// another request may remove the entry while the answer is still being made.
std::optional<CorruptingProxy::Spoil> CorruptingProxy::TakeSpoil(const HttpRequest& request) {
  const std::lock_guard lock(m_mutex);
  m_requests.push_back(request);
  const auto fitting = std::find_if(m_spoils.begin(), m_spoils.end(), [&](const Spoil& spoil) {
    return spoil.method == request.method && Fits(PathOf(request.url), spoil.path) &&
           request.body.find(spoil.asking) != std::string::npos;
  });
  if (fitting == m_spoils.end()) {
    return std::nullopt;
  }
  Spoil spoil = *fitting;
  ++m_spoiled;
  // With `times` 2, the first fitting request leaves 1 and the second leaves 0 and removes the
  // spoil; later ones fall to the next spoil that fits, or get the true answer. A negative count
  // never changes.
  if (fitting->times > 0 && --fitting->times == 0) {
    m_spoils.erase(fitting);
  }
  return spoil;
}

// Has a mutex of its own, so that a slow handler does not block Corrupt, Heal or the record
// getters.
HttpResponse CorruptingProxy::AskServer(const HttpRequest& request) {
  const std::lock_guard turn(m_server_turn);
  return CallHandler(m_server, request);
}

std::string CorruptingProxy::Spoiled(const Spoil& spoil, const HttpRequest& request) {
  // These faults return before the handler is asked, so a spoiled write has no effect on the
  // server.
  switch (spoil.fault) {
    case Fault::Html:
      return Wire(Made(http_status::kOk, "text/html", kSignInPage));
    case Fault::RedirectAway: {
      HttpResponse redirect{.status = kFound};
      redirect.headers.Set("Location", fmt::format("http://localhost:{}{}", m_elsewhere->Port(), request.url));
      return Wire(redirect);
    }
    case Fault::Refused:
      return Wire(Made(spoil.status, "application/json", R"({"errorCode":"REFUSED","message":"refused"})"));
    default:
      break;
  }
  // From here on the server has carried out the request, even where its answer is thrown away: a
  // write met with ServerError has still happened.
  HttpResponse answer = AskServer(request);
  switch (spoil.fault) {
    case Fault::CutShort: {
      // Even an empty body can be promised and not come.
      const size_t promised = std::max<size_t>(answer.body.size(), 2);
      // A body of 100 bytes is promised whole and sent as 50; an empty one is promised as 2 bytes
      // and none come.
      return WireHead(answer, promised) + answer.body.substr(0, promised / 2);
    }
    case Fault::ServerError:
      return Wire(Made(http_status::kInternalError, "text/plain", "Internal Server Error"));
    case Fault::EmptyObject:
      return Wire(Made(http_status::kOk, "application/json", "{}"));
    case Fault::WrongTypes:
      return Wire(Rewritten(std::move(answer), [](const Json& json) { return WithLeaves(json, OfAnotherType); }));
    case Fault::NegativeNumbers:
      return Wire(Rewritten(std::move(answer), [](const Json& json) { return WithLeaves(json, BelowZero); }));
    case Fault::Patch:
      return Wire(Rewritten(std::move(answer), [&](Json json) { return Patched(json, spoil.patch); }));
    case Fault::RepeatFirst:
      return Wire(Rewritten(std::move(answer), [&](Json json) {
        return WithFirstResult(std::move(json), [&](const Json& first) {
          return JsonArray{Patched(first, spoil.patch), first};
        });
      }));
    case Fault::PatchFirst:
      return Wire(Rewritten(std::move(answer), [&](Json json) {
        return WithFirstResult(std::move(json),
                               [&](const Json& first) { return JsonArray{Patched(first, spoil.patch)}; });
      }));
    // Drip comes here: the text is the true answer, and Serve sends it slowly.
    default:
      return Wire(answer);
  }
}

void CorruptingProxy::Serve(int connection, const std::stop_token& stop) {
  const std::optional<HttpRequest> request = ReadRequest(connection);
  if (!request) {
    // ServeOne then closes the connection without an answer.
    return;
  }
  const std::optional<Spoil> spoil = TakeSpoil(*request);
  if (!spoil) {
    SendAll(connection, Wire(AskServer(*request)));
  } else if (spoil->fault == Fault::Drip) {
    Drip(connection, Spoiled(*spoil, *request), spoil->drip_seconds, stop);
  } else {
    SendAll(connection, Spoiled(*spoil, *request));
  }
}

void CorruptingProxy::ServeElsewhere(int connection) {
  const std::optional<HttpRequest> request = ReadRequest(connection);
  if (!request) {
    return;
  }
  {
    // Recorded before the answer is sent, so a client that has its answer finds the request in
    // ElsewhereRequests.
    const std::lock_guard lock(m_mutex);
    m_elsewhere_requests.push_back(*request);
  }
  SendAll(connection, Wire(Made(http_status::kOk, "application/json", kElsewhereAnswer)));
}

}  // namespace lh

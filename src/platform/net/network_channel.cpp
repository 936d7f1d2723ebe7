#include <curl/curl.h>

#include <chrono>
#include <cmath>

#include "platform/core/format.h"
#include "platform/net/http_channel.h"
#include "platform/net/url.h"

namespace lh {
namespace {

using Clock = std::chrono::steady_clock;

constexpr long kMaxRedirects = 8;
/// Sockets are read only once a frame, so each read takes a lot.
constexpr long kReadBufferBytes = 512 << 10;
constexpr const char* kProtocols = "http,https";
constexpr double kMillisecondsPerSecond = 1000;

/// The connections that all transfers share. Every channel holds it, so it outlasts them however the program ends.
std::shared_ptr<CURLM> ConnectionPool() {
  static const std::shared_ptr<CURLM> pool = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return std::shared_ptr<CURLM>(curl_multi_init(), curl_multi_cleanup);
  }();
  return pool;
}

class NetworkChannel final : public HttpChannel {
 public:
  NetworkChannel(const HttpRequest& request, const NetworkLimits& limits)
      : m_stall_limit(limits.stall_seconds),
        m_deadline_seconds(limits.deadline_seconds),
        m_most_body_bytes(limits.most_answer_bytes) {
    SetSafetyOptions();
    SetRequest(request, limits.follows_redirects);
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(limits.deadline_seconds * kMillisecondsPerSecond)));
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Receive);
    Set(CURLOPT_BUFFERSIZE, kReadBufferBytes);
    curl_multi_add_handle(m_pool.get(), m_handle);
  }

  NetworkChannel(const NetworkChannel&) = delete;
  NetworkChannel& operator=(const NetworkChannel&) = delete;

  ~NetworkChannel() override {
    curl_multi_remove_handle(m_pool.get(), m_handle);
    curl_easy_cleanup(m_handle);
    curl_slist_free_all(m_header_lines);
  }

  bool AwaitsNetwork() const override { return !m_outcome; }

  Progress Poll() override {
    PumpAll(m_pool.get());
    Progress progress{.bytes_received = m_body.size()};
    if (m_too_large || m_outcome == CURLE_FILESIZE_EXCEEDED) {
      progress.too_large = true;
    } else if (m_outcome == CURLE_OK) {
      progress.response = TakeResponse();
    } else if (m_outcome == CURLE_OPERATION_TIMEDOUT) {
      progress.error = Format("The transfer took longer than {0} s", m_deadline_seconds);
    } else if (m_outcome) {
      progress.error = curl_easy_strerror(*m_outcome);
      progress.never_sent = IsBeforeConnection(*m_outcome);
    } else if (HasStalled()) {
      progress.error = "The transfer has stalled";
    }
    return progress;
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    curl_easy_setopt(m_handle, option, value);
  }

  template <class T>
  T Info(CURLINFO what) const {
    T value{};
    curl_easy_getinfo(m_handle, what, &value);
    return value;
  }

  void SetSafetyOptions() {
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    // An answer that says beforehand how long it is is refused before its body is read.
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_most_body_bytes));
    Set(CURLOPT_NOSIGNAL, 1L);
    // Giving up on a transfer must not wait for its name lookup.
    Set(CURLOPT_QUICK_EXIT, 1L);
  }

  void SetRequest(const HttpRequest& request, bool follows_redirects) {
    Set(CURLOPT_URL, request.url.c_str());
    if (IsOnThisMachine(request.url)) {
      Set(CURLOPT_PROXY, "");
    }
    Set(CURLOPT_FOLLOWLOCATION, follows_redirects ? 1L : 0L);
    if (request.method != HttpMethod::Get) {
      Set(CURLOPT_CUSTOMREQUEST, std::string(HttpMethodName(request.method)).c_str());
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
      Set(CURLOPT_COPYPOSTFIELDS, request.body.data());
    }
    SetHeaders(request.headers);
  }

  void SetHeaders(const HttpHeaders& headers) {
    // To the library "Name;" is a field with an empty value, and "Name:" takes away one that it would add itself.
    for (const auto& [name, value] : headers) {
      const bool is_blank = value.find_first_not_of(" \t") == std::string::npos;
      AddHeaderLine(is_blank ? name + ";" : name + ": " + value);
    }
    for (const std::string name : {"Content-Type", "Expect"}) {
      if (!headers.Has(name)) {
        AddHeaderLine(name + ":");
      }
    }
    Set(CURLOPT_HTTPHEADER, m_header_lines);
  }

  void AddHeaderLine(const std::string& line) { m_header_lines = curl_slist_append(m_header_lines, line.c_str()); }

  /// The request failed before a connection was made, so no byte of it went out.
  static bool IsBeforeConnection(CURLcode outcome) {
    return outcome == CURLE_COULDNT_RESOLVE_HOST || outcome == CURLE_COULDNT_RESOLVE_PROXY ||
           outcome == CURLE_COULDNT_CONNECT;
  }

  static bool IsOnThisMachine(const std::string& address) {
    const std::optional<Url> url = Url::Parse(address);
    return url && (url->host == "localhost" || url->host == "127.0.0.1" || url->host == "[::1]");
  }

  /// Counts the body as it comes, so that one longer than the request can use is never held whole.
  static size_t Receive(char* bytes, size_t /*always_one*/, size_t count, void* opened) {
    auto* channel = static_cast<NetworkChannel*>(opened);
    std::string& body = channel->m_body;
    if (body.size() + count > channel->m_most_body_bytes) {
      channel->m_too_large = true;
      body = std::string();
      return CURL_WRITEFUNC_ERROR;
    }
    body.append(bytes, count);
    return count;
  }

  /// Moves every transfer on, and tells those that have ended.
  static void PumpAll(CURLM* pool) {
    int remaining = 0;
    curl_multi_perform(pool, &remaining);
    while (const CURLMsg* message = curl_multi_info_read(pool, &remaining)) {
      void* channel = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &channel);
      static_cast<NetworkChannel*>(channel)->m_outcome = message->data.result;
    }
  }

  bool HasStalled() {
    const int64_t moved =
        Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T) + Info<long>(CURLINFO_HEADER_SIZE) + std::ssize(m_body);
    if (moved != m_bytes_moved) {
      m_bytes_moved = moved;
      m_last_movement = Clock::now();
    }
    return Clock::now() - m_last_movement > m_stall_limit;
  }

  HttpResponse TakeResponse() {
    constexpr int kLastOfTheRedirects = -1;
    HttpResponse response{.status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE)), .body = std::move(m_body)};
    curl_header* field = nullptr;
    while ((field = curl_easy_nextheader(m_handle, CURLH_HEADER, kLastOfTheRedirects, field))) {
      response.headers.Set(field->name, field->value);
    }
    return response;
  }

  std::shared_ptr<CURLM> m_pool = ConnectionPool();
  CURL* m_handle = curl_easy_init();
  curl_slist* m_header_lines = nullptr;
  std::string m_body;
  std::optional<CURLcode> m_outcome;

  std::chrono::duration<float> m_stall_limit;
  double m_deadline_seconds;
  uint64_t m_most_body_bytes;
  bool m_too_large = false;
  /// Negative until the first poll, which starts the stall clock.
  int64_t m_bytes_moved = -1;
  Clock::time_point m_last_movement;
};

}  // namespace

std::unique_ptr<HttpChannel> OpenNetworkChannel(const HttpRequest& request, const NetworkLimits& limits) {
  return std::make_unique<NetworkChannel>(request, limits);
}

}  // namespace lh

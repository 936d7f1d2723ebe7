#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/callback.h"
#include "platform/core/enum_names.h"
#include "platform/net/http_message.h"

namespace lh {

class HttpChannel;

LH_ENUM(Reachability, None, CarrierData, LocalNetwork);

enum class HttpResult {
  InProgress,
  Success,
  ConnectionError,  ///< No whole answer came: a bad address, no connection, a stall, the deadline, a body cut short.
  ProtocolError,    ///< The server answered with a status of 400 or more, or with a redirect that was not followed.
  TooLarge,  ///< The answer was longer than the request can use: it was dropped as it came, and nothing of it is kept.
};

/// A request on its way, and then its outcome. In a routine: `co_await Wait::For(transfer)`.
class HttpTransfer {
 public:
  using Completion = Callback<void(HttpTransfer&)>;

  HttpTransfer(HttpRequest request, Completion on_done);
  ~HttpTransfer();

  const HttpRequest& Request() const { return m_request; }

  HttpResult Result() const { return m_result; }
  bool IsDone() const { return m_result != HttpResult::InProgress; }
  bool Succeeded() const { return m_result == HttpResult::Success; }
  /// Empty unless it has failed.
  const std::string& Error() const { return m_error; }
  /// It failed before anything of it left this device: it could not be sent, or no connection was made. Otherwise a
  /// failed request may have reached its server, and been acted on there.
  bool NeverSent() const { return m_never_sent; }

  /// The answer's status, headers and body. After a connection error or a refusal of its size there is none, and the
  /// status is 0.
  int Status() const { return m_response.status; }
  const HttpHeaders& Headers() const { return m_response.headers; }
  const std::string& Body() const { return m_response.body; }
  /// All three at once.
  const HttpResponse& Response() const { return m_response; }

  /// Of the body, so far.
  uint64_t BytesReceived() const { return m_bytes_received; }

 private:
  friend class Http;

  void Advance();
  void Finish(HttpResponse response);
  void Fail(std::string error, bool never_sent);
  void RefuseAsTooLarge();

  HttpRequest m_request;
  Completion m_on_done;
  int64_t m_sent_in_frame;
  std::unique_ptr<HttpChannel> m_channel;
  HttpResult m_result = HttpResult::InProgress;
  HttpResponse m_response;
  std::string m_error;
  bool m_never_sent = false;
  uint64_t m_bytes_received = 0;
};

/// The network. Requests never block; each completes exactly once, on the main thread, in a later frame, whether or
/// not anyone still holds it. Only http and https are spoken, and certificates are verified. A request over the
/// network fails when nothing has moved for a while (`SetStallSeconds`), and when its whole answer has not come by its
/// deadline (the setting `kDeadlineSetting`), however steadily it comes; and when its answer grows longer than the
/// request can use (`HttpRequest::most_answer_bytes`), counted as it arrives. Only a GET without header fields of its
/// own, to another server than the game's, follows redirects, since they may lead to anyone.
class Http {
 public:
  /// Where the game's own server is, as far as the game and its tables know. This host and those below it, such as
  /// "eu.lumenhall.invalid", exist on no network: requests for them go where `UseInProcessServer` or `UseServer` says.
  static constexpr std::string_view kServerAddress = "http://lumenhall.invalid";
  static constexpr float kDefaultStallSeconds = 30;
  /// The setting that holds the seconds from a request's sending to its answer's last byte, after which it fails.
  static constexpr const char* kDeadlineSetting = "net.request_seconds";
  static constexpr double kDefaultDeadlineSeconds = 60;

  static std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpTransfer::Completion on_done = {});
  static std::shared_ptr<HttpTransfer> Get(std::string url, HttpTransfer::Completion on_done = {});

  /// Has the handler answer for the game's server, with no port and no thread.
  static void UseInProcessServer(HttpHandler handler);
  /// Sends what is meant for the game's server to this base address instead, such as "http://127.0.0.1:8470".
  static void UseServer(std::string_view url);
  /// Some request waits for an answer over the network, which comes in real time, however fast frames run.
  static bool IsAwaitingNetwork();

  /// `LocalNetwork` unless set. With `None` every request fails, those under way too.
  static Reachability GetReachability();
  static void SetReachability(Reachability reachability);
  static bool IsReachable() { return GetReachability() != Reachability::None; }

  /// A transfer fails when nothing has moved for this long, in real time. Holds for those sent from now on.
  static void SetStallSeconds(float seconds);

  /// Holds each outcome back until this long after its request was sent, in the engine's real time, as a slow
  /// network would; 0, the default, for none. Holds for those sent from now on.
  static void SetAnswerDelay(double seconds);
  static double AnswerDelay();

  // For the engine.
  static void Update();
  /// Drops what is under way, without completing it.
  static void Clear();
};

}  // namespace lh

/*
 * Carries each request from `Send` to its completion. A transfer picks its channel as it is built:
 * a refusal, the handler in this process or the real network, perhaps wrapped in a delay. In later
 * frames `Update` polls it through `Advance`, which turns the first outcome into a result, drops
 * the channel and runs the completion. The server, the limits and the delay are fixed when the
 * channel is opened, while reachability is looked at again on each advance. The shared `Network`
 * state has no lock, so all calls belong on one thread.
 */
#include "platform/net/http.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/device/settings.h"
#include "platform/net/http_channel.h"
#include "platform/net/url.h"
#include "platform/scene/time.h"

namespace lh {
namespace {

struct Network {
  std::vector<std::shared_ptr<HttpTransfer>> under_way;
  HttpHandler in_process_server;
  std::string server_url;
  Reachability reachability = Reachability::LocalNetwork;
  float stall_seconds = Http::kDefaultStallSeconds;
  double answer_delay_seconds = 0;
};

Network& TheNetwork() {
  static Network network;
  return network;
}

constexpr const char* kUnreachable = "The network is not reachable";
/// What no answer of any request may pass, however it comes.
constexpr uint64_t kMostBodyBytes = 256 << 20;

/// For a request that cannot be sent. Like any other, it fails in a later frame.
class RefusedChannel final : public HttpChannel {
 public:
  explicit RefusedChannel(std::string reason) : m_reason(std::move(reason)) {}

  // The reason must not be empty, or the poll would read as a request still under way.
  Progress Poll() override { return {.error = m_reason, .never_sent = true}; }
  bool MayHaveSent() const override { return false; }

 private:
  std::string m_reason;
};

class InProcessChannel final : public HttpChannel {
 public:
  InProcessChannel(HttpHandler handler, HttpRequest request)
      : m_handler(std::move(handler)), m_request(std::move(request)) {}

  Progress Poll() override {
    m_called = true;
    HttpResponse response = CallHandler(m_handler, m_request);
    const uint64_t size = response.pieces ? response.pieces->Size() : response.body.size();
    if (size > MostAnswerBytes(m_request)) {
      return {.too_large = true};
    }
    // The size is read before the response is moved from, since the initialisers run in order.
    return {.bytes_received = response.body.size(), .response = std::move(response)};
  }

  bool MayHaveSent() const override { return m_called; }

 private:
  HttpHandler m_handler;
  HttpRequest m_request;
  bool m_called = false;
};

/// Holds the outcome back until its time has come, as a slow network would.
class DelayedChannel final : public HttpChannel {
 public:
  // The time counts from the sending, not from the outcome: with a delay of 2 s, an answer that
  // takes 0.5 s is shown at 2 s, and one that takes 3 s at 3 s.
  DelayedChannel(std::unique_ptr<HttpChannel> channel, double seconds)
      : m_channel(std::move(channel)), m_due(Time::PreciseReal() + seconds) {}

  Progress Poll() override {
    if (!m_outcome) {
      Progress progress = m_channel->Poll();
      if (!progress.response && progress.error.empty() && !progress.too_large) {
        return progress;
      }
      m_outcome = std::move(progress);
    }
    // The outcome is moved out, so it can be taken only once; `Advance` drops the channel as soon
    // as it has it.
    return Time::PreciseReal() < m_due ? Progress{} : std::move(*m_outcome);
  }

  bool AwaitsNetwork() const override { return !m_outcome && m_channel->AwaitsNetwork(); }
  bool MayHaveSent() const override { return m_channel->MayHaveSent(); }

 private:
  std::unique_ptr<HttpChannel> m_channel;
  double m_due;
  std::optional<Progress> m_outcome;
};

/// The deadline's setting, read for each request so that a change holds for those sent from then on.
double DeadlineSeconds() {
  const std::string text = Settings::Get(Http::kDeadlineSetting);
  const std::optional<double> seconds = text.empty() ? Http::kDefaultDeadlineSeconds : TryParse<double>(text);
  if (seconds && *seconds > 0) {
    return *seconds;
  }
  static bool warned = false;
  if (!std::exchange(warned, true)) {
    Log::Warning(std::string("The setting ") + Http::kDeadlineSetting + " is not a positive number of seconds");
  }
  return Http::kDefaultDeadlineSeconds;
}

/// A redirect may lead anywhere, and the library would take the request's header fields along, which for the game's
/// server hold its credentials. So only a plain GET, with no fields of its own, to another server follows one.
NetworkLimits LimitsFor(const HttpRequest& request, bool is_game_server) {
  const bool is_plain_get = request.method == HttpMethod::Get && request.headers.begin() == request.headers.end();
  return {.stall_seconds = TheNetwork().stall_seconds,
          .deadline_seconds = DeadlineSeconds(),
          .follows_redirects = is_plain_get && !is_game_server,
          .most_answer_bytes = MostAnswerBytes(request)};
}

bool IsGameServer(const Url& url) {
  const std::string host = Url::Parse(std::string(Http::kServerAddress))->host;
  // The dot keeps the match to whole labels: "eu.lumenhall.invalid" belongs to the game,
  // "mylumenhall.invalid" does not.
  return url.host == host || url.host.ends_with("." + host);
}

/// A line break would let a value from outside add fields of its own.
bool IsSendable(const HttpHeaders::Field& field) {
  // The length is given because the text would otherwise end at its zero byte, and that byte would
  // not be looked for.
  constexpr std::string_view kLineEnds("\r\n\0", 3);
  const auto& [name, value] = field;
  return !name.empty() && name.find_first_of(": ") == std::string::npos &&
         (name + value).find_first_of(kLineEnds) == std::string::npos;
}

std::unique_ptr<HttpChannel> OpenChannel(HttpRequest request) {
  const Network& network = TheNetwork();
  const std::optional<Url> url = Url::Parse(request.url);
  if (!url) {
    return std::make_unique<RefusedChannel>("Not an http or https address");
  }
  if (!std::ranges::all_of(request.headers, IsSendable)) {
    return std::make_unique<RefusedChannel>("A request header is malformed");
  }
  // Asked after the checks of address and headers, so that a malformed request gets its own reason
  // even offline.
  if (!Http::IsReachable()) {
    return std::make_unique<RefusedChannel>(kUnreachable);
  }
  if (!IsGameServer(*url)) {
    return OpenNetworkChannel(request, LimitsFor(request, false));
  }
  request.url = network.server_url + url->target;
  if (!network.server_url.empty()) {
    return OpenNetworkChannel(request, LimitsFor(request, true));
  }
  if (!network.in_process_server) {
    return std::make_unique<RefusedChannel>("No server has been chosen");
  }
  return std::make_unique<InProcessChannel>(network.in_process_server, std::move(request));
}

std::unique_ptr<HttpChannel> OpenChannelAtItsPace(HttpRequest request) {
  std::unique_ptr<HttpChannel> channel = OpenChannel(std::move(request));
  const double delay = TheNetwork().answer_delay_seconds;
  return delay > 0 ? std::make_unique<DelayedChannel>(std::move(channel), delay) : std::move(channel);
}

}  // namespace

uint64_t MostAnswerBytes(const HttpRequest& request) {
  return request.most_answer_bytes > 0 ? std::min(request.most_answer_bytes, kMostBodyBytes) : kMostBodyBytes;
}

// The channel gets a copy of the request, since `Request()` and the message of `RefuseAsTooLarge`
// still need the original.
HttpTransfer::HttpTransfer(HttpRequest request, Completion on_done)
    : m_request(std::move(request)),
      m_on_done(std::move(on_done)),
      m_sent_in_frame(Time::FrameCount()),
      m_channel(OpenChannelAtItsPace(m_request)) {}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::Advance() {
  // No channel means done or cleared. The frame check keeps even an instant refusal from
  // completing in the frame of its `Send`, before the caller has stored the transfer.
  if (!m_channel || m_sent_in_frame == Time::FrameCount()) {
    return;
  }
  // Losing the network ends the transfer without another poll. The byte count is carried over, and
  // the channel tells whether a server may have acted: an in-process answer held back by a delay
  // counts as sent.
  HttpChannel::Progress progress = Http::IsReachable() ? m_channel->Poll()
                                                       : HttpChannel::Progress{.bytes_received = m_bytes_received,
                                                                               .error = kUnreachable,
                                                                               .never_sent = !m_channel->MayHaveSent()};
  m_bytes_received = progress.bytes_received;
  if (progress.too_large) {
    RefuseAsTooLarge();
  } else if (progress.response) {
    Finish(std::move(*progress.response));
  } else if (!progress.error.empty()) {
    Fail(std::move(progress.error), progress.never_sent);
  } else {
    return;
  }
  // Dropped before the completion runs, so that `IsAwaitingNetwork` no longer counts this transfer
  // there and a nested `Update` passes it by.
  m_channel.reset();
  // The completion is taken out first, so it can run only once and its captures do not live on
  // with the transfer. `Guarded` keeps its exception from the other transfers in `Update`.
  Guarded("a request's completion", [this] { std::exchange(m_on_done, {})(*this); });
}

void HttpTransfer::Finish(HttpResponse response) {
  m_response = std::move(response);
  if (m_response.status < http_status::kMultipleChoices) {
    m_result = HttpResult::Success;
  } else if (m_response.status < http_status::kBadRequest) {
    m_result = HttpResult::ProtocolError;
    m_error = "HTTP status " + std::to_string(m_response.status) + ", a redirect that is not followed";
  } else {
    m_result = HttpResult::ProtocolError;
    m_error = "HTTP status " + std::to_string(m_response.status);
  }
}

void HttpTransfer::RefuseAsTooLarge() {
  m_result = HttpResult::TooLarge;
  m_error =
      "The answer is longer than the " + std::to_string(MostAnswerBytes(m_request)) + " bytes that the request can use";
}

void HttpTransfer::Fail(std::string error, bool never_sent) {
  m_result = HttpResult::ConnectionError;
  m_error = std::move(error);
  m_never_sent = never_sent;
}

std::shared_ptr<HttpTransfer> Http::Send(HttpRequest request, HttpTransfer::Completion on_done) {
  auto transfer = std::make_shared<HttpTransfer>(std::move(request), std::move(on_done));
  TheNetwork().under_way.push_back(transfer);
  return transfer;
}

std::shared_ptr<HttpTransfer> Http::Get(std::string url, HttpTransfer::Completion on_done) {
  return Send({.url = std::move(url)}, std::move(on_done));
}

void Http::UseInProcessServer(HttpHandler handler) {
  TheNetwork().in_process_server = std::move(handler);
  // Without this, a server address set earlier would still win in `OpenChannel`.
  TheNetwork().server_url.clear();
}

void Http::UseServer(std::string_view url) {
  // Trailing slashes go, as the target brings its own. For an empty address the search gives
  // `npos`, and adding 1 wraps to 0: the result is empty, and the in-process server is used again.
  TheNetwork().server_url = url.substr(0, url.find_last_not_of('/') + 1);
}

bool Http::IsAwaitingNetwork() {
  return std::ranges::any_of(TheNetwork().under_way, [](const std::shared_ptr<HttpTransfer>& transfer) {
    return transfer->m_channel && transfer->m_channel->AwaitsNetwork();
  });
}

Reachability Http::GetReachability() {
  return TheNetwork().reachability;
}

void Http::SetReachability(Reachability reachability) {
  TheNetwork().reachability = reachability;
}

void Http::SetStallSeconds(float seconds) {
  TheNetwork().stall_seconds = seconds;
}

void Http::SetAnswerDelay(double seconds) {
  TheNetwork().answer_delay_seconds = seconds;
}

double Http::AnswerDelay() {
  return TheNetwork().answer_delay_seconds;
}

void Http::Update() {
  // Completions may send more.
  const std::vector<std::shared_ptr<HttpTransfer>> snapshot = TheNetwork().under_way;
  // The copy keeps the loop valid when a completion sends or clears, and keeps each transfer alive
  // while it advances. What is sent meanwhile waits for the next `Update`.
  for (const std::shared_ptr<HttpTransfer>& transfer : snapshot) {
    transfer->Advance();
  }
  std::erase_if(TheNetwork().under_way, [](const auto& transfer) { return transfer->IsDone(); });
}

// Whoever still holds such a transfer sees it in progress for good. Emptying the completion
// releases what it captured.
void Http::Clear() {
  for (const std::shared_ptr<HttpTransfer>& transfer : std::exchange(TheNetwork().under_way, {})) {
    transfer->m_channel.reset();
    transfer->m_on_done = {};
  }
}

}  // namespace lh

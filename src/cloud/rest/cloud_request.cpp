/*
 * Builds cloud requests, sends them over the HTTP layer and turns each ending into a
 * `CloudRequestState`, logged before the caller's completion sees it. `Send` is the base: a
 * refused request is answered from a posted task, any other goes to `Http::Send`. `SendReading`
 * sits on top of it and parses a successful answer into a JSON object, at once when it is short
 * and on the background worker when it is long. Parsing gathers its messages in a `ReadAnswer`
 * instead of logging them, so one reader serves both threads. The masking helpers shorten or blank
 * addresses and bodies for the log lines.
 */
#include "cloud/rest/cloud_request.h"

#include <array>

#include "cloud/rest/cloud_config.h"
#include "framework/app/app.h"
#include "framework/game_debug.h"
#include "platform/core/hash.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/net/http.h"
#include "platform/scene/background_work.h"
#include "platform/scene/loop.h"

namespace lh {
namespace {

constexpr std::string_view kTag = "Cloud";
constexpr std::string_view kMask = "***";
// Stands in for the status when no answer came. It equals the default of
// `CloudRequestState::ResponseCode`, so a refused request, which never sets a code, is logged as
// one that got no answer.
constexpr int kNoAnswer = -1;

/// Values that open an account or a server, or lead to one: a login name with the shared password opens its account.
constexpr std::array<std::string_view, 10> kSecretKeys{
    "password", "access_token", "token", "Token", "AppKey", "loginName", "username", "url", "Url", "HeadUrl",
};

bool IsSecretKey(std::string_view key) {
  for (std::string_view secret : kSecretKeys) {
    // The match is exact and minds case, which is why "token" and "Token" are both listed.
    if (key == secret) {
      return true;
    }
  }
  return false;
}

// Walks objects and arrays in place: {"a":[{"token":"x"}]} becomes {"a":[{"token":"***"}]}. The
// value under a secret key is replaced whole, even an object or an array, so nothing inside it
// needs a visit.
void MaskValues(Json& json) {
  if (JsonObject* object = json.if_object()) {
    for (auto& [key, value] : *object) {
      if (IsSecretKey(key)) {
        value = kMask;
      } else {
        MaskValues(value);
      }
    }
  } else if (JsonArray* array = json.if_array()) {
    for (Json& value : *array) {
      MaskValues(value);
    }
  }
}

// There is no default case: an unfinished transfer falls out of the switch and stays `InProgress`,
// for which `LogOutcome` writes no line unless the code is -1. An answer that is too long counts
// as a data error, not as a failed connection.
WebRequestResult ResultOf(HttpResult result) {
  switch (result) {
    case HttpResult::Success:
      return WebRequestResult::Success;
    case HttpResult::ConnectionError:
      return WebRequestResult::ConnectionError;
    case HttpResult::ProtocolError:
      return WebRequestResult::ProtocolError;
    case HttpResult::TooLarge:
      return WebRequestResult::DataProcessingError;
    case HttpResult::InProgress:
      break;
  }
  return WebRequestResult::InProgress;
}

bool KeepsRequestData(const CloudRequest& request) {
  const bool debug = CloudInitializing::Instance && CloudInitializing::Instance->IsDebug;
  // The body is searched as text, not parsed, so the quoted key anywhere in it is enough to keep
  // the whole body out of the state.
  return debug && !request.http.body.empty() && !Contains(request.http.body, "\"password\"");
}

/// The end of a failure's line says which kind of failure it was.
std::string_view FailureEnding(WebRequestResult result) {
  switch (result) {
    case WebRequestResult::ConnectionError:
      return "\r\n connect to server timeout!";
    case WebRequestResult::ProtocolError:
      return "\r\n request error!";
    default:
      return "\r\n request cancel!";
  }
}

/// The answer is shown only while developing, and never one that may carry a token.
bool ShowsAnswer(const CloudRequestState& state) {
  return App::IsEditorMode() && !Contains(state.Url, "/oauth2/");
}

std::string LogLine(const CloudRequestState& state) {
  const std::string head =
      state.Method + " code:" + std::to_string(state.ResponseCode) + "  " + CloudTool::MaskUrl(state.Url);
  // A failure's line carries the error text and the masked address but neither body. A success
  // shows the masked request body, which is empty outside debug.
  if (state.Result != WebRequestResult::Success) {
    return state.Message + "  " + head + std::string(FailureEnding(state.Result));
  }
  std::string line = head + "\r\n" + CloudTool::MaskForLog(state.RequestData);
  if (ShowsAnswer(state)) {
    line += "\r\nResponse\r\n" + CloudTool::MaskForLog(state.DataText);
  }
  return line;
}

void LogOutcome(const CloudRequestState& state) {
  if (state.ResponseCode == kNoAnswer) {
    GameDebug::Log(kTag, " can't connect server!");
  } else if (state.Result != WebRequestResult::InProgress) {
    GameDebug::Log(kTag, LogLine(state));
  }
}

// Fills what is known before any answer. The address and body are stored unmasked here; masking
// happens when `LogLine` writes them.
CloudRequestState Begin(const CloudRequest& request) {
  CloudRequestState state;
  state.Url = request.http.url;
  state.Method = std::string(HttpMethodName(request.http.method));
  if (KeepsRequestData(request)) {
    state.RequestData = request.http.body;
  }
  return state;
}

CloudRequest Make(HttpMethod method, std::string url, std::string body = {}) {
  return {.http = {.method = method, .url = std::move(url), .body = std::move(body)}};
}

/// An answer as it was read: the object, else why not. Made where the answer is read, and logged on the main thread.
struct ReadAnswer {
  std::optional<JsonObject> object;
  std::string failure;
  std::string warning;
  size_t length = 0;
};

ReadAnswer Read(const std::string& text, const RequestHelper::AnswerTrim& trim) {
  ReadAnswer read{.length = text.size()};
  // A cheap test before parsing, which turns away an error page or an array at once. It looks at
  // the very first character, so leading white space is refused too.
  if (text.empty() || text.front() != '{') {
    read.failure = "the answer is not a JSON object";
    return read;
  }
  try {
    Json json = ParseJson(text);
    if (JsonObject* object = json.if_object()) {
      read.object = std::move(*object);
    } else {
      read.failure = "the answer is not a JSON object";
    }
  } catch (const JsonError& error) {
    // The parser's exception ends here as text, so it does not leave the worker's task, and
    // `LogUnread` can report it later.
    read.failure = error.what();
  }
  if (read.object && trim) {
    // The trim runs on whichever thread reads the answer. Its warning is carried along and logged
    // in `HandRead`.
    read.warning = trim(*read.object);
  }
  return read;
}

void LogUnread(const ReadAnswer& read, CloudRequestState& state) {
  // The answer itself may hold a token: only its length goes to the log.
  GameDebug::LogError(kTag, read.failure + ",length=" + std::to_string(read.length));
  state.Result = WebRequestResult::DataProcessingError;
}

// The last step for short and long answers alike. A failure is logged and marked in the outcome
// before the completion runs, so the caller sees `DataProcessingError` together with the null
// object. The object belongs to `read`, so the pointer is good only during the call, and a caller
// that needs it longer must copy or move it out.
void HandRead(ReadAnswer& read, const HttpResponse& answer, CloudRequestState& state,
              const RequestHelper::ReadCompletion& onDone) {
  if (!read.failure.empty()) {
    LogUnread(read, state);
  }
  if (!read.warning.empty()) {
    Log::Warning(read.warning);
  }
  onDone(read.object ? &*read.object : nullptr, answer, state);
}

}  // namespace

bool CloudRequestState::DidNothing() const {
  constexpr int kFirstRefusal = 400;
  constexpr int kFirstServerError = 500;
  const bool refused = ResponseCode >= kFirstRefusal && ResponseCode < kFirstServerError;
  // A 404 counts as refused; a 500 does not, since the server may have done the work before
  // failing. A code of -1 does not count by itself either: the request may have arrived and only
  // its answer been lost, unless `NeverSent` says otherwise.
  return refused || NeverSent;
}

CloudRequestState CloudRequestState::NothingToSend() {
  CloudRequestState state;
  // `Result` is left at its default, `InProgress`; only the code says that nothing went wrong.
  state.ResponseCode = http_status::kOk;
  GameDebug::Log(kTag, " request need't to upload server!");
  return state;
}

CloudRequestState CloudRequestState::Of(const CloudRequest& request, const HttpTransfer& finished) {
  CloudRequestState state = Begin(request);
  state.Result = ResultOf(finished.Result());
  // The transfer reports 0 when it has no status; callers see -1.
  state.ResponseCode = finished.Status() == 0 ? kNoAnswer : finished.Status();
  state.NeverSent = finished.NeverSent();
  state.Message = finished.Error();
  // The test is for exactly 200: a 201 with a body leaves the error text in `DataText`.
  // `SendReading` is not affected, as it reads the answer's body itself.
  const bool hasText = finished.Status() == http_status::kOk && !finished.Body().empty();
  state.DataText = hasText ? finished.Body() : finished.Error();
  if (finished.Result() == HttpResult::TooLarge) {
    GameDebug::LogError(kTag, finished.Error() + ": it is refused unread  " + CloudTool::MaskUrl(state.Url));
  }
  LogOutcome(state);
  return state;
}

CloudRequestState CloudRequestState::Refused(const CloudRequest& request) {
  CloudRequestState state = Begin(request);
  state.Result = WebRequestResult::ConnectionError;
  // This makes `DidNothing` true, so a caller can tell that the backend has not acted on the
  // request.
  state.NeverSent = true;
  state.Message = request.refusal;
  state.DataText = request.refusal;
  LogOutcome(state);
  return state;
}

CloudRequest RequestHelper::GET(std::string url) {
  return Make(HttpMethod::Get, std::move(url));
}

CloudRequest RequestHelper::GET_Image(std::string url) {
  CloudRequest request = GET(std::move(url));
  request.image = true;
  return request;
}

CloudRequest RequestHelper::POST(std::string url, std::optional<std::string> bytes) {
  return Make(HttpMethod::Post, std::move(url), bytes.value_or(std::string()));
}

CloudRequest RequestHelper::PUT(std::string url, std::string bytes) {
  return Make(HttpMethod::Put, std::move(url), std::move(bytes));
}

CloudRequest RequestHelper::DELETE(std::string url) {
  return Make(HttpMethod::Delete, std::move(url));
}

void RequestHelper::Send(CloudRequest request, Completion onDone) {
  if (!request.refusal.empty()) {
    // Like any other failure, it arrives in a later frame.
    Loop::Post([request = std::move(request), onDone] {
      CloudRequestState state = CloudRequestState::Refused(request);
      onDone(HttpResponse(), state);
    });
    return;
  }
  // Zero means that the request states no limit of its own. One set earlier, as
  // `CloudObjectBody::Publish` does, is kept.
  if (request.http.most_answer_bytes == 0) {
    request.http.most_answer_bytes = kMostAnswerBytes;
  }
  // The copy must be made before the next line moves the HTTP part away: the outcome needs the
  // address, verb and body once the transfer has finished.
  auto kept = std::make_shared<CloudRequest>(request);
  Http::Send(std::move(request.http), [kept, onDone](HttpTransfer& finished) {
    CloudRequestState state = CloudRequestState::Of(*kept, finished);
    onDone(finished.Response(), state);
  });
}

void RequestHelper::SendReading(CloudRequest request, AnswerTrim trim, ReadCompletion onDone) {
  Send(std::move(request), [trim, onDone](const HttpResponse& answer, CloudRequestState& state) {
    if (state.Result != WebRequestResult::Success) {
      onDone(nullptr, answer, state);
      return;
    }
    // The status and headers are copied without the body, which the completion gets as a parsed
    // object instead.
    const HttpResponse head{.status = answer.status, .headers = answer.headers};
    // The limit is 65536 bytes and belongs to the short side: an answer of exactly that length is
    // still read in this frame.
    if (answer.body.size() <= kLongestAnswerReadInFrame) {
      ReadAnswer read = Read(answer.body, trim);
      HandRead(read, head, state, onDone);
      return;
    }
    // The worker reads after this completion has returned, so it needs its own copy of the text,
    // not the reference to the answer.
    auto text = std::make_shared<const std::string>(answer.body);
    // The first function runs on the worker and touches only the text and the trim; the second
    // takes the result and does the logging and the caller's completion. It is mutable because
    // `HandRead` may change the captured outcome.
    BackgroundWork::Start<ReadAnswer>(
        [text, trim] { return Read(*text, trim); },
        [head, state, onDone](ReadAnswer read) mutable { HandRead(read, head, state, onDone); });
  });
}

bool CloudTool::ValidateJson(const std::string& text, CloudRequestState& state) {
  // Tests the first character and no more, so text that passes may still fail in the parser.
  if (!text.empty() && text.front() == '{') {
    return true;
  }
  state.Result = WebRequestResult::DataProcessingError;
  return false;
}

std::optional<JsonObject> CloudTool::ReadObject(const std::string& text, CloudRequestState& state) {
  ReadAnswer read = Read(text, {});
  if (!read.failure.empty()) {
    LogUnread(read, state);
  }
  return std::move(read.object);
}

// Works byte by byte, so a character of several UTF-8 bytes gives several escapes. A space, 0x20,
// becomes "%20" and "/" becomes "%2F", which keeps the value within one segment.
std::string CloudTool::PathSegment(std::string_view text) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  constexpr int kNibble = 4;
  constexpr unsigned char kLowNibble = 0x0F;
  std::string encoded;
  for (const char c : text) {
    // Unsigned, so that a byte above 0x7F does not turn negative and index outside the digits
    // below.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                            (byte >= '0' && byte <= '9') || std::string_view("-._~").find(c) != std::string_view::npos;
    if (unreserved) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHexDigits[byte >> kNibble];
      encoded += kHexDigits[byte & kLowNibble];
    }
  }
  return encoded;
}

std::string CloudTool::FillUrl(std::string_view pattern, const std::vector<std::string>& values) {
  // One pass, so that a value is never read as a placeholder.
  std::string url;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const size_t close = pattern.find('}', i);
    const std::optional<size_t> index = pattern[i] == '{' && close != std::string_view::npos
                                            ? TryParse<uint64_t>(pattern.substr(i + 1, close - i - 1))
                                            : std::nullopt;
    // With "{1}" at this place and two values, the second is appended and `i` moves to the closing
    // brace, which the loop then steps over. A number beyond the list, or braces without a number,
    // stays in the address as written.
    if (index && *index < values.size()) {
      url += values[*index];
      i = close;
    } else {
      url += pattern[i];
    }
  }
  return url;
}

std::string CloudTool::MaskForLog(std::string_view text) {
  if (IsBlank(text)) {
    return std::string(text);
  }
  // Reading a long text to mask it would cost the frame that a long answer is read beside.
  if (text.size() > RequestHelper::kLongestAnswerReadInFrame) {
    return "(" + std::to_string(text.size()) + " bytes)";
  }
  std::optional<Json> json = TryParseJson(text);
  if (!json) {
    return "(" + std::to_string(text.size()) + " bytes)";
  }
  MaskValues(*json);
  return WriteJson(*json);
}

std::string CloudTool::MaskUrl(std::string_view url) {
  constexpr std::string_view kLoginName = "LOGIN_NAME";
  constexpr std::string_view kProtocolPaths = "/api/";
  const size_t scheme = url.find("://");
  // The search starts after "://", so that its slashes are not taken for the start of the path.
  const size_t path = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
  if (path == std::string_view::npos) {
    return std::string(url);
  }
  // Addresses outside the protocol's paths, such as published pictures, may hold a token anywhere.
  if (url.substr(path, kProtocolPaths.size()) != kProtocolPaths) {
    return std::string(url.substr(0, path)) + "/" + std::string(kMask);
  }
  std::string masked(url.substr(0, url.find('?')));
  if (masked.size() < url.size()) {
    masked += "?";
    masked += kMask;
  }
  const size_t name = masked.find(kLoginName);
  if (name != std::string::npos) {
    // The name ends at the next "/" or at the "?" put back above; with neither, it runs to the end
    // of the address.
    const size_t end = masked.find_first_of("/?", name);
    masked.replace(name, end == std::string::npos ? std::string::npos : end - name,
                   std::string(kLoginName) + ":" + std::string(kMask));
  }
  return masked;
}

std::string CloudTool::AccountTag(std::string_view account) {
  constexpr size_t kTagLength = 12;
  // An empty name gives an empty tag and not the hash of nothing, so a log can tell that there was
  // no account.
  return account.empty() ? std::string() : ContentHash(account).substr(0, kTagLength);
}

}  // namespace lh

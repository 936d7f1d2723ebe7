#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/enum_names.h"
#include "platform/core/json_fwd.h"
#include "platform/net/http_message.h"

namespace lh {

class HttpTransfer;
struct CloudRequest;

/// How a cloud request ended.
LH_ENUM(WebRequestResult, InProgress = 0, Success = 1, ConnectionError = 2, ProtocolError = 3, DataProcessingError = 4);

/// The outcome of one cloud request, handed to every cloud callback. Callers read `Result`, and `ResponseCode` where a
/// status means something (409: the login name is taken); the rest is for the log.
class CloudRequestState {
 public:
  /// For a request that was not sent, having nothing to send: 200, but still `InProgress`, so that a caller testing
  /// for `Success` does not take it for one. Logs that nothing went.
  static CloudRequestState NothingToSend();
  /// Of a finished request; writes its log line.
  static CloudRequestState Of(const CloudRequest& request, const HttpTransfer& finished);
  /// Of one that could not be sent; writes its log line.
  static CloudRequestState Refused(const CloudRequest& request);

  WebRequestResult Result = WebRequestResult::InProgress;
  /// -1 when no answer came.
  int ResponseCode = -1;
  /// It failed before anything of it left the device, so the backend cannot have acted on it.
  bool NeverSent = false;

  /// The backend refused it (a 4xx), or it never left the device: it did nothing there. A lost answer or a server's
  /// error may hide work done.
  bool DidNothing() const;
  std::string Message;
  std::string Url;
  std::string Method;
  /// The body sent, kept only in debug and never for one that holds a password.
  std::string RequestData;
  /// The answer when it is a 200 with a body, else the error text.
  std::string DataText;
};

/// A cloud request before it is sent: the builders fix its verb and body, the header sets add its fields.
struct CloudRequest {
  HttpRequest http;
  /// The answer is a picture, which the caller decodes.
  bool image = false;
  /// Set by a header set that cannot serve the request; sending it then fails at once.
  std::string refusal;
};

/// The builders of cloud requests. None sets a header.
class RequestHelper {
 public:
  static CloudRequest GET(std::string url);
  static CloudRequest GET_Image(std::string url);
  /// No body when `bytes` is none.
  static CloudRequest POST(std::string url, std::optional<std::string> bytes);
  static CloudRequest PUT(std::string url, std::string bytes);
  static CloudRequest DELETE(std::string url);

  /// What a cloud answer may hold when its request states nothing less (`HttpRequest::most_answer_bytes`): the most
  /// that the backend keeps for one account. A longer one is refused as it comes, unread, as `DataProcessingError`.
  static constexpr uint64_t kMostAnswerBytes = 16 << 20;
  /// Answers up to this long are read within the frame that they arrive in; longer ones on the background worker.
  static constexpr size_t kLongestAnswerReadInFrame = 64 << 10;

  /// The answer is empty when none came.
  using Completion = Callback<void(const HttpResponse&, CloudRequestState&)>;
  /// Sends the request; the completion runs once, in a later frame, with the outcome already logged. A header value
  /// holding a line break fails the request as a connection error.
  static void Send(CloudRequest request, Completion onDone);

  /// Runs where the answer is read, on the worker for a long one, so that the main thread is handed only what the
  /// caller uses: it may cut the object down, and gives back a warning for the log, or nothing. It must touch nothing
  /// but the object.
  using AnswerTrim = std::function<std::string(JsonObject&)>;
  /// The answer's object, or null after a failure; the body of the answer is left out.
  using ReadCompletion = Callback<void(JsonObject*, const HttpResponse&, CloudRequestState&)>;
  /// Sends the request, and reads its answer as `CloudTool::ReadObject` does, off the frame when it is long; the
  /// completion runs once, in a later frame.
  static void SendReading(CloudRequest request, AnswerTrim trim, ReadCompletion onDone);
};

/// Checks on cloud answers.
class CloudTool {
 public:
  /// True when the text may be read as a JSON object: it begins with "{". Otherwise marks the outcome
  /// `DataProcessingError`.
  static bool ValidateJson(const std::string& text, CloudRequestState& state);
  /// The object the answer holds, or none, having logged why (the parser's message and the answer's length, never its
  /// text) and marked the outcome `DataProcessingError`.
  static std::optional<JsonObject> ReadObject(const std::string& text, CloudRequestState& state);
  /// One segment of a path, percent-encoded: only letters, digits and "-._~" stay as they are.
  static std::string PathSegment(std::string_view text);
  /// The pattern with "{0}", "{1}"... replaced by the values as they are.
  static std::string FillUrl(std::string_view pattern, const std::vector<std::string>& values);
  /// For a log: the text with the values of secret keys ("password", tokens, keys, login names, picture addresses) as
  /// "***", or only its length when it is not JSON or longer than an answer read within a frame.
  static std::string MaskForLog(std::string_view text);
  /// For a log: a protocol address without its query and without a login name in its path; of any other address, such
  /// as a published picture's, only the host.
  static std::string MaskUrl(std::string_view url);
  /// For a log: a short one-way hash of a login name, which tells accounts apart without opening one; empty for none.
  static std::string AccountTag(std::string_view account);
};

}  // namespace lh

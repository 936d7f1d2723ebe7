#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lh {

enum class HttpMethod { Get, Post, Put, Delete };

/// "GET", "POST", "PUT" or "DELETE".
std::string_view HttpMethodName(HttpMethod method);

namespace http_status {
constexpr int kOk = 200;
constexpr int kMultipleChoices = 300;
constexpr int kBadRequest = 400;
constexpr int kForbidden = 403;
constexpr int kNotFound = 404;
constexpr int kConflict = 409;
constexpr int kInternalError = 500;
}  // namespace http_status

/// Header fields in the order they were first set. Names ignore case, and an empty value is still a field. A field is
/// found by its name without a walk over the others, however many a client sent.
class HttpHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  /// Adds the field, or changes its value where it stands.
  void Set(std::string_view name, std::string_view value);
  bool Has(std::string_view name) const;
  /// Empty when there is no such field.
  std::string Get(std::string_view name) const;

  auto begin() const { return m_fields.begin(); }
  auto end() const { return m_fields.end(); }

 private:
  const Field* Find(std::string_view name) const;

  std::vector<Field> m_fields;
  /// Each field's place in `m_fields`, by its name in lower case.
  std::unordered_map<std::string, size_t> m_places;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  /// The whole address for a client. A request handler sees only the path and query, still percent-encoded.
  std::string url{};
  HttpHeaders headers{};
  std::string body{};
  /// For a request handler, the address that the request came from; empty in-process.
  std::string peer{};
  /// For a client, the most bytes of the answer's body that the request can use: a longer one is refused as it comes,
  /// unread and unheld (`HttpResult::TooLarge`). 0 for the network's own ceiling.
  uint64_t most_answer_bytes = 0;
};

/// An answer's body that is read as it is sent, a piece at a time, rather than held whole: a large file or a stored
/// picture. Its reads may come from another thread than the one that made it, one at a time.
class HttpBodyPieces {
 public:
  virtual ~HttpBodyPieces() = default;

  virtual uint64_t Size() const = 0;
  /// At most `count` bytes from `offset`; fewer when the body cannot be read on, for instance as it was changed
  /// meanwhile, so that nobody is sent a mixture of two.
  virtual std::string Read(uint64_t offset, size_t count) const = 0;
};

struct HttpResponse {
  /// 0 while there is no answer.
  int status = 0;
  HttpHeaders headers{};
  std::string body{};
  /// When set, the body in place of `body`.
  std::shared_ptr<const HttpBodyPieces> pieces{};
};

/// The answering side.
using HttpHandler = std::function<HttpResponse(const HttpRequest&)>;

/// The handler's answer. An exception is logged, and answered with status 500.
HttpResponse CallHandler(const HttpHandler& handler, const HttpRequest& request);

}  // namespace lh

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/http_message.h"

namespace lh {

/// The most bytes that the body of a request with this head may hold, by what the request is for.
using HttpBodyLimit = std::function<size_t(const HttpRequest& head)>;

/// Makes requests of a connection's bytes as they come, one at a time. It holds no more than a request's head and its
/// body up to the limit: a request that would pass either is refused as soon as that shows, before its bytes are read,
/// whether the body's length is given or it comes in chunks. Every line ends in CR LF, and a field's value holds no
/// control character but a tab: anything else could be read another way by a proxy in front of the server. A request
/// of HTTP/1.1 names its host exactly once.
class HttpRequestReader {
 public:
  enum class Progress { Incomplete, Complete, Refused };

  /// Of the request line, the header lines and any trailer lines together.
  static constexpr size_t kMaxHeadBytes = 64 << 10;

  /// `body_limit` is asked once each head is read; `max_fields` bounds the header fields of a head and of a trailer.
  HttpRequestReader(HttpBodyLimit body_limit, size_t max_fields)
      : m_body_limit(std::move(body_limit)), m_max_fields(max_fields) {}

  /// Takes the bytes that came, and reads on as far as they go.
  Progress Read(std::string_view bytes);
  /// Whether some of a request has come that is not yet a whole one.
  bool HasStarted() const;
  /// Whether the client waits to hear "100 Continue" before it sends the body; true once, when the head is read.
  bool TakeContinue();

  /// After `Complete`: the request. The reader goes on to the next one, in the bytes left over.
  HttpRequest TakeRequest();
  /// After `Complete`, until it is taken: the request, to be looked at.
  const HttpRequest& Request() const { return m_request; }
  /// Whether the connection may carry another request after the answer to the one taken.
  bool KeepsAlive() const { return m_keeps_alive; }
  /// After `Refused`: the status to answer. The connection can carry no more.
  int RefusalStatus() const { return m_refusal; }
  /// The request's line and the header fields read so far, without the body; none before the line is read.
  std::optional<HttpRequest> HeadSoFar() const;
  /// Whether the head of the request being read is whole, and its body, if any, still to come.
  bool IsInBody() const;
  /// Once the head is read: the most bytes that the body may hold, which is its length when that was given.
  uint64_t BodyBytesAtMost() const { return m_body_at_most; }
  /// Of the body of the request being read, decoded.
  uint64_t BodyBytesRead() const { return m_request.body.size(); }

 private:
  enum class Part { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Whole, Refused };

  Progress ReadOn();
  bool ReadHeadLine();
  bool ReadBody();
  bool ReadChunkSize();
  bool ReadChunkEnd();
  bool ReadTrailerLine();

  /// The next whole line, without its end, or none until one comes. Refuses with `status` a line longer than `longest`.
  std::optional<std::string_view> NextLine(size_t longest, int status);
  /// The same for a line of the head or the trailer, which share one limit.
  std::optional<std::string_view> NextHeadLine();
  bool ReadRequestLine(std::string_view line);
  bool ReadHeaderField(std::string_view line);
  bool CountField();
  void EndHead();
  size_t MaxBodyBytes() const;
  void Refuse(int status);
  std::string_view Unread() const { return std::string_view(m_bytes).substr(m_read); }

  HttpBodyLimit m_body_limit;
  size_t m_max_fields;
  uint64_t m_body_at_most = 0;
  size_t m_fields = 0;
  std::string m_bytes;
  size_t m_read = 0;
  Part m_part = Part::Head;
  size_t m_head_bytes = 0;
  bool m_has_request_line = false;
  std::string m_version;
  HttpRequest m_request;
  uint64_t m_body_left = 0;
  bool m_is_chunked = false;
  bool m_expects_continue = false;
  bool m_keeps_alive = false;
  int m_refusal = 0;
};

}  // namespace lh

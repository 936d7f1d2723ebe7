#include "server/http_request_reader.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/core/text.h"

namespace lh {
namespace {

constexpr int kBadRequest = 400;
constexpr int kTooLarge = 413;
constexpr int kHeadTooLarge = 431;
constexpr int kUnknownMethod = 501;
constexpr int kUnknownCoding = 501;
constexpr int kUnknownVersion = 505;
constexpr int kHexadecimal = 16;
constexpr int kDecimal = 10;
/// A chunk's size line, with any extensions it carries.
constexpr size_t kMaxChunkLineBytes = 1 << 10;
/// Read bytes are let go of once this many have piled up before the unread ones.
constexpr size_t kKeptReadBytes = 64 << 10;

constexpr std::array<std::pair<std::string_view, HttpMethod>, 4> kMethods = {{
    {"GET", HttpMethod::Get},
    {"POST", HttpMethod::Post},
    {"PUT", HttpMethod::Put},
    {"DELETE", HttpMethod::Delete},
}};

constexpr unsigned char kDelete = 0x7f;

bool IsFieldNameCharacter(unsigned char c) {
  return c > ' ' && c < kDelete && c != ':';
}

/// A tab is the only one that a field's value may hold.
bool IsControlCharacter(unsigned char c) {
  return (c < ' ' && c != '\t') || c == kDelete;
}

bool HasControlCharacter(std::string_view text) {
  return std::ranges::any_of(text, IsControlCharacter);
}

/// The value of a number of the given base that fills the whole text, or none. One too large for 64 bits is the
/// largest.
std::optional<uint64_t> ReadCount(std::string_view text, int base) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || end != text.data() + text.size() || text.front() == '+' || text.front() == '-') {
    return std::nullopt;
  }
  return error == std::errc::result_out_of_range ? UINT64_MAX : value;
}

bool HasToken(std::string_view list, std::string_view token) {
  return std::ranges::any_of(Split(ToLower(list), ','), [&](const std::string& item) { return Trim(item) == token; });
}

}  // namespace

HttpRequestReader::Progress HttpRequestReader::Read(std::string_view bytes) {
  if (m_read >= kKeptReadBytes) {
    m_bytes.erase(0, m_read);
    m_read = 0;
  }
  m_bytes.append(bytes);
  return ReadOn();
}

bool HttpRequestReader::HasStarted() const {
  return m_part != Part::Head || m_has_request_line || !Unread().empty();
}

bool HttpRequestReader::TakeContinue() {
  return std::exchange(m_expects_continue, false);
}

std::optional<HttpRequest> HttpRequestReader::HeadSoFar() const {
  if (!m_has_request_line) {
    return std::nullopt;
  }
  return HttpRequest{.method = m_request.method, .url = m_request.url, .headers = m_request.headers};
}

HttpRequest HttpRequestReader::TakeRequest() {
  HttpRequest request = std::move(m_request);
  m_request = {};
  m_part = Part::Head;
  m_head_bytes = 0;
  m_fields = 0;
  m_body_at_most = 0;
  m_has_request_line = false;
  m_is_chunked = false;
  m_expects_continue = false;
  return request;
}

HttpRequestReader::Progress HttpRequestReader::ReadOn() {
  for (bool has_moved = true; has_moved;) {
    switch (m_part) {
      case Part::Head:
        has_moved = ReadHeadLine();
        break;
      case Part::Body:
      case Part::ChunkData:
        has_moved = ReadBody();
        break;
      case Part::ChunkSize:
        has_moved = ReadChunkSize();
        break;
      case Part::ChunkEnd:
        has_moved = ReadChunkEnd();
        break;
      case Part::Trailer:
        has_moved = ReadTrailerLine();
        break;
      case Part::Whole:
        return Progress::Complete;
      case Part::Refused:
        return Progress::Refused;
    }
  }
  return m_part == Part::Refused ? Progress::Refused : Progress::Incomplete;
}

std::optional<std::string_view> HttpRequestReader::NextLine(size_t longest, int status) {
  const std::string_view unread = Unread();
  const size_t end = unread.find('\n');
  if (std::min(end, unread.size()) > longest) {
    Refuse(status);
    return std::nullopt;
  }
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  m_read += end + 1;
  const std::string_view line = unread.substr(0, end);
  // A line feed alone, or a carriage return alone inside a line, would end the line for some readers and not others.
  if (!line.ends_with('\r') || line.substr(0, line.size() - 1).find('\r') != std::string_view::npos) {
    Refuse(kBadRequest);
    return std::nullopt;
  }
  return line.substr(0, line.size() - 1);
}

std::optional<std::string_view> HttpRequestReader::NextHeadLine() {
  const size_t read_before = m_read;
  const std::optional<std::string_view> line =
      NextLine(kMaxHeadBytes - std::min(m_head_bytes, kMaxHeadBytes), kHeadTooLarge);
  m_head_bytes += m_read - read_before;
  return line;
}

bool HttpRequestReader::ReadHeadLine() {
  const std::optional<std::string_view> line = NextHeadLine();
  if (!line) {
    return false;
  }
  if (!m_has_request_line) {
    // An empty line before a request is tolerated, as after a body that a client ended with one too many.
    return line->empty() || ReadRequestLine(*line);
  }
  if (line->empty()) {
    EndHead();
    return true;
  }
  return ReadHeaderField(*line);
}

bool HttpRequestReader::ReadRequestLine(std::string_view line) {
  const std::vector<std::string> words = Split(line, ' ');
  if (words.size() != 3 || !words[1].starts_with('/') || HasControlCharacter(line)) {
    Refuse(kBadRequest);
    return false;
  }
  const auto method = std::ranges::find(kMethods, std::string_view(words[0]), &decltype(kMethods)::value_type::first);
  if (method == kMethods.end()) {
    Refuse(kUnknownMethod);
    return false;
  }
  if (words[2] != "HTTP/1.1" && words[2] != "HTTP/1.0") {
    Refuse(kUnknownVersion);
    return false;
  }
  m_request.method = method->second;
  m_request.url = words[1];
  m_version = words[2];
  m_has_request_line = true;
  return true;
}

bool HttpRequestReader::ReadHeaderField(std::string_view line) {
  const size_t colon = line.find(':');
  const std::string_view name = line.substr(0, colon);
  // A line that continues the one before (an obsolete folding) is refused too: it could hide a field.
  if (colon == std::string_view::npos || name.empty() || !std::ranges::all_of(name, IsFieldNameCharacter)) {
    Refuse(kBadRequest);
    return false;
  }
  const std::string_view value = Trim(line.substr(colon + 1));
  if (HasControlCharacter(value)) {
    Refuse(kBadRequest);
    return false;
  }
  if (!CountField()) {
    return false;
  }
  HttpHeaders& headers = m_request.headers;
  // Two hosts could send the request to one server for one reader and to another for the next.
  if (ToLower(name) == "host" && headers.Has(name)) {
    Refuse(kBadRequest);
    return false;
  }
  if (!headers.Has(name)) {
    headers.Set(name, value);
    return true;
  }
  if (ToLower(name) == "content-length") {
    if (headers.Get(name) != value) {
      Refuse(kBadRequest);
      return false;
    }
    return true;
  }
  // A field sent twice means the list of both values, so that "identity" and then "chunked" read as both codings.
  headers.Set(name, headers.Get(name) + ", " + std::string(value));
  return true;
}

bool HttpRequestReader::CountField() {
  if (++m_fields > m_max_fields) {
    Refuse(kHeadTooLarge);
    return false;
  }
  return true;
}

void HttpRequestReader::EndHead() {
  const HttpHeaders& headers = m_request.headers;
  const bool is_1_1 = m_version == "HTTP/1.1";
  const std::string connection = headers.Get("Connection");
  m_keeps_alive = is_1_1 ? !HasToken(connection, "close") : HasToken(connection, "keep-alive");
  if (is_1_1 && !headers.Has("Host")) {
    Refuse(kBadRequest);
    return;
  }
  if (headers.Has("Transfer-Encoding")) {
    // With a length as well, the two could be read differently by a proxy and by us.
    if (headers.Has("Content-Length")) {
      Refuse(kBadRequest);
      return;
    }
    if (ToLower(headers.Get("Transfer-Encoding")) != "chunked") {
      Refuse(kUnknownCoding);
      return;
    }
    m_is_chunked = true;
    m_body_at_most = MaxBodyBytes();
    m_part = Part::ChunkSize;
  } else {
    const std::optional<uint64_t> length =
        headers.Has("Content-Length") ? ReadCount(headers.Get("Content-Length"), kDecimal) : 0;
    if (!length) {
      Refuse(kBadRequest);
      return;
    }
    if (*length > MaxBodyBytes()) {
      Refuse(kTooLarge);
      return;
    }
    m_body_at_most = *length;
    m_body_left = *length;
    m_part = *length > 0 ? Part::Body : Part::Whole;
  }
  m_expects_continue = m_part != Part::Whole && ToLower(headers.Get("Expect")) == "100-continue";
}

bool HttpRequestReader::ReadBody() {
  const std::string_view unread = Unread();
  if (unread.empty()) {
    return false;
  }
  const size_t taken = std::min<uint64_t>(unread.size(), m_body_left);
  m_request.body.append(unread.substr(0, taken));
  m_read += taken;
  m_body_left -= taken;
  if (m_body_left == 0) {
    m_part = m_is_chunked ? Part::ChunkEnd : Part::Whole;
  }
  return true;
}

bool HttpRequestReader::ReadChunkSize() {
  const std::optional<std::string_view> line = NextLine(kMaxChunkLineBytes, kBadRequest);
  if (!line) {
    return false;
  }
  const std::string_view digits = Trim(line->substr(0, line->find(';')));
  const std::optional<uint64_t> size = ReadCount(digits, kHexadecimal);
  if (!size) {
    Refuse(kBadRequest);
    return false;
  }
  if (*size > m_body_at_most - m_request.body.size()) {
    Refuse(kTooLarge);
    return false;
  }
  m_body_left = *size;
  m_part = *size > 0 ? Part::ChunkData : Part::Trailer;
  return true;
}

bool HttpRequestReader::ReadChunkEnd() {
  // Room for the carriage return alone.
  const std::optional<std::string_view> line = NextLine(1, kBadRequest);
  if (!line) {
    return false;
  }
  if (!line->empty()) {
    Refuse(kBadRequest);
    return false;
  }
  m_part = Part::ChunkSize;
  return true;
}

bool HttpRequestReader::ReadTrailerLine() {
  const std::optional<std::string_view> line = NextHeadLine();
  if (!line) {
    return false;
  }
  if (line->empty()) {
    m_part = Part::Whole;
  }
  return true;
}

bool HttpRequestReader::IsInBody() const {
  return m_part != Part::Head && m_part != Part::Whole && m_part != Part::Refused;
}

size_t HttpRequestReader::MaxBodyBytes() const {
  return m_body_limit(m_request);
}

void HttpRequestReader::Refuse(int status) {
  m_part = Part::Refused;
  m_refusal = status;
  m_keeps_alive = false;
}

}  // namespace lh

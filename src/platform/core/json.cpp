#include "platform/core/json.h"

#include <fmt/format.h>

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>
#include <cmath>

#include "platform/core/text.h"

namespace lh {
namespace {

/// Builds a document as the library's own parser does, but reads decimals exactly: there, they may be off by a bit, and
/// would change each time a document is read and written back.
struct DocumentBuilder {
  using Error = boost::json::error_code;
  using Piece = boost::json::string_view;

  static constexpr size_t max_object_size = JsonObject::max_size();
  static constexpr size_t max_array_size = JsonArray::max_size();
  static constexpr size_t max_key_size = boost::json::string::max_size();
  static constexpr size_t max_string_size = boost::json::string::max_size();

  bool on_document_begin(Error&) { return stack.reset(), true; }
  bool on_document_end(Error&) { return true; }
  bool on_object_begin(Error&) { return true; }
  bool on_object_end(size_t size, Error&) { return stack.push_object(size), true; }
  bool on_array_begin(Error&) { return true; }
  bool on_array_end(size_t size, Error&) { return stack.push_array(size), true; }
  bool on_key_part(Piece piece, size_t, Error&) { return stack.push_chars(piece), true; }
  bool on_key(Piece piece, size_t, Error&) { return stack.push_key(piece), true; }
  bool on_string_part(Piece piece, size_t, Error&) { return stack.push_chars(piece), true; }
  bool on_string(Piece piece, size_t, Error&) { return stack.push_string(piece), true; }
  bool on_number_part(Piece, Error&) { return true; }
  bool on_int64(int64_t value, Piece, Error&) { return stack.push_int64(value), true; }
  bool on_uint64(uint64_t value, Piece, Error&) { return stack.push_uint64(value), true; }
  bool on_double(double rough, Piece text, Error&) {
    return stack.push_double(TryParse<double>(text).value_or(rough)), true;
  }
  bool on_bool(bool value, Error&) { return stack.push_bool(value), true; }
  bool on_null(Error&) { return stack.push_null(), true; }
  bool on_comment_part(Piece, Error&) { return true; }
  bool on_comment(Piece, Error&) { return true; }

  boost::json::value_stack stack;
};

void WriteString(std::string& out, std::string_view text) {
  constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
  constexpr std::string_view kEscapeLetters = "\"\\bfnrt";
  out += '"';
  for (size_t offset = 0; offset < text.size();) {
    const size_t escape = kEscaped.find(text[offset]);
    const char32_t code = NextCodePoint(text, offset);
    if (escape != kEscaped.npos) {
      out += {'\\', kEscapeLetters[escape]};
    } else if (code < ' ') {
      out += fmt::format("\\u{:04x}", static_cast<int>(code));
    } else {
      AppendCodePoint(out, code);
    }
  }
  out += '"';
}

/// A whole number keeps its ".0", so that it is read back as the same kind.
std::string DoubleText(double value) {
  if (!std::isfinite(value)) {
    return "null";
  }
  const std::string text = fmt::format("{}", value);
  return text.find_first_of(".e") == text.npos ? text + ".0" : text;
}

void WriteValue(std::string& out, const Json& json, int depth);

void WriteValue(std::string& out, const boost::json::key_value_pair& member, int depth) {
  WriteString(out, member.key());
  out += ':';
  WriteValue(out, member.value(), depth);
}

template <class Items>
void WriteItems(std::string& out, const Items& items, std::string_view brackets, int depth) {
  if (depth >= kMaxJsonDepth) {
    throw JsonError("JSON is nested too deeply");
  }
  out += brackets.front();
  for (const auto& item : items) {
    out += &item == items.begin() ? "" : ",";
    WriteValue(out, item, depth + 1);
  }
  out += brackets.back();
}

void WriteValue(std::string& out, const Json& json, int depth) {
  if (json.is_object()) {
    WriteItems(out, json.get_object(), "{}", depth);
  } else if (json.is_array()) {
    WriteItems(out, json.get_array(), "[]", depth);
  } else if (json.is_string()) {
    WriteString(out, json.get_string());
  } else if (json.is_int64()) {
    out += std::to_string(json.get_int64());
  } else if (json.is_uint64()) {
    out += std::to_string(json.get_uint64());
  } else if (json.is_double()) {
    out += DoubleText(json.get_double());
  } else if (json.is_bool()) {
    out += json.get_bool() ? "true" : "false";
  } else {
    out += "null";
  }
}

}  // namespace

Json ParseJson(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  boost::json::parse_options options;
  options.max_depth = kMaxJsonDepth;
  boost::json::basic_parser<DocumentBuilder> parser(options);
  boost::json::error_code error;
  const size_t used = parser.write_some(false, text.empty() ? "" : text.data(), text.size(), error);
  if (error || used < text.size()) {
    const auto line = std::ranges::count(text.substr(0, used), '\n') + 1;
    throw JsonError(fmt::format("Malformed JSON in line {}: {}", line, error ? error.message() : "text after the end"));
  }
  return parser.handler().stack.release();
}

std::optional<Json> TryParseJson(std::string_view text) {
  try {
    return ParseJson(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

std::string WriteJson(const Json& json) {
  std::string text;
  WriteValue(text, json, 0);
  return text;
}

const Json* FindMember(const Json& json, std::string_view key) {
  return json.is_object() ? json.get_object().if_contains(key) : nullptr;
}

}  // namespace lh

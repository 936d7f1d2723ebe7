/*
 * Cuts a script line into arguments from the front. The public readers work out how long the next
 * argument is, `Take` removes it from `m_rest`, and text that starts with a quote is decoded as
 * JSON. Bad input ends in a `CommandError`.
 */
#include "drive/arguments.h"

#include "platform/core/json.h"
#include "platform/core/text.h"

namespace lh::drive {
namespace {

// Counts both quotes: `"a b" c` gives 5. A backslash skips the character after it, so an escaped
// quote does not end the string. Without a closing quote the result passes the end of the text,
// and `Take` cuts it short.
size_t QuotedLength(std::string_view text) {
  size_t end = 1;
  while (end < text.size() && text[end] != '"') {
    end += text[end] == '\\' ? 2 : 1;
  }
  return end + 1;
}

Json ParseArgument(std::string_view text, std::string_view what) {
  std::optional<Json> json = TryParseJson(text);
  if (!json) {
    throw CommandError(std::string(what) + " is not JSON: " + std::string(text));
  }
  return std::move(*json);
}

std::string Unquoted(std::string_view text, std::string_view what) {
  return text.starts_with('"') ? FromJson<std::string>(ParseArgument(text, what)) : std::string(text);
}

}  // namespace

// `m_rest` is a view, so the characters of the line must outlive this object.
Arguments::Arguments(std::string_view line) : m_rest(Trim(line)) {}

std::string_view Arguments::Take(size_t length, std::string_view what) {
  if (AtEnd()) {
    throw CommandError(std::string(what) + " is missing");
  }
  const std::string_view taken = m_rest.substr(0, length);
  // Goes by `taken.size()`, as `length` may be `npos` for the last word. Trimming again keeps
  // `AtEnd` true when just blanks are left.
  m_rest = Trim(m_rest.substr(taken.size()));
  return taken;
}

std::string Arguments::Word(std::string_view what) {
  // A quoted `""` has length 2, so an empty argument can be given without counting as missing.
  const size_t length = m_rest.starts_with('"') ? QuotedLength(m_rest) : m_rest.find_first_of(" \t");
  return Unquoted(Take(length, what), what);
}

double Arguments::Number(std::string_view what) {
  const std::string word = Word(what);
  const std::optional<double> number = TryParse<double>(word);
  if (!number) {
    throw CommandError(std::string(what) + " is not a number: " + word);
  }
  return *number;
}

double Arguments::Seconds() {
  const double seconds = Number("SECONDS");
  if (seconds < 0) {
    throw CommandError("SECONDS is negative");
  }
  return seconds;
}

std::string Arguments::RestAsText(std::string_view what) {
  return Unquoted(Take(m_rest.size(), what), what);
}

Json Arguments::RestAsJson(std::string_view what) {
  return ParseArgument(Take(m_rest.size(), what), what);
}

void Arguments::ExpectEnd() const {
  if (!AtEnd()) {
    throw CommandError("one argument too many: " + std::string(m_rest));
  }
}

}  // namespace lh::drive

/*
 * Reads a text source line by line and turns each entry into an output row under the language of
 * the latest heading. `CompileTexts` keeps that language between lines and hands it to `AddText`,
 * which splits, checks and unescapes the entry. The first malformed line throws a `SourceError`
 * and ends the compilation of the source.
 */
#include "bake/texts/text_compiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <boost/json.hpp>
#include <sstream>

#include "bake/texts/languages.h"

namespace lh::bake {
namespace {

// For a text of blanks alone, `min` turns the failed search into the full length, and below `npos
// + 1` wraps to 0, so the result is empty. Dropping "\r" lets files with Windows line ends
// compile.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// Returns the element of `kLanguages` itself, since `AddText` recognises English by its address.
// The whole trimmed line must match, so "[en] x" is unknown.
const Language& ReadHeading(std::string_view line, const Location& where) {
  std::string known;
  for (const Language& language : kLanguages) {
    const std::string heading = fmt::format("[{}]", language.code);
    if (line == heading) {
      return language;
    }
    known += " " + heading;
  }
  throw SourceError(where, fmt::format("unknown language {}; there are{}", line, known));
}

// The two strings pair up by position. A backslash that ends the text arrives as a single
// character and is refused.
char Unescape(std::string_view escape, const Location& where) {
  constexpr std::string_view kLetters = "ns\\";
  constexpr std::string_view kMeanings = "\n \\";
  const size_t index = escape.size() == 2 ? kLetters.find(escape[1]) : kLetters.npos;
  if (index == kLetters.npos) {
    throw SourceError(where, R"(a backslash must start \n, \s or \\)");
  }
  return kMeanings[index];
}

std::string ReadText(std::string_view written, const Location& where) {
  std::string text;
  for (size_t i = 0; i < written.size(); ++i) {
    // `i++` steps over the escape's letter, and the loop then over the backslash: in "a\nb" the
    // escape at 1 moves on to "b" at 3.
    text += written[i] == '\\' ? Unescape(written.substr(i++, 2), where) : written[i];
  }
  return text;
}

/// One stray byte would make the game refuse the whole language file.
void RequireUtf8(std::string_view line, const Location& where) {
  boost::json::error_code error;
  boost::json::parse(boost::json::serialize(boost::json::string(line)), error);
  if (error) {
    throw SourceError(where, "the line is not valid UTF-8");
  }
}

void AddText(std::string_view line, const Language* language, const Location& where, Output& output) {
  RequireUtf8(line, where);
  const size_t equals = line.find('=');
  const std::string key(Trim(line.substr(0, equals)));
  // Checked before the text is taken. The first "=" splits the line, so a text may contain more of
  // them, and may be empty.
  if (equals == line.npos || key.empty()) {
    throw SourceError(where, "expected KEY = TEXT");
  }
  if (!language) {
    throw SourceError(where, "a language heading such as [en] must come first");
  }
  // Trimming comes before unescaping, so a space written as \s at either end of a text survives.
  output.rows.push_back({std::string(language->code), key, ReadText(Trim(line.substr(equals + 1)), where), where});
  if (language == &kEnglish) {
    output.definitions.push_back({NameKind::TextKey, key, where});
  }
}

}  // namespace

void CompileTexts(const Source& source, Output& output) {
  const Language* language = nullptr;
  std::istringstream lines(source.Text());
  std::string written;
  for (int number = 1; std::getline(lines, written); ++number) {
    const std::string_view line = Trim(written);
    if (line.starts_with('[')) {
      // Just a "#" that starts the line makes a comment; within an entry it belongs to the text.
      language = &ReadHeading(line, source.At(number));
    } else if (!line.empty() && !line.starts_with('#')) {
      AddText(line, language, source.At(number), output);
    }
  }
}

}  // namespace lh::bake

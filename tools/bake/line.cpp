/*
 * Splits text sources into lines of plain words and key=value parameters, and turns their text
 * into numbers, lists and colours. ReadLines numbers the raw lines and builds a Line from each,
 * whose constructor eats the text item by item through AddItem; ReadBlocks then groups the lines
 * by indentation. The getters for words and values mark what they return as read, and RejectUnread
 * goes by those marks, so it has to come after the last getter. The helpers that skip or take text
 * shorten the view they are given to what is still to be parsed.
 */
#include "bake/line.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lh::bake {
namespace {

constexpr std::string_view kBlanks = " \t\r";

void SkipBlanks(std::string_view& rest) {
  // With only blanks left the search gives npos, which min cuts down to the whole rest.
  rest.remove_prefix(std::min(rest.find_first_not_of(kBlanks), rest.size()));
}

// Leaves the stop character in `rest`, so the caller can see what ended the text; an empty `rest`
// means that no stop was found.
std::string TakeUntil(std::string_view& rest, std::string_view stops) {
  const std::string_view taken = rest.substr(0, rest.find_first_of(stops));
  rest.remove_prefix(taken.size());
  return std::string(taken);
}

// Expects `rest` to start with the opening quote. There are no escapes: the next quote ends the
// value.
std::string TakeQuoted(std::string_view& rest, const Location& where) {
  rest.remove_prefix(1);
  std::string value = TakeUntil(rest, "\"");
  if (rest.empty()) {
    throw SourceError(where, "a quote is not closed");
  }
  rest.remove_prefix(1);
  return value;
}

// Succeeds only if the number takes up the whole text: "12px" stops at the "p" and fails, as do an
// empty text and a value out of range for T.
template <class T, class... Base>
bool ParseWhole(std::string_view text, T& value, Base... base) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, base...);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

Line::Line(std::string_view text, Location where)
    : m_where(std::move(where)), m_isIndented(text.find_first_of(kBlanks) == 0) {
  // A "#" starts a comment only where an item would start, so the colour in tint=#ff8000 survives.
  for (SkipBlanks(text); !text.empty() && !text.starts_with('#'); SkipBlanks(text)) {
    AddItem(text);
  }
}

void Line::AddItem(std::string_view& rest) {
  // A blank ends the word too, so key and value must touch the "=": in "a = b", "a" becomes a
  // plain word.
  std::string word = rest.starts_with('"') ? TakeQuoted(rest, m_where) : TakeUntil(rest, " \t\r=");
  if (!rest.starts_with('=')) {
    m_words.push_back({"", std::move(word)});
    return;
  }
  rest.remove_prefix(1);
  if (Has(word)) {
    Fail(fmt::format("\"{}\" is given twice", word));
  }
  std::string value = rest.starts_with('"') ? TakeQuoted(rest, m_where) : TakeUntil(rest, kBlanks);
  m_parameters.push_back({std::move(word), std::move(value)});
}

const std::string& Line::Word(size_t index, std::string_view what) const {
  if (index >= m_words.size()) {
    Fail(fmt::format("{} is missing", what));
  }
  m_words[index].isRead = true;
  return m_words[index].value;
}

bool Line::Flag(std::string_view word) const {
  // Runs from the last word down to index 1, which leaves out the name. Only the match nearest the
  // end is marked, so RejectUnread still reports a flag that is written twice.
  for (size_t i = m_words.size(); i-- > 1;) {
    if (m_words[i].value == word) {
      m_words[i].isRead = true;
      return true;
    }
  }
  return false;
}

const Line::Item* Line::Find(std::string_view key) const {
  const auto found = std::ranges::find(m_parameters, key, &Item::key);
  return found == m_parameters.end() ? nullptr : &*found;
}

// Does not mark the parameter as read, so one that is merely tested for still fails RejectUnread.
bool Line::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

std::vector<std::string> Line::Keys() const {
  std::vector<std::string> keys;
  for (const Item& parameter : m_parameters) {
    keys.push_back(parameter.key);
  }
  return keys;
}

std::string Line::Text(std::string_view key, std::optional<std::string_view> fallback) const {
  if (const Item* parameter = Find(key)) {
    parameter->isRead = true;
    return parameter->value;
  }
  if (!fallback) {
    Fail(fmt::format("the parameter \"{}\" is missing", key));
  }
  return std::string(*fallback);
}

float Line::Number(std::string_view key, std::optional<float> fallback) const {
  // Text gets no fallback here, so it throws if the parameter is missing and the caller gave no
  // number.
  return fallback && !Has(key) ? *fallback : ParseNumber(Text(key), m_where);
}

float Line::NumberWithin(std::string_view key, float fallback, float least, float most) const {
  const float number = Number(key, fallback);
  // Both bounds are allowed, and the fallback has to lie within them as well.
  if (number < least || number > most) {
    Fail(fmt::format("{} must be from {} to {}", key, least, most));
  }
  return number;
}

int Line::Integer(std::string_view key, std::optional<int> fallback) const {
  return fallback && !Has(key) ? *fallback : ParseInteger(Text(key), m_where);
}

std::vector<std::string> Line::List(std::string_view key) const {
  // Splits at commas only: "two words,b" gives "two words" and "b".
  return SplitList(Text(key, ""), ",");
}

std::vector<float> Line::Numbers(std::string_view key, std::vector<float> fallback) const {
  return Has(key) ? ParseNumbers(Text(key), m_where) : fallback;
}

void Line::RejectUnread() const {
  for (const Item& word : m_words) {
    if (!word.isRead) {
      Fail(fmt::format("unknown word \"{}\"", word.value));
    }
  }
  for (const Item& parameter : m_parameters) {
    if (!parameter.isRead) {
      Fail(fmt::format("unknown parameter \"{}\"", parameter.key));
    }
  }
}

void Line::Fail(const std::string& reason) const {
  throw SourceError(m_where, reason);
}

std::vector<Line> ReadLines(const Source& source) {
  std::vector<Line> lines;
  std::string_view rest = source.Text();
  // Blank and comment lines are counted too, so that locations match the file.
  for (int number = 1; !rest.empty(); ++number) {
    Line line(TakeUntil(rest, "\n"), source.At(number));
    rest.remove_prefix(rest.empty() ? 0 : 1);
    if (!line.IsEmpty()) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

std::vector<std::vector<Line>> ReadBlocks(const Source& source) {
  std::vector<std::vector<Line>> blocks;
  for (Line& line : ReadLines(source)) {
    if (!line.IsIndented()) {
      blocks.emplace_back();
    } else if (blocks.empty()) {
      line.Fail("an indented line needs a line above it to belong to");
    }
    blocks.back().push_back(std::move(line));
  }
  return blocks;
}

std::vector<std::string> SplitList(std::string_view text, std::string_view separators) {
  std::vector<std::string> items;
  while (!text.empty()) {
    std::string item = TakeUntil(text, separators);
    // An empty item means that the text starts with a separator, which is dropped: "a,,b" gives
    // "a" and "b".
    if (item.empty()) {
      text.remove_prefix(1);
    } else {
      items.push_back(std::move(item));
    }
  }
  return items;
}

float ParseNumber(std::string_view text, const Location& where) {
  float value = 0;
  // std::from_chars also accepts "inf" and "nan", hence the second test.
  if (!ParseWhole(text, value) || !std::isfinite(value)) {
    throw SourceError(where, fmt::format("\"{}\" is not a number", text));
  }
  return value;
}

int ParseInteger(std::string_view text, const Location& where) {
  int value = 0;
  if (!ParseWhole(text, value)) {
    throw SourceError(where, fmt::format("\"{}\" is not a whole number", text));
  }
  return value;
}

std::vector<float> ParseNumbers(std::string_view text, const Location& where) {
  std::vector<float> numbers;
  for (const std::string& item : SplitList(text)) {
    numbers.push_back(ParseNumber(item, where));
  }
  return numbers;
}

std::vector<float> ParseColor(std::string_view text, const Location& where) {
  constexpr int kHex = 16;
  const bool hasAlpha = text.size() == std::string_view("#rrggbbaa").size();
  const bool isOpaque = text.size() == std::string_view("#rrggbb").size();
  uint32_t bits = 0;
  if (!(hasAlpha || isOpaque) || text[0] != '#' || !ParseWhole(text.substr(1), bits, kHex)) {
    throw SourceError(where, fmt::format("\"{}\" is not a colour like #rrggbb or #rrggbbaa", text));
  }
  if (isOpaque) {
    // Makes room for full alpha: #ff8000 becomes 0xff8000ff, whose channels are 1, about 0.502, 0
    // and 1.
    bits = bits << 8 | 0xff;
  }
  const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
  return {channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace lh::bake

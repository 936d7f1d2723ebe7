#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bake/source.h"

namespace lh::bake {

/// One line of a source that gives each name a line of parameters:
///
///     sound_coin  chime  notes=C5,E5  length=0.3  title="two words"  loop   # a comment
///
/// A line is plain words (here the name, the family and the flag "loop") and `key=value` parameters. It remembers what
/// was asked for, so that `RejectUnread` can report a misspelt parameter. Every fault is thrown as a `SourceError`.
class Line {
 public:
  Line(std::string_view text, Location where);

  const Location& Where() const { return m_where; }
  bool IsEmpty() const { return m_words.empty() && m_parameters.empty(); }
  /// Whether the line starts with white space; some kinds take such a line as a part of the one above.
  bool IsIndented() const { return m_isIndented; }

  size_t WordCount() const { return m_words.size(); }
  /// The plain word at that position. `what` names it in the error when it is missing: "a family".
  const std::string& Word(size_t index, std::string_view what) const;
  const std::string& Name() const { return Word(0, "a name"); }
  const std::string& Family() const { return Word(1, "a family"); }
  /// Whether that plain word stands anywhere after the first.
  bool Flag(std::string_view word) const;

  bool Has(std::string_view key) const;
  /// The keys of all parameters, in the order written.
  std::vector<std::string> Keys() const;
  /// Without a fallback the parameter must be there.
  std::string Text(std::string_view key, std::optional<std::string_view> fallback = {}) const;
  float Number(std::string_view key, std::optional<float> fallback = {}) const;
  float NumberWithin(std::string_view key, float fallback, float least, float most) const;
  int Integer(std::string_view key, std::optional<int> fallback = {}) const;
  /// The items of a comma-separated value; none when the parameter is absent.
  std::vector<std::string> List(std::string_view key) const;
  std::vector<float> Numbers(std::string_view key, std::vector<float> fallback = {}) const;

  /// Throws if the line holds a word or a parameter that nobody asked for. Call it when done with the line.
  void RejectUnread() const;
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  struct Item {
    std::string key;
    std::string value;
    mutable bool isRead = false;
  };

  void AddItem(std::string_view& rest);
  const Item* Find(std::string_view key) const;

  Location m_where;
  bool m_isIndented = false;
  std::vector<Item> m_words;
  std::vector<Item> m_parameters;
};

/// The lines of a source, without blank lines and comments.
std::vector<Line> ReadLines(const Source& source);
/// The same in groups: each unindented line with the indented ones below it.
std::vector<std::vector<Line>> ReadBlocks(const Source& source);

/// The parts of `text` between any of the separators, without empty ones.
std::vector<std::string> SplitList(std::string_view text, std::string_view separators = ", \t\r\n");
/// A finite decimal number; throws for anything else.
float ParseNumber(std::string_view text, const Location& where);
int ParseInteger(std::string_view text, const Location& where);
/// Numbers separated by commas or spaces.
std::vector<float> ParseNumbers(std::string_view text, const Location& where);
/// "#rrggbb" or "#rrggbbaa" as red, green, blue and alpha from 0 to 1.
std::vector<float> ParseColor(std::string_view text, const Location& where);

}  // namespace lh::bake

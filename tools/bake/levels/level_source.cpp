/*
 * Splits a level's text into settings, legend lines and grids, and turns single words into
 * numbers, cells, kinds and colours. `ReadLevelSource` walks the text once, line by line, and
 * carries the current section along; it looks at the layout and leaves the meaning of the words to
 * its caller, who passes them to the `Parse` functions. Faults are thrown as `SourceError`, so the
 * `Location` of a line travels with its text.
 */
#include "bake/levels/level_source.h"

#include <fmt/format.h>

#include <boost/json.hpp>
#include <charconv>

namespace lh::bake::levels {
namespace {

enum class Section { Settings, Legend, Grid };

// With "\r" among the blanks, Windows line ends go the way of other trailing space.
constexpr std::string_view kBlanks = " \t\r";

std::string_view WithoutComment(std::string_view text) {
  // Without a "#" the search gives npos, which keeps the whole text.
  return text.substr(0, text.find('#'));
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

bool IsIndented(std::string_view text) {
  return !text.empty() && kBlanks.find(text.front()) != std::string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
  // In a blank text both searches give npos: the first is capped to the size, and the second wraps
  // to 0 with the + 1, so the result is empty.
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::vector<Line> SplitItems(std::string_view text, const Location& where) {
  std::vector<Line> items;
  for (size_t plus = text.find('+'); !text.empty(); plus = text.find('+')) {
    const std::string_view item = text.substr(0, plus);
    if (IsBlank(item)) {
      throw SourceError(where, "an item is missing around \"+\"");
    }
    items.emplace_back(item, where);
    // The last item has no "+" behind it, so it takes the rest of the text and ends the loop.
    text.remove_prefix(plus == std::string_view::npos ? text.size() : plus + 1);
  }
  return items;
}

Items ReadLegendLine(std::string_view text, const Location& where) {
  text = Trimmed(text);
  // The text is trimmed, so a blank in second place means that more follows. The result thus has
  // at least one item, which `LevelBuilder::ReadLegend` takes for granted.
  if (text.size() < 2 || kBlanks.find(text[1]) == std::string_view::npos) {
    throw SourceError(where, "a legend line is one character, then what it stands for");
  }
  return {text.front(), SplitItems(text.substr(2), where)};
}

/// Grid rows keep their inner blanks, so the margin is what all of them share.
void RemoveMargin(std::vector<std::pair<std::string, Location>>& rows) {
  size_t margin = std::string::npos;
  for (const auto& [row, where] : rows) {
    // Blank lines are not stored as rows, so each row has a first mark. Rows with 2 and 4 leading
    // blanks lose 2 each, and the second keeps 2, which read as holes.
    margin = std::min(margin, row.find_first_not_of(kBlanks));
  }
  for (auto& [row, where] : rows) {
    row = row.size() > margin ? row.substr(margin) : "";
    row.erase(row.find_last_not_of(kBlanks) + 1);
  }
}

template <class E>
std::optional<int> EnumNumber(std::string_view word) {
  const std::optional<E> value = ParseEnum<E>(word, true);
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::optional<int> NamedNumber(std::string_view word) {
  // The first enum that knows the word wins, so a name that is both a colour and a kind gives the
  // number of the colour. Directions are written without their "EDir_".
  if (auto color = EnumNumber<TBlockColor>(word)) {
    return color;
  }
  if (auto kind = EnumNumber<GameElements>(word)) {
    return kind;
  }
  if (auto direction = EnumNumber<TDirection>("EDir_" + std::string(word))) {
    return direction;
  }
  return EnumNumber<StageType>(word);
}

std::optional<int64_t> WholeNumber(std::string_view text) {
  int64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" stops after 12 and is no number, nor is an empty text or
  // one that overflows 64 bits.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

}  // namespace

LevelSource ReadLevelSource(const Source& source) {
  LevelSource level;
  Section section = Section::Settings;
  std::string_view rest = source.Text();
  for (int number = 1; !rest.empty(); ++number) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view text = WithoutComment(rest.substr(0, end));
    // The last line may lack its newline, so the cut is capped at what is left.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const Location where = source.At(number);
    if (IsBlank(text)) {
      continue;
    }
    if (!IsIndented(text)) {
      const std::string_view word = Trimmed(text);
      // An unindented line that is neither heading is a setting and ends the section, so settings
      // may follow a grid too. Each "grid" heading opens a further grid.
      section = word == "legend" ? Section::Legend : word == "grid" ? Section::Grid : Section::Settings;
      if (section == Section::Grid) {
        level.grids.emplace_back();
      } else if (section == Section::Settings) {
        level.settings.emplace_back(text, where);
      }
    } else if (section == Section::Legend) {
      level.legend.push_back(ReadLegendLine(text, where));
    } else if (section == Section::Grid) {
      level.grids.back().emplace_back(std::string(text), where);
    } else {
      throw SourceError(where, "an indented line belongs below \"legend\" or \"grid\"");
    }
  }
  for (auto& rows : level.grids) {
    RemoveMargin(rows);
  }
  return level;
}

Position ParseCell(std::string_view text, const Location& where) {
  const std::vector<std::string> parts = SplitList(text, ",");
  const Position cell = parts.size() == 2 ? Position(ParseInteger(parts[0], where), ParseInteger(parts[1], where))
                                          : throw SourceError(where, fmt::format("\"{}\" is no cell x,y", text));
  return cell.IsAvailable() ? cell : throw SourceError(where, cell.ToString() + " is off the board");
}

GameElements ParseKind(std::string_view word, const Location& where) {
  const std::optional<GameElements> kind = ParseEnum<GameElements>(word, true);
  // `Max` can be found by name like the kinds, so it has to be refused apart.
  return kind && *kind != GameElements::Max ? *kind : throw SourceError(where, fmt::format("\"{}\" is no kind", word));
}

TBlockColor ParseBlockColor(std::string_view word, const Location& where) {
  const std::optional<TBlockColor> color = ParseEnum<TBlockColor>(word, true);
  return color && *color != TBlockColor::MaxCount ? *color
                                                  : throw SourceError(where, fmt::format("\"{}\" is no colour", word));
}

Json ParseValue(std::string_view text, const Location& where) {
  if (text == "true" || text == "false") {
    return text == "true";
  }
  if (const std::optional<int64_t> number = WholeNumber(text)) {
    return *number;
  }
  if (text.find(',') != std::string_view::npos) {
    const std::vector<std::string> parts = SplitList(text, ",");
    // Two whole numbers are a cell: `3,4` gives {"x": 3, "y": 4}, while `3,4,5` gives an array.
    // The parts hold no comma, so the recursion below goes one level deep.
    if (parts.size() == 2 && WholeNumber(parts[0]) && WholeNumber(parts[1])) {
      return {{"x", *WholeNumber(parts[0])}, {"y", *WholeNumber(parts[1])}};
    }
    JsonArray values;
    for (const std::string& part : parts) {
      values.push_back(ParseValue(part, where));
    }
    return values;
  }
  if (const std::optional<int> named = NamedNumber(text)) {
    return *named;
  }
  throw SourceError(where, fmt::format("\"{}\" is no number, flag, cell or name of a kind, colour or direction", text));
}

}  // namespace lh::bake::levels

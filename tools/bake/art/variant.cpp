/*
 * Expands a drawing's list of variables into variants, and fills in text and decides conditions
 * for one of them. A value carries a text and the name of a hue: the text goes into ids and
 * comparisons, and the hue leads to the palette when a placeholder asks for a shade. Hue names are
 * compared in lower case, shade names and variables as they are written. Malformed input and
 * unknown names end in a SourceError at the place handed in.
 */
#include "bake/art/variant.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "bake/line.h"
#include "platform/core/text.h"

namespace lh::bake {
namespace {

/// The parts before and after the first `mark`; the second is `fallback` when there is no such mark.
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char mark, std::string_view fallback = {}) {
  const size_t at = text.find(mark);
  return {text.substr(0, at), at == std::string_view::npos ? fallback : text.substr(at + 1)};
}

}  // namespace

void Palette::Add(std::string_view name, Hue hue, const Location& where) {
  if (!m_hues.emplace(ToLower(name), std::move(hue)).second) {
    throw SourceError(where, fmt::format("the hue \"{}\" is defined twice", name));
  }
}

bool Palette::Has(std::string_view name) const {
  return m_hues.contains(ToLower(name));
}

const std::string& Palette::Shade(std::string_view hue, std::string_view shade, const Location& where) const {
  if (!Has(hue)) {
    throw SourceError(where, fmt::format("unknown hue \"{}\"", hue));
  }
  const Hue& shades = m_hues.at(ToLower(hue));
  const auto found = shades.find(shade);
  if (found == shades.end()) {
    throw SourceError(where, fmt::format("the hue \"{}\" has no shade \"{}\"", hue, shade));
  }
  return found->second;
}

std::string Palette::ColorOf(std::string_view name, const Location& where) const {
  const auto [hue, shade] = Cut(name, '.', "fill");
  return name.starts_with('#') ? std::string(name) : Shade(hue, shade, where);
}

std::vector<Variant> Variant::AllOf(std::string_view each, const Location& where) {
  // Starts with one empty variant, which is the answer to an empty list and what the first clause
  // multiplies. "colour: Red Blue; hp: 1 2 3" grows from 1 to 2 to 6 variants, with Red 1, Red 2
  // and Red 3 before Blue 1.
  std::vector<Variant> variants(1);
  for (const std::string& clause : SplitList(each, ";")) {
    const auto [head, tail] = Cut(clause, ':');
    const std::vector<std::string> names = SplitList(head);
    const std::vector<std::string> values = SplitList(tail);
    if (names.size() != 1 || values.empty()) {
      throw SourceError(where, fmt::format("\"{}\" is not a list of variants like \"hp: 1 2 3\"", clause));
    }
    for (const Variant& stem : std::exchange(variants, {})) {
      for (const std::string& value : values) {
        // "1=wood" has the text "1" and the hue "wood"; "Red" falls back to itself for both.
        const auto [text, hue] = Cut(value, '=', value);
        variants.emplace_back(stem).m_values[names[0]] = {std::string(text), std::string(hue)};
      }
    }
  }
  return variants;
}

std::string Variant::Fill(std::string_view text, const Palette& palette, const Location& where) const {
  std::string filled;
  // What a placeholder gives is appended and not searched again, so braces within a value stay as
  // they are.
  for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      throw SourceError(where, "a \"{\" is never closed");
    }
    filled.append(text.substr(0, open)).append(Resolve(text.substr(open + 1, close - open - 1), palette, where));
    text.remove_prefix(close + 1);
  }
  return filled.append(text);
}

bool Variant::Meets(std::string_view condition, const Location& where) const {
  const std::vector<std::string> words = SplitList(condition);
  const std::string test = words.size() >= 3 ? words[1] : "";
  if (test == "=" || test == "!=") {
    // "colour != Red Blue" holds when the value is neither of the two. Texts are compared by
    // spelling, so "2" and "2.0" differ.
    const bool isListed = std::find(words.begin() + 2, words.end(), ValueOf(words[0], where).text) != words.end();
    return isListed == (test == "=");
  }
  if (words.size() == 3 && (test == "<" || test == "<=" || test == ">" || test == ">=")) {
    const float value = ParseNumber(ValueOf(words[0], where).text, where);
    const float limit = ParseNumber(words[2], where);
    // Equality is decided first: hp 2 meets ">= 2" but not "> 2". For hp 3 and ">= 2", 3 < 2 is
    // false and so is starts_with('<'), and as the two agree the condition holds.
    return value == limit ? test.ends_with('=') : (value < limit) == test.starts_with('<');
  }
  throw SourceError(where, fmt::format("\"{}\" is not a condition like \"hp >= 2\"", condition));
}

const Variant::Value& Variant::ValueOf(std::string_view variable, const Location& where) const {
  const auto found = m_values.find(variable);
  if (found == m_values.end()) {
    throw SourceError(where, fmt::format("unknown variable \"{}\"", variable));
  }
  return found->second;
}

std::string Variant::Resolve(std::string_view placeholder, const Palette& palette, const Location& where) const {
  const auto [variable, shade] = Cut(placeholder, '.');
  const Value& value = ValueOf(variable, where);
  if (shade.empty()) {
    return value.text;
  }
  // A value such as "1" that names no hue does no harm until a shade is asked for, when Shade
  // throws.
  return shade == "hue" ? value.hue : palette.Shade(value.hue, shade, where);
}

}  // namespace lh::bake

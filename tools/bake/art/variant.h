#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bake/source.h"

namespace lh::bake {

/// The shades of one colour of the palette, by what they are for: "fill", "dark", "light".
using Hue = std::map<std::string, std::string, std::less<>>;

/// The hues that a source may name, in any case.
class Palette {
 public:
  void Add(std::string_view name, Hue hue, const Location& where);
  bool Has(std::string_view name) const;
  const std::string& Shade(std::string_view hue, std::string_view shade, const Location& where) const;
  /// "blue.dark" is that shade and "blue" the fill; a colour like "#35a7ff" stays as it is.
  std::string ColorOf(std::string_view name, const Location& where) const;

 private:
  std::map<std::string, Hue> m_hues;
};

/// One of the sprites that a drawing stands for: a value for each of the drawing's variables.
class Variant {
 public:
  /// Every combination that a list such as "colour: Red Blue; hp: 1 2 3" gives, and one empty variant for an empty
  /// list. A value that is not named like a hue may be given one: "1=wood".
  static std::vector<Variant> AllOf(std::string_view each, const Location& where);

  /// Replaces "{colour}" by the variable's value, "{colour.hue}" by its hue's name and "{colour.dark}" by that shade.
  std::string Fill(std::string_view text, const Palette& palette, const Location& where) const;
  /// Decides "hp >= 2", "colour = Red Blue" (one of them) or "colour != Red".
  bool Meets(std::string_view condition, const Location& where) const;

 private:
  struct Value {
    std::string text;
    std::string hue;
  };

  const Value& ValueOf(std::string_view variable, const Location& where) const;
  std::string Resolve(std::string_view placeholder, const Palette& palette, const Location& where) const;

  std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace lh::bake

#pragma once

#include <string>
#include <string_view>

#include "stage/rules/rule_table.h"

namespace lh::rules {

/// The element whose picture, sound, effect or animation is asked for.
struct Subject {
  GameElements element;
  TBlockColor color = TBlockColor::None;
  int32_t hp = 1;
};

/// A name of content with blanks in braces:
///
///     {base}    the kind's base name       {color}  the colour's number
///     {hp}      the hit points             {word}   the colour as the player sees it; {Word} with a capital
///     {hp+1}    one more                   {code}   the colour's number, or its code in the second art set
///     {_b}      "_b" in the second art set, else nothing
using NamePattern = std::string_view;

std::string FillIn(NamePattern pattern, const Subject& subject);

/// The name by the first rule that fits.
template <size_t N>
std::string NameBy(const Rule<NamePattern> (&rules)[N], const Subject& subject, NamePattern otherwise) {
  return FillIn(Decide(rules, subject.element, subject.color, subject.hp, otherwise), subject);
}

}  // namespace lh::rules

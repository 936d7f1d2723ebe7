/*
 * Turns a name pattern into a finished name by replacing its blanks with facts about the subject.
 * FillIn walks the pattern from left to right and looks each blank up in a table of small
 * functions, which ask GameUitil for words and GlobalVars for the player's art set. Nothing is
 * cached, so a change of art set shows in the next name.
 */
#include "stage/rules/name_pattern.h"

#include <stdexcept>

#include "platform/core/text.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"

namespace lh::rules {
namespace {

std::string ColorNumber(const Subject& subject) {
  return std::to_string(static_cast<int32_t>(subject.color));
}

std::string ColorCode(const Subject& subject) {
  return GlobalVars::IsBlockBUser() ? GameUitil::GetBlockBUserColorStr(subject.color) : ColorNumber(subject);
}

std::string CapitalColorWord(const Subject& subject) {
  const std::string word = GameUitil::GetTBlockColorStr(subject.color);
  // The check for an empty word is needed because `substr(1)` throws on an empty string.
  return word.empty() ? word : ToUpper(word.substr(0, 1)) + word.substr(1);
}

using Filler = std::string (*)(const Subject&);

constexpr Entry<std::string_view, Filler> kBlanks[] = {
    {"base", [](const Subject& subject) { return GameUitil::GetElementStr(subject.element); }},
    {"hp", [](const Subject& subject) { return std::to_string(subject.hp); }},
    {"hp+1", [](const Subject& subject) { return std::to_string(subject.hp + 1); }},
    {"color", ColorNumber},
    {"code", ColorCode},
    {"word", [](const Subject& subject) { return GameUitil::GetTBlockColorStr(subject.color); }},
    {"Word", CapitalColorWord},
    {"_b", [](const Subject&) { return std::string(GlobalVars::IsBlockBUser() ? "_b" : ""); }},
};

}  // namespace

std::string FillIn(NamePattern pattern, const Subject& subject) {
  std::string name;
  // Each round cuts off what it has handled, so inserted text is never searched for blanks itself.
  // "sound_cake{hp}" with 0 HP adds "sound_cake", then "0", and leaves nothing.
  for (size_t open = pattern.find('{'); open != NamePattern::npos; open = pattern.find('{')) {
    const size_t close = pattern.find('}', open);
    const Filler fill = Lookup(kBlanks, pattern.substr(open + 1, close - open - 1));
    // Lookup answers an unlisted key with a null function pointer, which must not be called.
    if (!fill) {
      throw std::logic_error("Unknown blank in the name " + std::string(pattern));
    }
    name += pattern.substr(0, open);
    name += fill(subject);
    pattern.remove_prefix(close + 1);
  }
  name += pattern;
  return name;
}

}  // namespace lh::rules

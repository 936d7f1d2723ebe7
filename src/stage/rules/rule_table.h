#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "stage/block_color.h"
#include "stage/game_elements.h"

/// What the tables behind `GameUitil` are made of. Most are lists of rules, of which the first that fits answers.
namespace lh::rules {

/// The hit points and colours for which a rule holds.
struct When {
  int32_t minHp = std::numeric_limits<int32_t>::min();
  int32_t maxHp = std::numeric_limits<int32_t>::max();
  bool onlyColorless = false;

  constexpr bool Holds(int32_t hp, TBlockColor color) const {
    return hp >= minHp && hp <= maxHp && (!onlyColorless || color == TBlockColor::None);
  }
};

constexpr When kAlways;
constexpr When kColorless = {.onlyColorless = true};

constexpr When HpIs(int32_t hp) {
  return {.minHp = hp, .maxHp = hp};
}

constexpr When HpBelow(int32_t hp) {
  return {.maxHp = hp - 1};
}

template <class Answer>
struct Rule {
  GameElements element;
  When when;
  Answer answer;
};

/// The answer of the first rule that fits.
template <class Answer, size_t N>
constexpr Answer Decide(const Rule<Answer> (&rules)[N], GameElements element, TBlockColor color, int32_t hp,
                        std::type_identity_t<Answer> otherwise) {
  for (const Rule<Answer>& rule : rules) {
    if (rule.element == element && rule.when.Holds(hp, color)) {
      return rule.answer;
    }
  }
  return otherwise;
}

/// A row of a table without conditions.
template <class Key, class Answer>
struct Entry {
  Key key;
  Answer answer;
};

template <class Key, class Answer, size_t N>
constexpr Answer Lookup(const Entry<Key, Answer> (&entries)[N], Key key, std::type_identity_t<Answer> otherwise = {}) {
  const auto found = std::ranges::find(entries, key, &Entry<Key, Answer>::key);
  return found == std::end(entries) ? otherwise : found->answer;
}

template <class Value, class Set = std::initializer_list<Value>>
constexpr bool IsIn(Value value, const Set& set) {
  return std::ranges::find(set, value) != std::end(set);
}

/// The kinds that a list of rules names, in the list's order: to be looked for in a cell at once.
template <class Rule, size_t N>
constexpr std::array<GameElements, N> KindsOf(const Rule (&rules)[N], GameElements Rule::*kind) {
  std::array<GameElements, N> kinds{};
  std::ranges::transform(rules, kinds.begin(), kind);
  return kinds;
}

/// A set of kinds as a table by kind: for the sets asked for every cell a search looks at, which a scan of a long
/// list would make dear.
class KindSet {
 public:
  template <class Kinds>
  explicit constexpr KindSet(const Kinds& kinds) {
    for (const GameElements kind : kinds) {
      m_holds.at(static_cast<size_t>(kind)) = true;
    }
  }

  constexpr bool Holds(GameElements kind) const { return m_holds.at(static_cast<size_t>(kind)); }

 private:
  std::array<bool, static_cast<size_t>(GameElements::Max)> m_holds{};
};

}  // namespace lh::rules

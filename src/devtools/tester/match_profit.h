#pragma once

#include <array>
#include <cstdint>

namespace lh {

/// What a simulated move of the automatic tester earns, event by event. The index is also the order of the counts.
enum class AutoPlayScoreType : int32_t {
  HitABlock,
  HitAPowerDown,
  HitATarget,
  HitAHorizontalBomb,
  HitAVerticalBomb,
  HitAFlyBomb,
  HitABomb,
  HitARainbow,
  CollectATarget,
  GenARainbow,
  GenAFlyBomb,
  GenAHorizontalBomb,
  GenAVerticalBomb,
  GenABomb,
  DropDownFruit,
  Max,
};

/// How the tester weighs the events. Only `TargetCollect` earns anything; `ConnectivityRate` values every move at 0.
enum class ScoreTemplete : int32_t { TargetCollect, ConnectivityRate };

/// The value of a simulated move: the total weight, and how many events of each type it took.
///
/// A plain value: a copy counts on its own, so a record kept as the best so far never changes behind its holder's back.
struct MatchProfit {
  static constexpr int kTypes = static_cast<int>(AutoPlayScoreType::Max);

  /// Nothing earned.
  static MatchProfit CreateOne() { return {}; }
  /// One event of the type, as the template weighs it; nothing for a type outside the table.
  static MatchProfit Of(ScoreTemplete templete, AutoPlayScoreType type);

  /// Adds the other's score and counts to this one.
  void AddProfit(const MatchProfit& other);
  /// The count of the type; 0 outside the table.
  int Count(AutoPlayScoreType type) const;
  bool operator==(const MatchProfit&) const = default;

  int32_t score = 0;
  std::array<int32_t, kTypes> scoreTypeCount{};
};

/// One event's weight: what it adds to the score and to its type's count.
struct PlayWeight {
  int32_t score = 0;
  int32_t count = 0;
};

/// The weight of one event of the type under the template.
PlayWeight PlayWeightOf(ScoreTemplete templete, AutoPlayScoreType type);

}  // namespace lh

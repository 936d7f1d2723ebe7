#pragma once

#include <optional>
#include <vector>

#include "platform/core/enum_names.h"
#include "stage/board_enums.h"
#include "stage/position.h"

namespace lh {

/// What the swap test says of a swap of two neighbouring cells, before anything moves: whether it is accepted, how it
/// plays out and, for a hint, which cells to show. A value: copied, never shared.
struct ExchangeReslut {
  LH_NESTED_ENUM(ExchangeAction,
                 /// The swap is made; a plain swap matches at p1, special pieces combine or fire.
                 P1_To_P2,
                 /// The swap is made and matches at p2.
                 P2_To_P1,
                 /// No swap: the rainbow at p1 wants a double tap.
                 P1_Click,
                 /// No swap: the rainbow at p2 wants a double tap.
                 P2_Click);

  /// Every field at its zero value: refused.
  static const ExchangeReslut UnAvailableResult;

  /// The direction in which the hint's moving piece travels: `None` when refused, `EDir_InSitu` for a tap.
  TDirection GetDir() const;
  /// The board makes the swap as a move: accepted, and not a rainbow that wants a tap instead.
  bool TakenAsSwap() const {
    return result && (action == ExchangeAction::P1_To_P2 || action == ExchangeAction::P2_To_P1);
  }

  Position p1;
  Position p2;
  /// What a hit at p1 would strike first; `None` when that lies in a layer of the cell.
  GameElements p1Element = GameElements::None;
  GameElements p2Element = GameElements::None;
  ExchangeAction action = ExchangeAction::P1_To_P2;
  bool result = false;
  /// The cells a hint shows; only made when the test ran for a hint.
  std::optional<std::vector<Position>> helplist;
  /// For a plain swap, the special piece its match makes (`Block`: none); `None` when special pieces are swapped.
  GameElements gen = GameElements::None;
};

inline const ExchangeReslut ExchangeReslut::UnAvailableResult{};

}  // namespace lh

#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/json_record.h"
#include "stage/board_size.h"

namespace lh {

/// A cell of the board: column `x` from the left and row `y` from the top, so pieces fall towards y + 1. A cell is also
/// named by one number, its grid id, x + 13y.
struct Position {
  /// The row stride of a grid id.
  static constexpr int GRID_COUNT = kBoardColumns;

  /// Stands for no cell.
  static const Position UnAvailablePos;

  constexpr Position() = default;
  constexpr Position(int xPos, int yPos) : x(xPos), y(yPos) {}

  static constexpr Position CreatePosition(int val) { return {val % GRID_COUNT, val / GRID_COUNT}; }
  static constexpr int ToInt(int xPos, int yPos) { return xPos + yPos * GRID_COUNT; }

  /// The squared distance: no root is taken.
  static constexpr int GetSqrtDistance(Position p1, Position p2) {
    return (p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y);
  }
  static float GetDistance(Position p1, Position p2) { return std::sqrt(static_cast<float>(GetSqrtDistance(p1, p2))); }

  constexpr int ToInt() const { return ToInt(x, y); }
  constexpr void FromInt(int val) { *this = CreatePosition(val); }
  constexpr void Set(int xPos, int yPos) { *this = {xPos, yPos}; }

  /// Gives (-1, -1), which is off the board but is not `UnAvailablePos`.
  constexpr void MakeItUnAvailable() { Set(-1, -1); }

  constexpr bool operator==(const Position&) const = default;
  constexpr bool Equals(Position p) const { return *this == p; }

  /// Whether it is on the full board.
  constexpr bool IsAvailable() const { return x >= 0 && x < kBoardColumns && y >= 0 && y < kBoardRows; }

  /// Whether it is in the rectangle that the running level uses.
  bool IsRealAvailable() const;

  /// As "(3,7)".
  std::string ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

  int x = 0;
  int y = 0;

  LH_JSON_FIELDS(x, y);
};

inline constexpr Position Position::UnAvailablePos{-99999, -99999};

}  // namespace lh

template <>
struct std::hash<lh::Position> {
  size_t operator()(lh::Position p) const noexcept { return std::hash<int>()(p.x * 65599 + p.y); }
};

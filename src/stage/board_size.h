#pragma once

namespace lh {

/// The full board. A stage may use any part of it.
inline constexpr int kBoardColumns = 13;
inline constexpr int kBoardRows = 9;
inline constexpr int kBoardCells = kBoardColumns * kBoardRows;

}  // namespace lh

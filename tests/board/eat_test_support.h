#pragma once

// What the tests of hits share: a legend with the obstacles they use, and views of the eat queue.

#include <string>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "board/grid_eating.h"

namespace lh::eat_test {

/// The default legend, with more tiles and cell layers.
///
///   tiles:   I incense, H hat, N nut, u fruit, C candy box, W wall, O gloves
///   layers:  D duck, T hard tiles, G glass box, c cream, U under-cream, h hard ice, ~ carpet, n candle, o robot,
///            Q surprise chest, S surprise box
inline BoardLegend Legend() {
  using E = GameElements;
  BoardLegend legend = BoardLegend::Default();
  legend.tiles['I'] = {E::Incense};
  legend.tiles['H'] = {E::Hat};
  legend.tiles['N'] = {E::Nut};
  legend.tiles['u'] = {E::Fruit};
  legend.tiles['C'] = {E::CandyBox};
  legend.tiles['W'] = {E::Wall};
  legend.tiles['O'] = {E::Gloves};
  legend.layers['D'] = E::Duck;
  legend.layers['T'] = E::HardTiles;
  legend.layers['G'] = E::GlassBox;
  legend.layers['c'] = E::Cream;
  legend.layers['U'] = E::UnderCream;
  legend.layers['h'] = E::HardIce;
  legend.layers['~'] = E::Carpet;
  legend.layers['n'] = E::Candle;
  legend.layers['o'] = E::Robot;
  legend.layers['Q'] = E::SupriseChest;
  legend.layers['S'] = E::SpBox;
  return legend;
}

inline const GameArea::GridEatingItem* TopOfLayers(const GameArea& board, Position cell) {
  return board.GetGridEating(cell.x, cell.y).gridEatings.Peek();
}

inline const GameArea::GridEatingItem* TopOfTile(const GameArea& board, Position cell) {
  return board.GetGridEating(cell.x, cell.y).blockEatings.Peek();
}

/// The used rectangle with `x` where a hit waits on either stack of the cell and `.` elsewhere, a row a line.
inline std::string HitMap(const GameArea& board) {
  std::string map;
  for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
    for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
      const bool hit = TopOfLayers(board, {x, y}) || TopOfTile(board, {x, y});
      map += hit ? 'x' : '.';
      map += x < GameLogic::BlockXEnd ? " " : "";
    }
    map += '\n';
  }
  return map;
}

/// A text board with the legend above, and the board's timings in place.
class EatBoardTest : public BoardTest {
 protected:
  EatBoardTest() { Timing(); }

  GameArea& Start(std::string_view text) { return BoardTest::Start(text, Legend()); }

  /// One visit of the cell by the frame, at that board time: the due phase of each of its stacks.
  void Visit(Position cell, float now) {
    board->CurTime = now;
    if (!board->GetGridEating(cell.x, cell.y).blockEatings.empty()) {
      board->ProcessBlockEatChanges(cell.x, cell.y);
    }
    if (!board->GetGridEating(cell.x, cell.y).gridEatings.empty()) {
      board->ProcessPowerDownEatChanges(cell.x, cell.y);
    }
  }

  int FreeItems() const { return static_cast<int>(m_pools.eatingItems.Free().size()); }
};

}  // namespace lh::eat_test

#pragma once

// The tester set up from a small text board, to hold what its scores earn.
//
// The tester itself is the board of the test: `Start` lays the text out on it as a level lays out its board (the text
// is as in board/board_fixture.h, with the legend below), so the scores run on it directly, with no live board to
// copy. `Dump` shows what the hits left. Obstacles with records of their own are added after `Start`, through their
// lists (`tester->Machines.AddBlock(...)`), which writes them into their cells.
//
//   tiles:   the default ones, and I incense, H hat, N nut, u fruit, C candy box, W wall, O gloves
//   layers:  the default ones, and D duck, T hard tiles, G glass box, c cream, U under-cream, h hard ice, ~ carpet,
//            n candle, o robot, Q surprise chest, S surprise box, l link, f floor, w supply, e flower
//
// For example:
//
//   Start("r r r");
//   Want(GameElements::Block, 2, TBlockColor::Red);
//   EXPECT_EQ(tester->GetMatch3Score({0, 0}), Earned({{T::CollectATarget, 2}, {T::HitABlock, 3}}));
//   EXPECT_EQ(Dump(), Board(". . ."));

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string_view>
#include <utility>

#include "board/board_fixture.h"
#include "board/grid_eating.h"
#include "devtools/tester/auto_play_area.h"

namespace lh {

/// For readable failures: the score, then the counts that are not 0.
void PrintTo(const MatchProfit& profit, std::ostream* out);

class ScoreTest : public BoardTest {
 protected:
  using T = AutoPlayScoreType;

  ScoreTest();

  static BoardLegend Legend();

  /// Lays the text out on the tester.
  AutoPlayArea& Start(std::string_view text);
  /// Adds a stage target of that many, of the colour for pieces.
  void Want(GameElements element, int count, TBlockColor color = TBlockColor::None);

  /// What a hit of that type on the cell earns, as the tester's hits are made.
  MatchProfit Hit(Position cell, HitType hitType = HitType::None, TBlockColor hitColor = TBlockColor::None);
  /// The same hit, clearing the cell.
  MatchProfit ClearingHit(Position cell);

  /// So many events of each type, as the tester weighs them.
  static MatchProfit Earned(std::initializer_list<std::pair<AutoPlayScoreType, int>> events);

  /// A board beside the tester, as the live board of a running level, whose pending hits and stream the tester reads.
  GameArea& Live();

  std::shared_ptr<AutoPlayArea> tester = std::make_shared<AutoPlayArea>();

 private:
  GameArea::Pools m_livePools;
  std::unique_ptr<GameArea> m_live;
};

}  // namespace lh

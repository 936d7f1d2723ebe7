#pragma once

// Boards for the tests of the obstacle kinds: a level controller plays them, so that the kinds find their board, and
// hits are started as the board's own moves start them.

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "shell/time/timer.h"
#include "stage/game_uitil.h"

namespace lh {

/// Six rows of plain pieces in four colours, with no three in a row.
inline constexpr const char* kSixRowBoard = R"(r g b y r g
                                               g b y r g b
                                               b y r g b y
                                               y r g b y r
                                               r g b y r g
                                               g b y r g b)";

/// Puts a layer into the stage's cell, as a level file holds a kind kept by its cell.
inline void PlaceLayer(StageData& stage, Position cell, GridData layer) {
  stage.Datas.target(cell.x, cell.y).Grids.at(GameUitil::GetElementLayer(layer.element)) = layer;
}

/// A square obstacle takes the top left cells; the pieces beside it make no line.
inline constexpr const char* kSquareBoard = R"(. . r g
                                               . . g r
                                               b y b y)";

class KindsTest : public BoardTest {
 public:
  struct Hit {
    Position cell;
    HitType type = HitType::Bomb;
    TBlockColor color = TBlockColor::None;
  };

 protected:
  /// Plays the stage with a controller that is there before the board is set up, as in a level.
  GameArea& Play(const StageData& stage) {
    AddController();
    return Start(stage);
  }

  /// Starts the hit now; it ends when its eat time has passed.
  void Start(const Hit& hit) { board->EatBlock(hit.cell)->HitBy(hit.type)->HitByColor(hit.color)->Start(); }
  using BoardTest::Start;

  /// Frames and the game's delayed calls, for that long.
  void Run(float seconds) {
    const float until = Timer::s_currentGameTime + seconds;
    while (Timer::s_currentGameTime < until) {
      Frame();
      Timer::s_currentTime += kFrame;  // the clock of delayed calls
      Timer::Update();
    }
  }

  /// Starts the hit and runs until it has ended and the board has come to rest.
  void Land(const Hit& hit) {
    Start(hit);
    Run(1.5f);
  }

  const GridData& LayerOf(Position cell, GameElements kind) const { return board->LayerOf(cell.x, cell.y, kind); }
};

}  // namespace lh

#pragma once

// Small text boards for tests of the board engine.
//
// A board is a few rows of cells, the top row first, with the cells of a row apart by spaces. It stands at the top
// left of the 13 by 9 grid; the rest of the grid is holes. Each cell is one token: its first character says what
// the cell holds, any characters after it add to the cell. With the default legend:
//
//   r g b y p k    a plain piece: red, green, blue, yellow, purple, pink; s a piece of the super colour
//   - |            line pieces: `-` is LineHorizontal, `|` LineVertical
//   B R F X        Bomb, Rainbow, FlyBomb, XBomb
//   .              an empty cell: it exists, and holds no tile
//   #              a hole: no cell
//   then any of:
//   *              plain pieces are born here (a birth cell)
//   _  @  $  %     ice under the tile, a cage over it, stone, foam; a digit after the mark gives the hit points
//                  (1 without one)
//
// For example, "r* g b@2" is a red piece on a birth cell, a green piece, and a blue piece in a cage of 2 hit points.
// A legend of your own adds symbols: `legend.tiles['H'] = {GameElements::Hat}` or
// `legend.layers['~'] = GameElements::Carpet`; anything else, change the stage between `ParseStage` and `Start`.
//
// Use:
//
//   class GravityTest : public BoardTest {};
//   TEST_F(GravityTest, ...) {
//     Start(R"(r #
//              . #
//              . g*)");
//     board->DropDown(0);
//     ASSERT_TRUE(Settle());
//     EXPECT_EQ(Dump(), Board(R"(. #
//                                . #
//                                r g*)"));
//   }
//
// `Start` sets the board up as the level controller does (`RefreshStageData`, the used rectangle, `ClearArea`, the
// steps), except that the tiles come from the text and not from the random fill; their colours are not fixed. The
// board has pools of its own, and no level controller unless `AddController` gives it one. The clock starts at 1 s:
// the board ignores times of 0. A board at rest runs no gravity, as in the game: a hit, a swap or `DropDown` starts
// it, and an end of step follows only a frame in which gravity moved something. Sounds are heard (`TakeSounds`), and
// the timings are the defaults of `MatchConfig` unless `Timing` changes them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_area.h"
#include "level/game_logic.h"
#include "shell/player_data_test.h"
#include "stage/config/match_config.h"

namespace lh {

/// What the characters of a text board stand for.
struct BoardLegend {
  struct Tile {
    GameElements element = GameElements::None;
    TBlockColor color = TBlockColor::None;
  };

  /// The first character of a cell: the tile that it puts in the cell. '.' and '#' are taken.
  std::map<char, Tile> tiles;
  /// A later character: the kind that it puts in its layer of the cell.
  std::map<char, GameElements> layers;

  static BoardLegend Default();
};

/// A test with a board made from text; see the top of this file.
class BoardTest : public PlayerDataTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kStartTime = 1;

  BoardTest();
  ~BoardTest() override;

  /// The stage that the text describes: its cells with their layers and births, and a flag `Generate` on every
  /// cell with a tile. Stage 1, seed 1, 20 steps, 6 colours, no targets.
  static std::shared_ptr<StageData> ParseStage(std::string_view text,
                                               const BoardLegend& legend = BoardLegend::Default());

  /// Sets the board up from the text, or from a stage (whose tiles are in their layers, as `ParseStage` puts them).
  GameArea& Start(std::string_view text, const BoardLegend& legend = BoardLegend::Default());
  GameArea& Start(const StageData& stage);

  /// Puts a new tile of the legend's character in the cell, in place of the one there.
  GameBlock& Put(Position cell, char tile);

  /// A level controller that owns the board, in the flow `EGameState_Playing`.
  GameLogic& AddController();

  /// Moves the game clock and the board's `CurTime` on.
  void Advance(float seconds);
  /// One frame: the clock moves on by `kFrame` and the board updates.
  void Frame();
  /// Frames until the board rests; false if it is still busy after that much time.
  bool Settle(float seconds = 30);
  /// Nothing falls, eats or runs, and no end of step is due.
  bool IsResting() const;

  /// The board's timings, made the application's on first use; change them before the frames that read them.
  MatchConfig& Timing();
  /// The sounds played since the last call.
  std::vector<std::string> TakeSounds();

  /// The used rectangle in the legend of the last `Start`: tiles, births and the legend's layers.
  std::string Dump() const;
  /// The text with its spaces and lines put as `Dump` writes them, to compare with it.
  static std::string Board(std::string_view text);

  /// The board's own tiles and eat items.
  GameArea::Pools m_pools;
  std::shared_ptr<GameArea> board = std::make_shared<GameArea>();

 private:
  void UseStageRectangle();
  void FillFromLayers();
  std::string DumpCell(int x, int y) const;

  class SoundRecorder;

  std::shared_ptr<SoundRecorder> m_sounds;
  BoardLegend m_legend = BoardLegend::Default();
  std::unique_ptr<GameLogic> m_controller;
};

}  // namespace lh

/*
 * Runs a board together with the views of its tiles and checks that a match of four shows its new
 * special piece correctly, from the swelling animation to the final face. The fixture boots the
 * app, loads the bundles and joins a GameLogic, a board and its pools; Lay then fills a stage, and
 * Run drives clock, board and tiles frame by frame. Keep can save pictures of the screen along the
 * way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/game_area.h"
#include "board/piece_views.h"
#include "framework/framework_test.h"
#include "level/game_logic.h"
#include "platform/render/camera.h"
#include "resources/agile_manager/agile_manager.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/time/timer.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "support/picture.h"

namespace lh {
namespace {

using E = GameElements;

/// A board of a level whose tiles have their views: the baked templates and animations, and the controller's tile
/// container.
class PieceViewsTest : public FrameworkTest {
 protected:
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kStartTime = 1;

  PieceViewsTest() {
    Boot();
    // Boot may already have provided these two, so they are created only when absent.
    if (!LumenhalleApp::SettingData) {
      LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    }
    if (!LumenhalleApp::MatchConfig) {
      LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>();
    }
    LoadBundle("ui/ui_element");
    LoadBundle("effect/effects");
    m_logic.m_capsPool = Node::Create("Caps");
    m_logic.gameArea = board;
    m_logic.m_gameFlow = TGameFlow::EGameState_Playing;
    board->m_pools = &m_pools;
    // The board ignores times of 0.
    Timer::s_currentGameTime = kStartTime;
  }

  // The tiles are freed here, while the pools still exist: m_pools is declared last and is
  // therefore destroyed before the board that points to it. The clock and the board's bounds are
  // static and are put back for the tests that follow.
  ~PieceViewsTest() override {
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        board->MakeBlockFree(x, y);
      }
    }
    m_logic.UnloadGame();
    Timer::s_currentGameTime = 0;
    GameLogic::BlockXEnd = GameLogic::BlockCountX - 1;
    GameLogic::BlockYEnd = GameLogic::BlockCountY - 1;
  }

  /// A stage of `columns` by `rows` cells, each with a plain piece of the colour that `colourOf` gives.
  void Lay(int columns, int rows, TBlockColor (*colourOf)(int x, int y)) {
    StageData stage(1);
    stage.ColorCount = 6;
    stage.TotalStep = 20;
    // The settings span the full board whatever the size of the stage, while cell data is created
    // just for the columns and rows asked for.
    stage.GridSettings.target.resize(kBoardCells);
    stage.Births.target.resize(kBoardCells);
    for (int x = 0; x < columns; ++x) {
      for (int y = 0; y < rows; ++y) {
        stage.Datas.target(x, y) = DataItem::CreateOne();
      }
    }
    board->RefreshStageData(stage, -1);
    GameLogic::BlockXEnd = columns - 1;
    GameLogic::BlockYEnd = rows - 1;
    board->ClearArea();
    board->LeftSteps(board->TotalStep);
    // A second pass, because the pieces can be laid only after the board has taken over the stage
    // and been cleared.
    for (int x = 0; x < columns; ++x) {
      for (int y = 0; y < rows; ++y) {
        Place({x, y}, E::Block, colourOf(x, y));
      }
    }
  }

  GameBlock& Place(Position cell, E element, TBlockColor color) {
    // Whatever stood in the cell is freed first, as the assignment below would otherwise lose it.
    // Element and colour are set before the sprite is refreshed, and the tile enters the grid
    // last, when it is complete.
    board->MakeBlockFree(cell.x, cell.y);
    GameBlock* tile = board->GetFreeCapBlock();
    tile->area = board.get();
    tile->SetElement(element, true);
    tile->color = color;
    tile->hp = GameUitil::GetElementDefaultHp(element);
    tile->SetMoveAble(true);
    tile->SetColorAble(true);
    tile->RefreshBlockSprite();
    tile->RefreshPosition(cell.x, cell.y);
    board->m_blocks[cell.x][cell.y] = tile;
    return *tile;
  }

  /// Runs the level as its controller does: each frame the board's clock, the board, then every tile at its cell.
  void Run(float seconds) {
    // The fraction of a frame is dropped: 0.1 seconds give 6 frames and 1 second gives 60. Tiles
    // are looked up after the board's update, so one that has just changed cells is placed at its
    // new cell.
    for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
      RunFrames(1);
      Timer::s_currentGameTime += 1.0f / kFramesPerSecond;
      board->CurTime = Timer::s_currentGameTime;
      board->Update();
      for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
        for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
          if (GameBlock* tile = board->GetBlock(x, y)) {
            tile->RefreshPosition(x, y);
          }
        }
      }
    }
  }

  void Keep(const std::string& name) {
    const Ref<Camera> camera = AddPixelCamera({440, 440});
    camera->SetOrder(100);
    m_logic.m_capsPool->SetLocalPosition({0, 440, 0});
    // These frames advance neither the board's clock nor the board, so taking a picture does not
    // move the match forward. Without the environment variable nothing is saved.
    RunFrames(2);
    if (const char* folder = std::getenv("LUMENHALL_PICTURES")) {
      EXPECT_TRUE(Picture::OfScreen().GetBitmap().SavePng(std::filesystem::path(folder) / name));
    }
  }

  std::shared_ptr<GameArea> board = std::make_shared<GameArea>();
  GameLogic m_logic;

 private:
  GameArea::Pools m_pools;
};

/// Four reds down the first column; no three of a kind elsewhere.
TBlockColor RedColumn(int x, int y) {
  constexpr TBlockColor kOthers[] = {TBlockColor::Green, TBlockColor::Blue, TBlockColor::Yellow, TBlockColor::Purple};
  return x == 0 ? TBlockColor::Red : kOthers[(x + 2 * y) % 4];
}

TEST_F(PieceViewsTest, AMatchSwellsItsNewSpecialPieceAndThenShowsItsFace) {
  Lay(4, 4, RedColumn);
  // Match3 is called before the first Run, which is what normally hands the clock to the board, so
  // the time is set by hand.
  board->CurTime = Timer::s_currentGameTime;
  ASSERT_TRUE(board->Match3({0, 1}));
  // The reference is kept through the fall, so the later check on (0, 3) compares the tile itself
  // and not just its kind.
  GameBlock& piece = *board->GetBlock(0, 1);
  EXPECT_FLOAT_EQ(piece.eatDuration, piece_views::AnimationLength("GenSpecial1"));
  EXPECT_GT(piece.eatDuration, 0);
  EXPECT_TRUE(AgileManager::IsPlaying());
  Run(0.1f);
  Keep("special_made.png");
  Run(1);
  Keep("special_after.png");
  // The new piece takes the place of the red at (0, 1), and the reds at (0, 2) and (0, 3) are
  // eaten below it, so it drops two rows.
  EXPECT_EQ(board->GetBlock(0, 3), &piece) << "the piece falls into the eaten cells";
  ASSERT_TRUE(piece.m_blockTransform);
  EXPECT_EQ(piece.m_blockTransform->Name(), "Bombhorizontal");
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace lh

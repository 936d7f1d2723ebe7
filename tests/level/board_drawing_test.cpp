#include <cstdlib>
#include <filesystem>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "elements/views/grid_sprites.h"
#include "framework/framework_test.h"
#include "level/game_logic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "shell/boot/lumenhalle_app.h"
#include "shell/data/game_user_item_manager.h"
#include "shell/data/global_vars.h"
#include "shell/settings/lumenhall_setting_data.h"
#include "shell/states/state_steps.h"
#include "shell/time/count_down_manager.h"
#include "shell/time/timer.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"
#include "stage/stage_data.h"
#include "support/picture.h"

namespace lh {
namespace {

/// Reads text boards for a level with all its content.
struct TextBoards : BoardTest {
  using BoardTest::ParseStage;
};

/// A level of a text board, set up by its controller in the real first scene with the baked content.
class BoardDrawingTest : public FrameworkTest {
 protected:
  BoardDrawingTest() {
    Boot();
    for (const char* bundle : {"ui/ui_game", "ui/ui_element", "effect/effects", "effect/game_animation"}) {
      LoadBundle(bundle);
    }
    LumenhalleApp::SettingData = std::make_shared<LumenhallSettingData>();
    LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>();
    StateSteps::FindSceneRoots();
    GlobalVars::EnterToGame();
    GlobalVars::CurrentStageToRoomConfig.MaxStageCount = 100;
    GlobalVars::CurStageNum = 1;
  }
  ~BoardDrawingTest() override {
    if (logic) {
      logic->UnloadGame();
    }
    logic.reset();
    GlobalVars::CurStageData.reset();
    LumenhalleApp::SettingData.reset();
    LumenhalleApp::MatchConfig.reset();
  }

  GameLogic& Start(std::string_view text, BoardLegend legend = BoardLegend::Default()) {
    legend.tiles['o'] = {GameElements::Block, TBlockColor::None};
    GlobalVars::CurStageData = TextBoards::ParseStage(text, legend);
    logic = std::make_unique<GameLogic>();
    logic->Init(1);
    return *logic;
  }

  /// Frames of the game with the controller's own.
  void Play(float seconds) {
    constexpr float kFrame = 1.0f / 60;
    for (float run = 0; run < seconds; run += kFrame) {
      RunFrames(1);
      // The game's own clocks, which the shell moves on in a real run.
      Timer::Advance(kFrame);
      Timer::Update();
      logic->Update();
    }
  }

  static void Save(const Picture& picture, const char* name) {
    if (const char* folder = std::getenv("LUMENHALL_PICTURES")) {
      EXPECT_TRUE(picture.GetBitmap().SavePng(std::filesystem::path(folder) / name));
    }
  }

  /// Where the camera shows a board cell's centre.
  IVec2 OnScreen(int x, int y) const {
    const DVec3 centre = logic->m_gridPanel->ToWorld({GameLogic::GetXPos(x), -GameLogic::GetYPos(y), 0});
    const Vec3 point = GlobalVars::cameraGame->WorldToScreen(centre);
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
  }

  // What a level calls besides the board: lives and the inventory.
  CountDownManager m_countdowns;
  GameUserItemManager m_items;
  std::unique_ptr<GameLogic> logic;
};

TEST_F(BoardDrawingTest, ABoardComesInWithItsFloorItsOutlineAndItsPieces) {
  Start(R"(# o o o o o o o #
           o o o o o o o o o
           o o o o o o o o o
           o o o o # o o o o
           o o o o o o o o o
           o o o o o o o o o
           # o o o o o o o #)");
  // The game runs a while behind the loading curtain before the board comes in.
  Play(0.5f);
  logic->PlayStartEffect();
  Play(2);

  const Picture picture = Picture::OfScreen();
  Save(picture, "board.png");
  // The hole in the middle shows the frame around it and the evening through it; a piece covers its cell's centre.
  const auto at = [&picture](IVec2 point) { return picture.At(point.x, point.y); };
  const IVec2 hole = OnScreen(4, 3);
  const Pixel floor = at(OnScreen(3, 3) + IVec2(40, 40));
  EXPECT_NE(at(OnScreen(3, 3)), floor);
  EXPECT_NE(at(hole), floor);
  // The frame runs along the hole's edges.
  EXPECT_NE(at(hole + IVec2(50, 0)), at(hole));
  EXPECT_NE(at(hole + IVec2(50, 0)), floor);
  EXPECT_TRUE(logic->GetBackTrans(Position(3, 3)));
  EXPECT_FALSE(logic->GetBackTrans(Position(4, 3)));
  // Every piece is shown at full size in its cell.
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      if (const GameBlock* tile = logic->gameArea->GetBlock(x, y)) {
        EXPECT_TRUE(tile->picNode->IsActive()) << x << "," << y;
        EXPECT_EQ(tile->m_blockTransform->LocalScale(), GameBlock::BLOCK_SCALE) << x << "," << y;
      }
    }
  }
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

TEST_F(BoardDrawingTest, ABlastPushesThePiecesAroundItRingByRingAndTheyComeBackToTheirCells) {
  Start(R"(o o o o o o o
           o o o o o o o
           o o o o o o o
           o o o o o o o
           o o o o o o o
           o o o o o o o
           o o o o o o o)");
  Play(0.5f);
  logic->PlayStartEffect();
  // As if the targets had been tapped away.
  logic->startEffectDuration = 0;
  Play(1.5f);
  constexpr float kBlastDelay = 0.1f;
  logic->BombExplodeEffect("EatEffect_Bomb", "", {3, 3}, 1, 2, kBlastDelay);
  Play(kBlastDelay + 0.3f);
  // The ring next to the blast moves first, and away from it; neither the blast's own cells nor those beyond its reach
  // are pushed.
  const auto offset = [this](int x, int y) {
    const Vec3 at = logic->gameArea->GetBlock(x, y)->m_blockTransform->LocalPosition();
    return Vec2(at.x - GameLogic::GetXPos(x), at.y + GameLogic::GetYPos(y));
  };
  EXPECT_GT(offset(5, 3).x, 1);
  EXPECT_LT(offset(1, 3).x, -1);
  EXPECT_GT(offset(3, 1).y, 1);
  EXPECT_EQ(offset(0, 0), Vec2(0, 0));
  EXPECT_EQ(offset(4, 3), Vec2(0, 0));
  Save(Picture::OfScreen(), "blast.png");

  Play(2);
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      EXPECT_LT(glm::length(offset(x, y)), 0.5f) << x << "," << y;
    }
  }
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace lh

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "elements/views/grid_sprites.h"
#include "framework/framework_test.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "level/level_content_fixture.h"
#include "level/level_windows.h"
#include "level_ui/ui_stage_target.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "resources/effects/animation_effect.h"
#include "resources/effects/effect_manager.h"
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

/// The drawing of a level's board, looked at on the screen.
class BoardDrawingTest : public LevelContentTest {
 protected:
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
  // The goals' banner stands over the board until the level starts; the board is looked at under it.
  LevelWindows::CurrentState()->UI.HideWithoutAnim<UIStageTarget>();
  Play(0.1f);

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
  StartPlaying(7, 7, 1.5f);
  // Nothing but the blast moves the pieces: no hint, no shuffle.
  logic->SetGameFlow(TGameFlow::EGameState_UnStart);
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

namespace lh {
namespace {

TEST_F(BoardDrawingTest, ACellRedrawKeepsAViewWhileItsKindFitsAndHidesItWithoutHitPoints) {
  Start(R"(o o o
           o o o)");
  GameArea& area = *logic->gameArea;
  const int layer = area.GetElementLayerIndex(GameElements::Stone);
  // As in a stage that puts both kinds in one layer.
  area.ElementLayerIndex[static_cast<size_t>(GameElements::HardIce)] = layer;
  GridData& record = area.GridDatas[1][1]->Grids[static_cast<size_t>(layer)];
  const auto view = [&] { return logic->GetLayerView({1, 1}, GameElements::Stone); };

  record = {GameElements::Stone, TBlockColor::None, 1};
  logic->ProcessGridSprites(1, 1);
  const Ref<LayerItem> stone = view();
  ASSERT_TRUE(stone && stone->GetNode());
  EXPECT_EQ(stone->GetLayerType(), UseLayerType::Default);
  EXPECT_EQ(stone->Element(), GameElements::Stone);
  EXPECT_EQ(stone->GetNode()->Name(), "GridPrefab");
  EXPECT_EQ(stone->GetNode()->Parent(), logic->m_gridPanel);
  EXPECT_EQ(stone->GetNode()->LocalPosition(), Vec3(GameLogic::GetXPos(1), -GameLogic::GetYPos(1), -1));
  const int order = GameLogic::GetLayerDepth(layer) + GameLogic::GetElementSorting(GameElements::Stone);
  EXPECT_EQ(stone->SetSortOrder(GameLogic::GetLayerDepth(layer)), order);

  // Another kind of the same view keeps the object; no hit points hide it, and new ones show it again.
  record = {GameElements::HardIce, TBlockColor::None, 1};
  logic->ProcessGridSprites(1, 1);
  EXPECT_EQ(view(), stone);
  record.hp = 0;
  logic->ProcessGridSprites(1, 1);
  EXPECT_EQ(view(), stone);
  EXPECT_FALSE(stone->GetNode()->IsActiveSelf());
  record.hp = 2;
  logic->ProcessGridSprites(1, 1);
  EXPECT_EQ(view(), stone);
  EXPECT_TRUE(stone->GetNode()->IsActiveSelf());

  // A layer that its callers leave alone keeps its view, whatever its record says now.
  record = {GameElements::None, TBlockColor::None, 0};
  logic->ProcessGridSprites(1, 1, {GameElements::HardIce});
  EXPECT_EQ(view(), stone);
  // Emptied, the layer loses its view; the view's object goes, and the view may still be called.
  logic->ProcessGridSprites(1, 1);
  EXPECT_FALSE(view());
  EXPECT_FALSE(stone && stone->GetNode());
  logic->DrawGraphics();
  EXPECT_FALSE(stone);
  // The obstacles' pictures come with their kinds' content.
  TakeErrors();
}

TEST_F(BoardDrawingTest, TheFloorIsACheckerboardAndACellWithoutDataLosesItsViews) {
  Start(R"(o o o o
           o o o o
           o o o o)");
  const auto floorOf = [this](int x, int y) { return logic->m_gridImgs[x][y]->gridImg->GetSprite()->Name(); };
  EXPECT_EQ(floorOf(0, 0), "grid0");
  EXPECT_EQ(floorOf(1, 0), "grid1");
  EXPECT_EQ(floorOf(0, 1), "grid1");
  EXPECT_EQ(floorOf(1, 1), "grid0");

  const Ref<Node> anchor = logic->GetBackTrans(Position(1, 1));
  ASSERT_TRUE(anchor);
  EXPECT_FALSE(anchor->IsActiveSelf());
  logic->gameArea->GridDatas[1][1].reset();
  logic->ProcessGridSprites(1, 1);
  EXPECT_FALSE(logic->GetBackTrans(Position(1, 1)));
  RunFrames(1);
  EXPECT_FALSE(anchor);
  // Cells off the board are nobody's.
  logic->ProcessGridSprites(-1, 0);
  logic->ProcessGridSprites(13, 9);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

/// By the gap that each corner piece stands in, the numbers of its templates in the order they were made.
std::map<std::pair<int, int>, std::vector<std::string>> CornerPieces(const GameLogic& logic) {
  std::map<std::pair<int, int>, std::vector<std::string>> pieces;
  const float left = GameLogic::GetXPos(0) - GameLogic::BLOCKWIDTHHALF;
  const float top = GameLogic::GetYPos(0) - GameLogic::BLOCKHEIGHTHALF;
  for (const Ref<Node>& piece : logic.m_gridAngles) {
    const Vec3 at = piece->LocalPosition();
    const int x = static_cast<int>(std::floor((at.x - left) / GameLogic::BLOCKWIDTH));
    const int y = static_cast<int>(std::floor((-at.y - top) / GameLogic::BLOCKHEIGHT));
    pieces[{x, y}].push_back(piece->Name());
  }
  return pieces;
}

TEST_F(BoardDrawingTest, TheOutlineFramesEachGapByTheBoardCellsAroundIt) {
  Start(R"(o o o
           o # o
           o o o)");
  const auto pieces = CornerPieces(*logic);
  using Names = std::vector<std::string>;
  const struct {
    int x, y;
    Names names;
  } kGaps[] = {
      {1, 1, {"Angle13", "Angle16", "Angle14", "Angle15"}},  // a hole, with board cells on all four sides
      {-1, 1, {"Angle11", "Angle12"}},                       // beside the left edge
      {-1, -1, {"Angle1"}},                                  // beyond the top left corner
      {1, -1, {"Angle2", "Angle3"}},                         // above the top edge, both lower quarters
      {3, 3, {"Angle7"}},                                    // beyond the bottom right corner
  };
  for (const auto& gap : kGaps) {
    SCOPED_TRACE(testing::Message() << "gap " << gap.x << "," << gap.y);
    const auto found = pieces.find({gap.x, gap.y});
    ASSERT_NE(found, pieces.end());
    EXPECT_EQ(found->second, gap.names);
  }
  // Every gap around a 3 by 3 board with a hole: 16 around it and the hole itself.
  EXPECT_EQ(pieces.size(), 17u);
  logic->ReleaseAngles();
  EXPECT_TRUE(logic->m_gridAngles.empty());
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(BoardDrawingTest, PortalsPointByTheirGapOnPathStagesAndStandStraightOtherwise) {
  Start(R"(o o o
           o o o
           o o o)");
  GameArea& area = *logic->gameArea;
  // One cell on the left edge is both an exit (of the entrance at (2,0)) and an entrance (of the exit at (2,2)).
  area.PortalMap.target[Position(0, 1).ToInt()] = Portal{Position(2, 0), Position(2, 2), 1};
  // The middle cell has no gap beside it, and no drop path to turn by.
  area.PortalMap.target[Position(1, 1).ToInt()] = Portal{Position(2, 1), Position::UnAvailablePos, 1};
  const auto turn = [this](const OrderedMap<Position, Ref<Node>>& portals, Position key) {
    const Ref<Node>* portal = portals.Find(key);
    return portal && *portal ? (*portal)->LocalAngles().z : -999.0f;
  };

  logic->RefreshPortal();
  EXPECT_EQ(turn(logic->portalFromList, {2, 0}), 0);
  EXPECT_EQ(turn(logic->portalToList, {2, 2}), 0);
  const Ref<Node> exit = *logic->portalFromList.Find({2, 0});
  EXPECT_EQ(exit->Get<SortingGroup>()->SortingOrder(), GameLogic::LayerDepths[4] + 0);
  EXPECT_EQ((*logic->portalToList.Find({2, 2}))->Get<SortingGroup>()->SortingOrder(), GameLogic::LayerDepths[4] + 2);
  EXPECT_FALSE(exit->FindPath("Ani/Icon/PortalDown")->IsActiveSelf());
  EXPECT_TRUE(exit->FindPath("Ani/Icon/PortalUp")->IsActiveSelf());

  area.UsePathDrop = true;
  logic->RefreshPortal();
  EXPECT_EQ(turn(logic->portalFromList, {2, 0}), 90);
  EXPECT_EQ(turn(logic->portalToList, {2, 2}), -90);
  EXPECT_EQ(turn(logic->portalFromList, {2, 1}), 0);
  RunFrames(1);
  EXPECT_FALSE(exit);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

TEST_F(BoardDrawingTest, APieceThatComesOutOfAGapIsClippedAndSqueezedUntilItIsWhole) {
  Start(R"(# o
           o o
           o o)");
  Play(0.5f);
  GameBlock& tile = *logic->gameArea->GetBlock(0, 2);
  tile.curState(BlockState::Moving);
  tile.targetY = -1;
  // A cell and a half above its cell: its top is over the gap, and half of it has come out into row 1.
  tile.y_move = -165;
  logic->DrawGraphics();
  EXPECT_NEAR(tile.m_blockTransform->LocalScale().x, 100 * (0.55f + (1.1f * 0.501f - 0.275f) * 0.6f), 0.05f);
  EXPECT_EQ(tile.m_blockTransform->LocalScale().y, 100);
  EXPECT_EQ(tile.mainIcon->GetMaskInteraction(), MaskInteraction::VisibleInside);
  EXPECT_NEAR(tile.m_blockTransform->LocalPosition().y, -(GameLogic::GetYPos(2) - 165), 0.01f);

  // Just out of the gap it is at its narrowest; a row that it must not be seen above hides it.
  tile.y_move = -200;
  logic->DrawGraphics();
  EXPECT_NEAR(tile.m_blockTransform->LocalScale().x, 70, 0.01f);
  tile.targetY = 1;
  logic->DrawGraphics();
  EXPECT_EQ(tile.m_blockTransform->LocalScale(), Vec3(0, 0, 0));
  EXPECT_EQ(tile.targetY, 1);

  // Over real cells it is whole again, and its row is seen from now on.
  tile.y_move = -50;
  logic->DrawGraphics();
  EXPECT_EQ(tile.m_blockTransform->LocalScale(), GameBlock::BLOCK_SCALE);
  EXPECT_EQ(tile.mainIcon->GetMaskInteraction(), MaskInteraction::None);
  EXPECT_EQ(tile.targetY, -1);
  // A piece being eaten by a blast stays where it was hit.
  tile.curState(BlockState::Eating);
  tile.hitBy = HitType::Bomb;
  tile.y_move = 0;
  logic->DrawGraphics();
  EXPECT_NEAR(tile.m_blockTransform->LocalPosition().y, -(GameLogic::GetYPos(2) - 50), 0.01f);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(BoardDrawingTest, TheShowInCallsBackOnceEachCellHasHadItsShare) {
  Start(R"(o o o o o
           o o o o o
           o o o o o
           o o o o o
           o o o o o
           o o o o o)");
  Play(0.5f);
  float calledAfter = -1;
  float elapsed = 0;
  logic->PlayShowGameZone([&] { calledAfter = elapsed; });
  for (; elapsed < 1 && calledAfter < 0; elapsed += 1.0f / 60) {
    Play(1.0f / 60);
  }
  // 30 cells with something in them, and one share more.
  EXPECT_NEAR(calledAfter, 0.31f, 1.5f / 60);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

TEST_F(BoardDrawingTest, ALineSweepsBothWaysAndAStoppedArmEndsWhereItStopped) {
  StartPlaying(7, 5, 1);
  const size_t before = EffectManager::Instance->CurrentEffects().size();
  // The left arm stops 3 cells away; the right one runs to the edge.
  logic->LineBombEffect(GameElements::LineHorizontal, "", {3, 2}, 0, 3, 0);
  logic->EatAColorFlyEffect({0, 0}, {4, 4}, GameElements::None, 0, 0);
  Play(0.1f);
  Save(Picture::OfScreen(), "line.png");
  // The blast, its two arms and the beam's two parts.
  EXPECT_EQ(EffectManager::Instance->CurrentEffects().size(), before + 5);
  // 0.6 * sqrt(3 / 22) s after it started, the stopped arm gives way to its stop.
  Play(0.15f);
  bool stopped = false;
  for (const auto& [id, effect] : EffectManager::Instance->CurrentEffects()) {
    const Ref<Node> object = effect->EffectObj();
    if (object && object->IsActive() && object->Name().starts_with("EatEffect_LineStop")) {
      stopped = true;
      EXPECT_EQ(object->LocalPosition(),
                Vec3(std::trunc(GameLogic::GetXPos(0)), -std::trunc(GameLogic::GetYPos(2)), 0));
    }
  }
  EXPECT_TRUE(stopped);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

TEST_F(BoardDrawingTest, TheMarksAndHammersOfTheBoostersHaveTheirParts) {
  Start(R"(o o o
           o o o)");
  Play(0.5f);
  for (const char* hammer : {"Effect_BigHammer", "Effect_BigBombhammer"}) {
    SCOPED_TRACE(hammer);
    const auto effect = EffectManager::Instance->CreateEffect<AnimationEffect>(hammer);
    effect->SetClip("AniBigHammer")->SetTarget(logic->m_capsPool, true)->SetScale({100, 100, 1});
    effect->Play();
    // The blow lands within the board's eat time, and the hammer is gone by the end of its clip.
    EXPECT_GT(effect->GetDuration(), 0.3f);
    EXPECT_LT(effect->GetDuration(), 1);
  }
  Play(0.3f);
  Save(Picture::OfScreen(), "hammer.png");
  EXPECT_TRUE(logic->m_switchSelectItems[0]);
  EXPECT_TRUE(AppExtensions::FindTransform(logic->m_capsPool, "SelectFrame"));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

TEST_F(BoardDrawingTest, AViewTakenOutOfItsCellMovesToAnotherOrGoesWithTheLevel) {
  Start(R"(o o o
           o o o)");
  GameArea& area = *logic->gameArea;
  const int layer = area.GetElementLayerIndex(GameElements::Stone);
  area.GridDatas[0][0]->Grids[static_cast<size_t>(layer)] = {GameElements::Stone, TBlockColor::None, 1};
  logic->ProcessGridSprites(0, 0);
  const Ref<LayerItem> walker = logic->TakeLayerView({0, 0}, GameElements::Stone);
  ASSERT_TRUE(walker);
  EXPECT_FALSE(logic->GetLayerView({0, 0}, GameElements::Stone));

  logic->PutLayerView({2, 1}, GameElements::Stone, walker);
  EXPECT_EQ(logic->GetLayerView({2, 1}, GameElements::Stone), walker);
  // Only a view that was taken out can be put back.
  logic->PutLayerView({1, 1}, GameElements::Stone, walker);
  EXPECT_FALSE(logic->GetLayerView({1, 1}, GameElements::Stone));

  logic->TakeLayerView({2, 1}, GameElements::Stone);
  const Ref<Node> object = walker->GetNode();
  logic->ClearGame();
  RunFrames(1);
  EXPECT_FALSE(object);
  TakeErrors();
}

}  // namespace
}  // namespace lh

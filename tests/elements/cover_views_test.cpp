#include <string>
#include <vector>

#include "board/game_area.h"
#include "elements/views/cover_views.h"
#include "framework/framework_test.h"
#include "level/game_logic.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "shell/time/timer.h"
#include "support/engine_test.h"

namespace lh {
namespace {

using Around = LayerItemCarpet::Around;
using Dir = LayerItemFloor::FloorDir;

std::vector<std::string> Shown(const Around& around) {
  std::vector<std::string> names;
  const auto shown = LayerItemCarpet::PartsShown(around);
  for (int part = 0; part < LayerItemCarpet::kParts; ++part) {
    if (shown[static_cast<size_t>(part)]) {
      names.emplace_back(LayerItemCarpet::PartName(part));
    }
  }
  return names;
}

TEST(CarpetViewTest, ThePartsOfAPatchFollowTheCarpetAroundIt) {
  struct Case {
    const char* what;
    Around around;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"alone", {}, {"CornerTopLeft", "CornerTopRight", "CornerBottomLeft", "CornerBottomRight"}},
      {"the top left of a square",
       {.right = true, .bottom = true, .bottomRight = true},
       {"Right", "Bottom", "BottomRight", "CornerTopLeft", "SideRightTop", "SideBottomLeft"}},
      {"a square's top left, with its corner cell missing",
       {.right = true, .bottom = true},
       {"Right", "Bottom", "CornerTopLeft", "SideRightTop", "SideBottomLeft", "SideOutBottomRight"}},
      {"in the middle of a field",
       {true, true, true, true, true, true, true, true},
       {"Right", "Bottom", "BottomRight"}},
      {"the bend of an L, open to the top left", {.left = true, .top = true}, {"CornerBottomRight", "SideOutTopLeft"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.around), c.shown) << c.what;
  }
}

TEST(FloorViewTest, TheRoadPieceFollowsTheCellsBeforeAndAfter) {
  const Position cell{4, 4};
  const Position none = Position::UnAvailablePos;
  struct Case {
    Position last, next;
    Dir shown;
  };
  const std::vector<Case> cases = {
      {{3, 4}, {5, 4}, Dir::LineHorizontal},
      {{3, 4}, {4, 5}, Dir::CornerLeftDown},
      {{4, 3}, {3, 4}, Dir::CornerLeftUp},
      {{5, 4}, {4, 5}, Dir::CornerRightDown},
      {{4, 3}, {5, 4}, Dir::CornerRightUp},
      {{4, 3}, {4, 5}, Dir::LineVertical},
      {{3, 4}, none, Dir::LineLeft},
      {none, {5, 4}, Dir::LineRight},
      {none, {4, 3}, Dir::LineUp},
      {{4, 5}, none, Dir::LineDown},
      {none, none, Dir::LineDown},
      // A far cell counts by its larger offset; a tie counts as up or down.
      {{1, 5}, {8, 2}, Dir::LineHorizontal},
      {{5, 5}, none, Dir::LineDown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayerItemFloor::DirectionOf(cell, c.last, c.next), c.shown) << c.last.x << "," << c.last.y;
  }
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

/// Cover views on their real templates, over a bare board that the test fills.
class CoverViewTest : public FrameworkTest {
 protected:
  CoverViewTest() {
    Boot();
    LoadBundle("ui/ui_element");
    m_logic.gameArea = std::make_shared<GameArea>(0);
  }

  GameArea& Board() { return *m_logic.gameArea; }

  /// Gives the board a cell there.
  void Cell(int x, int y) { Board().GridDatas[x][y].emplace().Grids.emplace_back(); }

  /// Runs the game clock, on which the views' delayed steps wait.
  static void RunClock(float seconds) {
    for (float run = 0; run < seconds; run += 1.0f / 60) {
      Timer::Advance(1.0f / 60);
      Timer::Update();
      RunFrames(1);
    }
  }

  static std::string SpriteOf(const LayerItem& view, std::string_view part) {
    return view.GetNode()->Find(part)->Get<SpriteRenderer>()->GetSprite()->Name();
  }

  static bool Shows(const LayerItem& view, std::string_view part) { return view.GetNode()->Find(part)->IsActiveSelf(); }

  GameLogic m_logic;
};

TEST_F(CoverViewTest, FoamWobblesOncePerPlayAndThenStandsStillAgain) {
  LayerItemFoam foam({2, 3});
  foam.RefreshGraphics(GameElements::Foam, TBlockColor::None, 3);
  const auto icon = foam.GetNode()->Find("Icon")->Get<SpriteRenderer>();
  EXPECT_EQ(icon->GetSprite()->Name(), "bubble3");
  EXPECT_FALSE(Shows(foam, "0"));

  int done = 0;
  const float length = foam.PlayAnimation("Bubble1Move", [&done] { ++done; });
  EXPECT_GT(length, 0);
  EXPECT_TRUE(Shows(foam, "6"));
  EXPECT_FALSE(icon->IsEnabled());
  EXPECT_EQ(foam.PlayAnimation("Bubble1Move", [&done] { done += 100; }), 0);
  RunClock(length + 0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(icon->IsEnabled());
  EXPECT_FALSE(Shows(foam, "6"));
}

TEST_F(CoverViewTest, SpreadingCarpetHidesItsPatchForAMomentAndReportsThenNotAtTheClipsEnd) {
  LayerItemCarpet carpet({4, 4});
  carpet.RefreshGraphics(GameElements::Carpet, TBlockColor::None, 1);
  EXPECT_TRUE(Shows(carpet, "Icon"));
  EXPECT_FALSE(Shows(carpet, "AniShow"));

  int done = 0;
  const float length = carpet.PlayAnimation("CarpetShow", [&done] { ++done; });
  EXPECT_GT(length, 0.4f);
  EXPECT_FALSE(Shows(carpet, "Icon"));
  EXPECT_TRUE(carpet.IsAnimaPlaying());
  RunClock(0.3f);
  EXPECT_EQ(done, 0);
  RunClock(0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Shows(carpet, "Icon"));
  EXPECT_TRUE(Shows(carpet, "AniShow"));
  RunClock(length);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Shows(carpet, "AniShow"));
  EXPECT_FALSE(carpet.IsAnimaPlaying());
}

TEST_F(CoverViewTest, HardTilesDrawAboveTheirLayerAndEachRowBeneathTheOneAbove) {
  const std::pair<int, int> layers[] = {{10, 101}, {3, 41}};
  for (const auto& [layer, depth] : layers) {
    Board().ElementLayerIndex[static_cast<size_t>(GameElements::HardTiles)] = layer;
    for (const int row : {0, 4}) {
      LayerItemHardTile tile({1, row});
      EXPECT_EQ(tile.SetSortOrder(0), depth - row) << layer;
    }
  }
}

TEST_F(CoverViewTest, RopesShowOnTheEdgesTheyHoldTowardsCellsOfTheBoard) {
  Cell(2, 3);
  Cell(3, 3);
  Board().Ropes.Set(Position::ToInt(2, 3), {.position = {2, 3}, .rightHP = 2, .downHP = 1});
  LayerItemRope rope({2, 3});
  rope.RefreshGraphics(GameElements::Rope, TBlockColor::None, 1);
  EXPECT_TRUE(Shows(rope, "SpriteRight"));
  EXPECT_EQ(SpriteOf(rope, "SpriteRight"), "rope2");
  EXPECT_FALSE(Shows(rope, "SpriteDown"));  // no cell below

  Cell(2, 4);
  Board().Ropes.Set(Position::ToInt(2, 3), {.position = {2, 3}, .rightHP = 0, .downHP = 1});
  rope.RefreshGraphics(GameElements::Rope, TBlockColor::None, 1);
  EXPECT_FALSE(Shows(rope, "SpriteRight"));
  EXPECT_TRUE(Shows(rope, "SpriteDown"));
  EXPECT_EQ(SpriteOf(rope, "SpriteDown"), "rope1");

  LayerItemRope bare({5, 5});
  EXPECT_NO_THROW(bare.RefreshGraphics(GameElements::Rope, TBlockColor::None, 1));
}

}  // namespace
}  // namespace lh

/*
 * Exercises the rules of tiles on small boards: what a tile may do in each state and under each
 * cover, what freeing resets, how the content of a cage or wall is settled and released, and how a
 * push moves a tile. Each test builds its board from a line of text with Start and then takes
 * tiles from it by column and row. Several tests go on with the same tile through many cases, so
 * the order of their steps matters.
 */
#include <cmath>

#include "board/board_fixture.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/cell_records.h"

namespace lh {
namespace {

using Kind = GameElements;
using Color = TBlockColor;

class TileLogicTest : public BoardTest {
 protected:
  /// A plain piece in every cell, under what the cell's marks say.
  static BoardLegend Marks() {
    // The default legend supplies the piece 'r' and the marks '_', '@', '$' and '%'. H is a tile
    // of its own, while the four layer marks cover the piece written before them, as in "r^".
    BoardLegend legend = BoardLegend::Default();
    legend.tiles['H'] = {Kind::Hat};
    legend.layers['^'] = Kind::HardTiles;
    legend.layers['!'] = Kind::GlassBox;
    legend.layers['~'] = Kind::Carpet;
    legend.layers['+'] = Kind::Flower;
    return legend;
  }

  // The column comes first. The reference is to the board's own tile, so a change made through it
  // is a change to the board, and Start must have run before.
  GameBlock& TileAt(int x, int y) const { return *board->m_blocks[x][y]; }
};

TEST_F(TileLogicTest, WhatATileMayDoFollowsItsState) {
  Start("r");
  GameBlock& tile = TileAt(0, 0);
  // With both permissions granted, the answers in the table depend on the state alone.
  tile.SetMoveAble(true);
  tile.SetColorAble(true);
  const struct {
    BlockState state;
    bool droping, dropDown, select, color;
  } kStates[] = {
      {BlockState::Normal, false, true, true, true},     {BlockState::Moving, true, false, false, false},
      {BlockState::MovingEnd, true, true, false, true},  {BlockState::Eating, false, false, false, false},
      {BlockState::Generate, true, false, false, false}, {BlockState::Destorying, false, false, false, false},
      {BlockState::Destory, false, false, false, false}, {BlockState::Swaping, false, false, false, false},
  };
  for (const auto& [state, droping, dropDown, select, color] : kStates) {
    SCOPED_TRACE(EnumName(state));
    tile.curState(state);
    EXPECT_EQ(tile.IsDroping(), droping);
    EXPECT_EQ(tile.IsDropDownAble(0, 0), dropDown);
    EXPECT_EQ(tile.SelectAble(0, 0), select);
    EXPECT_EQ(tile.ColorAble(0, 0), color);
    // Compared with the state itself, so the other seven states must answer false.
    EXPECT_EQ(tile.IsEating(), state == BlockState::Eating);
    EXPECT_EQ(tile.IsSwaping(), state == BlockState::Swaping);
  }

  // Normal allows falling, picking and recolouring, so a refusal below can only come from a
  // permission. The move permission governs the first two, the colour permission the last.
  tile.curState(BlockState::Normal);
  tile.SetMoveAble(false);
  EXPECT_FALSE(tile.IsDropDownAble(0, 0));
  EXPECT_FALSE(tile.SelectAble(0, 0));
  EXPECT_TRUE(tile.ColorAble(0, 0));
  tile.SetColorAble(false);
  EXPECT_FALSE(tile.ColorAble(0, 0));
}

TEST_F(TileLogicTest, WhatCoversTheCellDecidesWhetherItsTileMayFallBePickedOrRecoloured) {
  Start("r r_ r@ r$ r% r^ r! r~ r+ H", Marks());
  const struct {
    const char* cell;
    bool dropDown, select, color;
  } kCells[] = {
      {"plain", true, true, true},      {"ice", true, true, true},    {"cage", false, false, true},
      {"stone", true, true, false},     {"foam", true, false, false}, {"hard tiles", true, false, false},
      {"glass box", true, true, false}, {"carpet", true, true, true}, {"flower", true, true, false},
      {"hat", true, false, true},
  };
  // Column x is checked against kCells[x], so the board's text and the table must keep the same
  // order: "r_" is column 1 and matches "ice".
  for (int x = 0; x < std::ssize(kCells); ++x) {
    const auto& [cell, dropDown, select, color] = kCells[x];
    SCOPED_TRACE(cell);
    GameBlock& tile = TileAt(x, 0);
    // The pins that the set-up puts on tiles are beside the point here.
    tile.SetMoveAble(true);
    tile.SetColorAble(true);
    EXPECT_EQ(tile.IsDropDownAble(x, 0), dropDown);
    EXPECT_EQ(tile.SelectAble(x, 0), select);
    EXPECT_EQ(tile.ColorAble(x, 0), color);
  }
}

TEST_F(TileLogicTest, ObstaclesOfSeveralCellsHoldTheTilesTheyCover) {
  Start("r r r r");
  // Start and end are both part of the curtain, so equal points cover exactly one cell. Column 0
  // gets no cover and serves as the comparison.
  board->Curtains.curtains.Add({.pointStart = {1, 0}, .pointEnd = {1, 0}});
  board->GrowGrasses.growGrasses.Add().point = {2, 0};
  board->ChocolateMediums.chocolateMedium.Add().point = {3, 0};
  const struct {
    const char* cover;
    bool dropDown, select, color;
  } kCovers[] = {{"nothing", true, true, true},
                 {"curtain", false, false, false},
                 {"grass", false, false, true},
                 {"chocolate", true, false, true}};
  for (int x = 0; x < std::ssize(kCovers); ++x) {
    const auto& [cover, dropDown, select, color] = kCovers[x];
    SCOPED_TRACE(cover);
    EXPECT_EQ(TileAt(x, 0).IsDropDownAble(x, 0), dropDown);
    EXPECT_EQ(TileAt(x, 0).SelectAble(x, 0), select);
    EXPECT_EQ(TileAt(x, 0).ColorAble(x, 0), color);
  }
}

TEST_F(TileLogicTest, AFreedTileIsPlainAgainButKeepsItsBoardItsIdAndItsPush) {
  Start("r");
  GameBlock& tile = TileAt(0, 0);
  const int id = tile.id;
  // The push has to come before SetMoveAble(false), because a pinned tile accepts none. No frame
  // runs in this test, so the push is still on at the last check.
  tile.AddImpact({100, 0}, 0, 1);
  tile.SetElement(Kind::Wall, false);
  // The values from here on differ from those that the reset checks expect, so a field that
  // MakeFree passed over would be noticed.
  tile.color = Color::Red;
  tile.hp = 3;
  tile.m_state = BlockState::Eating;
  tile.hitBy = HitType::Bomb;
  tile.targetY = 4;
  tile.eatDuration = 0.4f;
  tile.droppingFrom = {0, 2};
  tile.dropingStartTime = 2;
  tile.x_move = 5;
  tile.y_move = 6;
  tile.hasBeenCollected = true;
  tile.fixedColor = true;
  tile.SetMoveAble(false);
  tile.SetColorAble(false);
  tile.hasSnow = true;
  tile.hasFestival = true;
  tile.subElement = Kind::Block;
  tile.subElementHp = 1;
  tile.subElementColor = Color::Blue;
  tile.hasCollectItem = true;
  tile.genInStep = true;
  tile.hitInStep = true;
  tile.dropInStep = true;
  tile.usedColorList = {Color::Red};
  tile.m_changedElement = Kind::IceCage;

  tile.MakeFree();
  EXPECT_EQ(tile.Element(), Kind::None);
  EXPECT_EQ(tile.color, Color::None);
  EXPECT_EQ(tile.hp, 1);
  EXPECT_EQ(tile.curState(), BlockState::Normal);
  EXPECT_EQ(tile.hitBy, HitType::None);
  // Row 0 is a real row, so "no target" is -1, just as "no source" is UnAvailablePos and not cell
  // 0,0.
  EXPECT_EQ(tile.targetY, -1);
  EXPECT_EQ(tile.droppingFrom, Position::UnAvailablePos);
  EXPECT_EQ(tile.dropingStartTime, 0);
  EXPECT_EQ(tile.x_move, 0);
  EXPECT_EQ(tile.y_move, 0);
  EXPECT_FALSE(tile.fixedColor);
  EXPECT_TRUE(tile.MoveAble() && tile.canColor);
  EXPECT_FALSE(tile.hasSnow || tile.hasFestival || tile.hasCollectItem || tile.hitInStep || tile.dropInStep);
  EXPECT_EQ(tile.subElement, Kind::None);
  EXPECT_EQ(tile.subElementHp, 0);
  EXPECT_EQ(tile.subElementColor, Color::None);
  EXPECT_TRUE(tile.usedColorList.empty());
  EXPECT_EQ(tile.GetChangedElement(), Kind::None);
  // These outlast the tile's stay in the pool.
  EXPECT_EQ(tile.area, board.get());
  EXPECT_EQ(tile.id, id);
  EXPECT_EQ(tile.eatDuration, 0.4f);
  EXPECT_TRUE(tile.hasBeenCollected);
  EXPECT_TRUE(tile.genInStep);
  EXPECT_TRUE(tile.IsImpacting());
}

TEST_F(TileLogicTest, ACageOrAWallGetsContentThatItsTileCanBecome) {
  Start("r");
  GameBlock& tile = TileAt(0, 0);
  const struct {
    const char* what;
    // Kind, hit points and colour of the content, in that order.
    IceCageData cage;
    Color tileColor;
    Kind element;
    int hp;
    Color color;  ///< `MaxCount`: one that the board draws.
  } kCages[] = {
      {"empty, takes a piece of the tile's colour",
       {Kind::None, 0, Color::None},
       Color::Red,
       Kind::Block,
       1,
       Color::Red},
      {"too strong a piece", {Kind::Block, 9, Color::None}, Color::Green, Kind::Block, 1, Color::Green},
      {"a colour of its own", {Kind::Block, 1, Color::Blue}, Color::Red, Kind::Block, 1, Color::Blue},
      {"a piece without a colour", {Kind::Block, 1, Color::None}, Color::None, Kind::Block, 1, Color::MaxCount},
      {"a cake",
       {Kind::Cake, 9, Color::None},
       Color::Red,
       Kind::Cake,
       GameUitil::GetElementMaxHp(Kind::Cake),
       Color::None},
  };
  for (const auto& [what, cage, tileColor, element, hp, color] : kCages) {
    SCOPED_TRACE(what);
    // The colour must be set before the content, which falls back on it. A block with 9 hit points
    // and no colour, put into a green tile, becomes a green block with 1 hit point.
    tile.color = tileColor;
    tile.SetIceCageElement(cage);
    EXPECT_EQ(tile.subElement, element);
    EXPECT_EQ(tile.subElementHp, hp);
    // The drawn colour is not fixed, so the check asks only that there is one.
    if (color == Color::MaxCount) {
      EXPECT_NE(tile.subElementColor, Color::None);
    } else {
      EXPECT_EQ(tile.subElementColor, color);
    }
  }

  tile.color = Color::Red;
  tile.SetWallElement(WallData(Kind::Block, 1, Color::None, false));
  EXPECT_EQ(tile.subElement, Kind::Block);
  EXPECT_NE(tile.subElementColor, Color::None);
  EXPECT_FALSE(tile.hasCollectItem);
  // Replaces the block set before: a cake has no colour, and its 2 hit points are kept as given.
  tile.SetWallElement(WallData(Kind::Cake, 2, Color::None, false));
  EXPECT_EQ(tile.subElementColor, Color::None);
  EXPECT_EQ(tile.subElementHp, 2);
  // A wall with a collect item holds no piece, so the cake and its 2 hit points from the call
  // before must be cleared as well.
  tile.SetWallElement(WallData(true));
  EXPECT_TRUE(tile.hasCollectItem);
  EXPECT_EQ(tile.subElement, Kind::None);
  EXPECT_EQ(tile.subElementHp, 0);
}

TEST_F(TileLogicTest, ABrokenCageGivesWayToItsContent) {
  Start("r");
  GameBlock& tile = TileAt(0, 0);
  tile.SetElement(Kind::IceCage, true);
  tile.SetIceCageElement({Kind::Block, 1, Color::Yellow});
  // One hit point left means that the cage still stands, so nothing may change yet.
  tile.hp = 1;
  EXPECT_FALSE(tile.TryChangeElement());
  EXPECT_EQ(tile.Element(), Kind::IceCage);

  // At 0 the content moves up: its kind, colour and hit points become the tile's own, the cage is
  // remembered as the changed element, and the content fields are emptied.
  tile.hp = 0;
  EXPECT_TRUE(tile.TryChangeElement());
  EXPECT_EQ(tile.Element(), Kind::Block);
  EXPECT_EQ(tile.color, Color::Yellow);
  EXPECT_EQ(tile.hp, 1);
  EXPECT_EQ(tile.GetChangedElement(), Kind::IceCage);
  EXPECT_EQ(tile.subElement, Kind::None);
  EXPECT_EQ(tile.subElementHp, 0);

  // An empty wall has nothing to give.
  tile.SetElement(Kind::Wall, true);
  tile.SetWallElement(WallData(true));
  // The wall is broken, but a collect item does not count as content, so the kind stays Wall.
  tile.hp = 0;
  EXPECT_FALSE(tile.TryChangeElement());
  EXPECT_EQ(tile.Element(), Kind::Wall);
}

TEST_F(TileLogicTest, APushLeavesTheCellSlowsDownAndEndsBackOnIt) {
  Start("r r");
  for (const float power : {1.0f, 2.0f}) {
    SCOPED_TRACE(power);
    GameBlock& tile = TileAt(0, 0);
    const Vec2 speed{300, -400};
    // The delay of 0.1 is followed by a fixed lead of 0.05 seconds, both counted on the board's
    // clock.
    const float start = board->CurTime + 0.1f + 0.05f;
    tile.AddImpact(speed, 0.1f, power);
    EXPECT_FLOAT_EQ(tile.m_impactStartTime, start);
    // Power shortens the push: 0.8 seconds at power 1, 0.4 at power 2.
    EXPECT_FLOAT_EQ(tile.m_impactEndTime, start + 0.8f / power);

    // A second push while the first is on is ignored.
    tile.AddImpact({-900, 0}, 0, power);
    EXPECT_EQ(tile.m_impactMoveSpeed, speed);

    float farthest = 0;
    int endings = 0;
    while (tile.IsImpacting()) {
      Frame();
      tile.Update();
      farthest = std::max(farthest, glm::length(tile.m_impactMove));
      // The update that ends the push raises the flag and makes IsImpacting false together, so it
      // is counted here, before the loop condition is tested again.
      endings += tile.bImpactEnd ? 1 : 0;
      // Stops the test instead of looping forever if the push does not end. The longest one lasts
      // 0.8 seconds, well under the limit of 2.
      ASSERT_LT(board->CurTime, start + 2);
    }
    EXPECT_EQ(endings, 1);
    // The speed {300, -400} has length 500, so the tile gets 0.2 * 500 = 100 away at power 1 and
    // 50 at power 2. The tolerance of 1 allows for a peak that falls between two frames.
    EXPECT_NEAR(farthest, 0.2f * 500 / power, 1);
    EXPECT_EQ(tile.m_impactMove, Vec2(0, 0));
    // The end flag lasts for a single update, so one more takes it down.
    tile.Update();
    EXPECT_FALSE(tile.bImpactEnd);
  }

  // A tile that may not move is not pushed, and a push without speed ends in the first update.
  GameBlock& pinned = TileAt(1, 0);
  pinned.SetMoveAble(false);
  pinned.AddImpact({100, 0}, 0, 1);
  EXPECT_FALSE(pinned.IsImpacting());
  pinned.SetMoveAble(true);
  pinned.AddImpact({0, 0}, 0, 1);
  EXPECT_TRUE(pinned.IsImpacting());
  // No frame has run since the push, so the board's clock has not even reached the start time, and
  // the push ends all the same.
  pinned.Update();
  EXPECT_TRUE(pinned.bImpactEnd);
  EXPECT_FALSE(pinned.IsImpacting());
}

}  // namespace
}  // namespace lh

/*
 * Tests the shared obstacle list through a small crate kind: finding the record over a cell,
 * passing hits to it, and dropping it when used up. A hit is a call of EatBlockStart followed by
 * EatBlockEnd on the same cell. The list has to be bound to a board by InitData before it passes
 * anything on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "stage/records/containers.h"
#include "stage/records/footprint.h"

namespace lh {
namespace {

/// A kind of two by two cells that counts down its hits, as the kinds' rules do: the board is handed to each call.
struct Crate {
  Footprint Cells() const { return BlockOfCells(point, 2, 2); }
  void InitBlock(GameArea& area) const {
    obstacles::WriteKind(area, point, GameElements::Machine, hp, obstacles::Overwrite::UnlessHeld);
  }
  void EatBlockStart(GameArea& /*area*/, HitType hit) {
    hits.push_back(hit);
    --hp;
  }
  // Clears the board's layer but leaves the list alone; the list itself takes out a crate that is
  // used up.
  void EatBlockEnd(GameArea& area) {
    if (IsUsedUp()) {
      obstacles::ClearKind(area, point, GameElements::Machine);
    }
  }
  bool IsUsedUp() const { return hp <= 0; }

  Position point;
  int hp = 2;
  std::vector<HitType> hits;
};

// The base is given this type as a parameter and reaches the records through Items().
struct ListCrate : ObstacleList<ListCrate, Crate> {
  RecordList<Crate> crates;
  const RecordList<Crate>& Items() const { return crates; }
};

class ObstacleListTest : public BoardTest {
 protected:
  ListCrate& Lay(std::vector<Position> anchors) {
    Start("r g b\ny p r\nb r g");
    ListCrate staged;
    for (const Position anchor : anchors) {
      staged.crates.Add({.point = anchor});
    }
    // As the board copies a stage's list for a play.
    m_crates = staged;
    // Binding comes after the assignment, because a copied list belongs to no board.
    m_crates.InitData(*board);
    return m_crates;
  }

  const GridData& Layer(int x, int y) const {
    return board->GridDatas[x][y]->Grids.at(board->GetElementLayerIndex(GameElements::Machine));
  }

  ListCrate m_crates;
};

TEST_F(ObstacleListTest, OnlyTheAnchorHoldsTheKindAndTheListAnswersForEveryCell) {
  ListCrate& crates = Lay({{0, 0}});
  EXPECT_EQ(Layer(0, 0).element, GameElements::Machine);
  EXPECT_EQ(Layer(0, 0).hp, 2);
  EXPECT_EQ(Layer(1, 1).element, GameElements::None);
  for (const Position cell : BlockOfCells({0, 0}, 2, 2)) {
    EXPECT_TRUE(crates.InRange(cell.x, cell.y)) << cell.ToString();
  }
  EXPECT_FALSE(crates.InRange(2, 0));
  EXPECT_EQ(crates.GetBlock(2, 2), nullptr);
}

// Both crates cover (1, 1), and the one added first takes the hit there. Its second hit, at (0,
// 1), brings hp from 2 to 0 and removes it. The shared pointers taken beforehand keep both records
// readable after that.
TEST_F(ObstacleListTest, AHitAnywhereReachesTheFirstCrateOverTheCellAndAUsedUpOneLeaves) {
  ListCrate& crates = Lay({{0, 0}, {1, 1}});
  const std::shared_ptr<Crate> first = crates.crates[0];
  const std::shared_ptr<Crate> second = crates.crates[1];
  crates.EatBlockStart(1, 1, HitType::Match);
  crates.EatBlockEnd(1, 1);
  EXPECT_EQ(first->hits.size(), 1u);
  EXPECT_TRUE(second->hits.empty());

  crates.EatBlockStart(0, 1, HitType::Bomb);
  crates.EatBlockEnd(0, 1);
  EXPECT_EQ(crates.crates.size(), 1u);
  EXPECT_EQ(Layer(0, 0).element, GameElements::None);
  // Where the two met, the one left answers now.
  EXPECT_EQ(crates.GetBlock(1, 1), second);
  crates.EatBlockStart(2, 2, HitType::Match);
  crates.EatBlockEnd(2, 2);
  EXPECT_EQ(second->hp, 1);
}

// A copy has records of its own with the hit points reached so far, here 1, so a hit on one list
// cannot change the other.
TEST_F(ObstacleListTest, APlayStartsFromTheStagesRecordsAndACopyBelongsToNoBoard) {
  ListCrate& crates = Lay({{0, 0}});
  crates.EatBlockStart(0, 0, HitType::Match);
  const ListCrate copy = crates;
  EXPECT_EQ(copy.Board(), nullptr);
  EXPECT_EQ(copy.crates[0]->hp, 1);
  EXPECT_NE(copy.crates[0], crates.crates[0]);
  ListCrate unbound = copy;
  // Unbound, it passes nothing on.
  unbound.EatBlockStart(0, 0, HitType::Match);
  EXPECT_EQ(unbound.crates[0]->hp, 1);
}

}  // namespace
}  // namespace lh

/*
 * Follows boosters chosen before a level from the choice to the board. The start takes them from
 * the inventory, empties the choice and queues the pieces to place; the flow then passes through
 * PrePlaying, where they land, and on to Playing. The later cases call the queue and the cell
 * picker directly to reach their limits.
 */
#include <map>

#include "board/game_area.h"
#include "level/level_input_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using enum GameItem;

constexpr std::string_view kOpenBoard = R"(o o o o o
                                           o o o o o
                                           o o o o o
                                           o o o o o)";

class PreLevelItemsTest : public LevelInputTest {
 protected:
  // The choice is static on GameLogic and outlives the controller, so without this a booster could
  // reach the next test.
  void TearDown() override { GameLogic::ClearPreGameItems(); }

  // Counts pieces by element over the whole board array. Empty cells and plain pieces are skipped,
  // so an element that is absent has no entry.
  std::map<GameElements, int> Specials() {
    std::map<GameElements, int> specials;
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        const GameBlock* piece = Board().GetBlock(x, y);
        if (piece && piece->Element() != GameElements::Block) {
          ++specials[piece->Element()];
        }
      }
    }
    return specials;
  }
};

TEST_F(PreLevelItemsTest, ChosenBoostersAreTakenFromTheInventoryAndLandBeforeTheFirstMove) {
  for (GameItem item : {ItemPreGame_Rainbow, ItemPreGame_Bomb, ItemPreGame_DoubleFly}) {
    // Two are added so that a count of 1 after the start shows that exactly one was used.
    m_items.AddItem(item, 2, 0, "test");
  }
  GameLogic::StartStageItem = {ItemPreGame_Rainbow, ItemPreGame_Bomb, ItemPreGame_DoubleFly};
  StartLevel(kOpenBoard);
  KeepOpen();
  for (GameItem item : {ItemPreGame_Rainbow, ItemPreGame_Bomb, ItemPreGame_DoubleFly}) {
    EXPECT_EQ(m_items.GetItemCount(item), 1);
  }
  EXPECT_EQ(GameLogic::StartStageItem, (std::array{None, None, None}));
  EXPECT_EQ(logic->m_useItemCount, 3);
  // The bomb booster gives a line piece first, and then the bomb; the double flying bomb gives no piece.
  ASSERT_EQ(logic->m_prePlayingItem.size(), 3u);
  EXPECT_EQ(logic->m_prePlayingItem[1].item, Item_AddStep_LineBomb);
  EXPECT_EQ(logic->m_prePlayingItem[2].item, ItemPreGame_Bomb);
  EXPECT_TRUE(logic->IsUsingDoubleFly);

  BeginPlay();
  ASSERT_TRUE(RunUntilFlow(TGameFlow::EGameState_PrePlaying, 2));
  ASSERT_TRUE(RunUntilFlow(TGameFlow::EGameState_Playing, 5));
  EXPECT_TRUE(logic->m_prePlayingItem.empty());
  std::map<GameElements, int> specials = Specials();
  // The line piece may lie either way, so both kinds are added up. Reading an absent kind through
  // the brackets gives 0.
  const int lines = specials[GameElements::LineHorizontal] + specials[GameElements::LineVertical];
  EXPECT_EQ(specials[GameElements::Rainbow], 1);
  EXPECT_EQ(specials[GameElements::Bomb], 1);
  EXPECT_EQ(lines, 1);
}

// With no piece to place the arrival of the doubled flying bombs still plays, once the board has shown.
TEST_F(PreLevelItemsTest, TheDoubleFlyingBombArrivesAloneToo) {
  m_items.AddItem(ItemPreGame_DoubleFly, 1, 0, "test");
  GameLogic::StartStageItem = {ItemPreGame_DoubleFly, None, None};
  StartLevel(kOpenBoard);
  KeepOpen();
  EXPECT_TRUE(logic->m_prePlayingItem.empty());
  EXPECT_TRUE(logic->needPlayDoubleFlyAgile);
  BeginPlay();
  RunLevel(1);
  EXPECT_FALSE(logic->needPlayDoubleFlyAgile);
  EXPECT_TRUE(logic->IsUsingDoubleFly);
}

TEST_F(PreLevelItemsTest, ItemsWaitUntilTheBoardHasEnoughPlainPieces) {
  StartLevel(R"(r g r r
                g r y b)");
  KeepOpen();
  // The board has eight plain pieces, so nine items are one more than it can take.
  for (int i = 0; i < 9; ++i) {
    logic->AddPrePlayingItem(ItemPreGame_Rainbow, PrePlayingItems::Type::AddStep);
  }
  BeginPlay();
  RunLevel(1);
  // The wait does not hold up the level: play begins while all nine items stay queued.
  EXPECT_EQ(logic->m_gameFlow, TGameFlow::EGameState_Playing);
  EXPECT_EQ(logic->m_prePlayingItem.size(), 9u);
}

TEST_F(PreLevelItemsTest, KeptApartARainbowAvoidsTheSidesOfCellsAlreadyTakenWhileItCan) {
  StartLevel(kOpenBoard);
  KeepOpen();
  logic->m_randomKeepDistanceForRainbow = true;
  // The taken cell (1,0) shares a side with all three of these, so keeping a distance is
  // impossible.
  logic->m_PrePlayingItemValidatePos = {{0, 0}, {2, 0}, {1, 1}};
  logic->m_usedPrePlayingItemPos = {{1, 0}};
  // Every valid cell touches the taken one: then any of them will do.
  const Position first = logic->GetPrePlayingItemPosition(true);
  EXPECT_TRUE(first == Position(0, 0) || first == Position(2, 0) || first == Position(1, 1)) << first.ToString();
  // Now (3,3) is the one valid cell that does not touch (1,0), so the result is certain despite
  // the random choice.
  logic->m_PrePlayingItemValidatePos = {{0, 0}, {2, 0}, {3, 3}};
  EXPECT_EQ(logic->GetPrePlayingItemPosition(true), Position(3, 3));
}

}  // namespace
}  // namespace lh

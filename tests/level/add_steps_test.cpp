/*
 * Checks how a level that ran out of steps goes on, either by a bought offer or by prizes of the
 * wheel. Both ways add steps, put hammers into the inventory and queue the add-step pieces in
 * m_prePlayingItem, then set the flow back to playing.
 */
#include "board/element_counter.h"
#include "board/game_area.h"
#include "events/rewards/common_reward.h"
#include "level/level_fixture.h"
#include "shell/data/db.h"
#include "shell/data/game_user_item_manager.h"
#include "stage/config/add_step_config.h"

namespace lh {
namespace {

using enum TGameFlow;

class AddStepsTest : public LevelTest {
 protected:
  // Brings the level to its failed end: no steps left, then the finish check, then up to a second
  // for the flow to reach UnStart.
  void RunOut() {
    Begin(R"(r g r r
             g r y b)");
    Board().LeftSteps(0);
    logic->CheckStageFinish();
    ASSERT_TRUE(RunUntilFlow(EGameState_UnStart, 1));
  }

  int Items(GameItem item) { return GameUserItemManager::Instance->GetItemCount(item); }
};

TEST_F(AddStepsTest, AnOfferAddsItsStepsQueuesItsPiecesAndReturnsToPlay) {
  RunOut();
  // The last drop moves along with the added steps, 7 + 5 = 12, so the bomb's drop interval is not
  // shortened by them.
  Board().GetElementCounter(GameElements::Bomb).lastDropStep = 7;
  const int hammers = Items(GameItem::ItemInGame_Hammer);
  AddStepConfig offer{.price = 9, .step = 5};
  offer.extras = {{GameItem::ItemInGame_Hammer, 1}, {GameItem::Item_AddStep_LineBomb, 2}};
  logic->AddStepExtras(offer, false);

  EXPECT_EQ(logic->m_gameFlow, EGameState_Playing);
  EXPECT_EQ(Board().LeftSteps(), 5);
  EXPECT_EQ(logic->m_extraSteps, 5);
  EXPECT_EQ(logic->m_analyticsStepTime, 1);
  EXPECT_EQ(logic->m_failReason, TGameFailReason::None);
  EXPECT_FALSE(logic->m_hasProgressFinished);
  EXPECT_EQ(Board().GetElementCounter(GameElements::Bomb).lastDropStep, 12);
  EXPECT_EQ(Items(GameItem::ItemInGame_Hammer), hammers + 1);
  // The two line bombs become two entries of their own; the hammer is not among them.
  ASSERT_EQ(logic->m_prePlayingItem.size(), 2U);
  EXPECT_EQ(logic->m_prePlayingItem[0].item, GameItem::Item_AddStep_LineBomb);
  EXPECT_EQ(logic->m_prePlayingItem[0].type, PrePlayingItems::Type::AddStep);
  EXPECT_EQ(DB::GetInt("TotalAddStepCount"), 1);
}

TEST_F(AddStepsTest, WheelPrizesAddStepsAndPiecesAndPutAHammerIntoTheInventory) {
  RunOut();
  const int hammers = Items(GameItem::ItemInGame_Hammer);
  logic->GetAddStepDrawReward({{.type = ResType::Step, .count = 3},
                               {.type = ResType::Coin, .count = 100},
                               {.type = ResType::Item, .gameItem = GameItem::ItemInGame_Hammer, .count = 1},
                               {.type = ResType::Item, .gameItem = GameItem::Item_AddStep_Bomb, .count = 1}});
  EXPECT_EQ(logic->m_gameFlow, EGameState_Playing);
  EXPECT_EQ(Board().LeftSteps(), 3);
  // Unlike an offer, the wheel does not count here.
  EXPECT_EQ(logic->m_analyticsStepTime, 0);
  EXPECT_EQ(Items(GameItem::ItemInGame_Hammer), hammers + 1);
  ASSERT_EQ(logic->m_prePlayingItem.size(), 1U);
  EXPECT_EQ(logic->m_prePlayingItem[0].item, GameItem::Item_AddStep_Bomb);

  // Coins alone add no steps and leave the flow as it is.
  logic->GetAddStepDrawReward({{.type = ResType::Coin, .count = 100}});
  EXPECT_EQ(Board().LeftSteps(), 3);
  EXPECT_EQ(logic->m_gameFlow, EGameState_Playing);
}

}  // namespace
}  // namespace lh

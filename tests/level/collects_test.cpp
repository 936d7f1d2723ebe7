#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/game_area.h"
#include "level/game_logic.h"
#include "platform/core/enum_names.h"
#include "platform/scene/time.h"
#include "shell/time/timer.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using Kind = GameElements;
using Color = TBlockColor;

/// A controller over a small board, with targets and curtains set by each test. Without content every flight lands
/// once its delay has passed on the game clock.
class CollectTest : public BoardTest {
 protected:
  CollectTest() { Timing(); }

  GameLogic& Begin(std::string_view text = "r g b\ny p r\nb r g") {
    Start(text);
    return AddController();
  }

  CollectItem& Target(int index, Kind element, int targetNum, Color color = Color::None) {
    CollectItem& target = board->CollectTargets[index];
    target = CollectItem();
    target.target = element;
    target.color = color;
    target.targetNum = target.temp_targetNum = targetNum;
    return target;
  }

  /// A curtain over the cells, wanting that many units.
  Curtain& AddCurtain(Position from, Position to, Kind element, int targetNum, Color color = Color::None) {
    Curtain& curtain = board->Curtains.curtains.Add({.pointStart = from, .pointEnd = to});
    curtain.collectItem.target = element;
    curtain.collectItem.color = color;
    curtain.collectItem.targetNum = targetNum;
    board->Curtains.InitData(*board);
    return curtain;
  }

  /// A start delay that keeps a flight in the air until the timers run.
  static constexpr float kInFlight = 0.5f;

  /// Lets the delayed calls of that much game time run: flights land.
  static void RunTimers(float seconds = 1) {
    Timer::Advance(seconds);
    Timer::Update();
  }
};

TEST_F(CollectTest, AUnitIsCountedAtOnceAndItsLandingAsksForTheCheck) {
  GameLogic& logic = Begin();
  CollectItem& red = Target(0, Kind::Block, 1, Color::Red);
  int raised = 0;
  logic.OnTargetCollect = [&] { ++raised; };

  EXPECT_TRUE(logic.AddCollect(0, 0, Kind::Block, Color::Red, kInFlight));
  EXPECT_EQ(red.currentNum, 1);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(logic.needCheckStage);
  // Complete: nothing more is taken, and the caller plays the eat effect itself.
  EXPECT_FALSE(logic.AddCollect(1, 0, Kind::Block, Color::Red, -1));
  EXPECT_EQ(red.currentNum, 1);
  EXPECT_EQ(raised, 1);

  RunTimers();
  EXPECT_TRUE(logic.needCheckStage);
}

TEST_F(CollectTest, WhatAUnitAnswersDependsOnHowItsKindIsShown) {
  struct Case {
    Kind element;
    bool answer;
  };
  // A stone is used up in place, a colour machine shows itself, a piece flies; a kind no target counts is refused.
  for (const Case test : {Case{Kind::Stone, false}, Case{Kind::ColorMachine, true}, Case{Kind::Block, true}}) {
    SCOPED_TRACE(EnumName(test.element));
    GameLogic& logic = Begin();
    CollectItem& target = Target(0, test.element, 1);
    EXPECT_EQ(logic.AddCollect(0, 0, test.element, Color::None, -1), test.answer);
    EXPECT_EQ(target.currentNum, 1);
    EXPECT_FALSE(logic.AddCollect(0, 0, Kind::Ice, Color::None, -1));
    RunTimers();
    // The kind that shows itself lands its unit on its own.
    EXPECT_EQ(logic.needCheckStage, test.element != Kind::ColorMachine);
  }
}

TEST_F(CollectTest, ATargetOfNoNumberCountsEveryUnitAndNeverCompletes) {
  GameLogic& logic = Begin();
  CollectItem& any = Target(0, Kind::Block, 0);
  for (int unit = 0; unit < 5; ++unit) {
    EXPECT_TRUE(logic.AddCollect(0, 0, Kind::Block, Color::Green, -1));
  }
  RunTimers();
  EXPECT_EQ(any.currentNum, 5);
  EXPECT_FALSE(logic.needCheckStage);
}

// A booster's hit at the end of a won level can collect a tile that is already emptied: it is of no kind, and no
// unused goal takes it, which would fly it there with a sound of no name.
TEST_F(CollectTest, ATileOfNoKindCountsTowardsNoGoal) {
  GameLogic& logic = Begin();
  Target(0, Kind::Block, 3, Color::Red);
  EXPECT_FALSE(logic.AddCollect(0, 0, Kind::None, Color::None, -1));
  for (const CollectItem& target : board->CollectTargets) {
    EXPECT_EQ(target.currentNum, 0);
  }
}

TEST_F(CollectTest, UnitsOfOneBurstStartOneAfterAnotherUpToTheEatTime) {
  GameLogic& logic = Begin();
  Target(0, Kind::Block, 0);
  const float longest = GameUitil::GetEatDuration(Kind::Block, 1);
  Time::Advance(1);
  float delay = 0;
  for (int unit = 0; unit < 20; ++unit) {
    logic.AddCollect(0, 0, Kind::Block, Color::Red, -1);
    EXPECT_FLOAT_EQ(logic.m_collectDely, delay) << unit;
    delay = std::min(delay + 0.05f, longest);
  }
  Time::Advance(0.06);
  logic.AddCollect(0, 0, Kind::Block, Color::Red, -1);
  EXPECT_EQ(logic.m_collectDely, 0);
}

TEST_F(CollectTest, ATimedStageTakesOnlyRewardsAndPaysThemOnLanding) {
  GameLogic& logic = Begin();
  board->StageType = StageType::TimeReward;
  board->RewardCoin = 7;
  Target(0, Kind::Block, 5);
  EXPECT_FALSE(logic.AddCollect(0, 0, Kind::Block, Color::Red, -1));
  EXPECT_TRUE(logic.AddCollect(0, 0, Kind::Reward, Color::None, kInFlight));
  EXPECT_EQ(logic.m_stageRewardCoin, 0);
  RunTimers();
  EXPECT_EQ(logic.m_stageRewardCoin, 7);
  EXPECT_EQ(board->CollectTargets[0].currentNum, 0);
}

TEST_F(CollectTest, CurtainsTakeTheirUnitsInListOrderBeforeTheTargets) {
  GameLogic& logic = Begin("r g b\ny p r\nb r g");
  Curtain& first = AddCurtain({0, 0}, {0, 0}, Kind::Block, 2);
  Curtain& second = AddCurtain({2, 2}, {2, 2}, Kind::Block, 1);
  CollectItem& target = Target(0, Kind::Block, 0);
  for (int unit = 0; unit < 4; ++unit) {
    EXPECT_TRUE(logic.AddCollect(1, 1, Kind::Block, Color::Purple, kInFlight));
  }
  EXPECT_EQ(first.collectItem.currentNum, 2);
  EXPECT_EQ(second.collectItem.currentNum, 1);
  EXPECT_EQ(target.currentNum, 1);
  // The badges count down as the flights land, and the curtains break up with the last.
  EXPECT_EQ(first.collectItem.temp_currentNum, 0);
  EXPECT_EQ(board->Curtains.curtains.size(), 2u);
  RunTimers();
  EXPECT_TRUE(board->Curtains.curtains.empty());
  EXPECT_FALSE(board->HasGridElement(0, 0, Kind::Curtain));
}

TEST_F(CollectTest, PiecesFreedByACurtainFallWithItsLastLanding) {
  GameLogic& logic = Begin("r g\n. b");
  AddCurtain({0, 0}, {0, 0}, Kind::Block, 1);
  board->DropDown(0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Dump(), Board("r g\n. b"));
  logic.AddCollect(1, 1, Kind::Block, Color::Blue, kInFlight);
  RunTimers();
  ASSERT_TRUE(Settle());
  ASSERT_NE(board->GetBlock(0, 1), nullptr);
  EXPECT_EQ(board->GetBlock(0, 1)->color, Color::Red);
  EXPECT_TRUE(board->Curtains.curtains.empty());
}

TEST_F(CollectTest, ACurtainAndTheTargetsAcceptColoursByOneRule) {
  struct Case {
    Kind wanted;
    Color curtainColor;
    Kind element;
    Color color;
    bool taken;
  };
  for (const Case test : {
           Case{Kind::Block, Color::Red, Kind::Block, Color::Red, true},
           Case{Kind::Block, Color::Red, Kind::Block, Color::Blue, false},
           Case{Kind::Block, Color::None, Kind::Block, Color::Blue, true},
           Case{Kind::Stone, Color::Red, Kind::Stone, Color::Green, true},
           Case{Kind::Stone, Color::Red, Kind::Stone, Color::None, false},
           Case{Kind::Stone, Color::None, Kind::Stone, Color::Green, false},
           Case{Kind::Ice, Color::Red, Kind::Ice, Color::None, true},
       }) {
    SCOPED_TRACE(EnumName(test.wanted) + " " + EnumName(test.curtainColor) + " takes " + EnumName(test.color));
    Begin();
    const Curtain& curtain = AddCurtain({0, 0}, {0, 0}, test.wanted, 3, test.curtainColor);
    EXPECT_EQ(board->Curtains.IsTarget(test.element, test.color), test.taken);
    EXPECT_EQ(board->Curtains.GetBlock(test.element, test.color).get(), test.taken ? &curtain : nullptr);
  }
}

TEST_F(CollectTest, APlainStoneGoesToTheCurtainThatWantsPlainStones) {
  GameLogic& logic = Begin();
  const Curtain& coloured = AddCurtain({0, 0}, {0, 0}, Kind::Stone, 1, Color::Red);
  const Curtain& plain = AddCurtain({2, 2}, {2, 2}, Kind::Stone, 1);
  logic.AddCollect(1, 1, Kind::Stone, Color::None, -1);
  EXPECT_EQ(coloured.collectItem.currentNum, 0);
  EXPECT_EQ(plain.collectItem.currentNum, 1);
}

TEST_F(CollectTest, UnitsThatShowThemselvesLandOnTheirCurtainOnce) {
  struct Case {
    Kind element;
    bool hat;
  };
  for (const Case test : {Case{Kind::ColorMachine, false}, Case{Kind::CupsBox, false}, Case{Kind::Hat, true}}) {
    SCOPED_TRACE(EnumName(test.element));
    GameLogic& logic = Begin();
    const Curtain& curtain = AddCurtain({0, 0}, {1, 0}, test.element, 2);
    // A target of the same kind must not take the landing of a unit that went to the curtain.
    CollectItem& target = Target(0, test.element, 5);
    EXPECT_TRUE(logic.AddCollect(2, 2, test.element, Color::None, -1));
    if (test.hat) {
      logic.AddHatCollect(2, 2);
    }
    RunTimers();
    EXPECT_EQ(curtain.collectItem.currentNum, 1);
    EXPECT_EQ(curtain.collectItem.temp_currentNum, 1);
    EXPECT_EQ(target.currentNum, 0);
    EXPECT_FALSE(logic.needCheckStage);
  }
}

TEST_F(CollectTest, AKindThatShowsItselfFliesItsPieceToWhereItWasCounted) {
  GameLogic& logic = Begin();
  CollectItem& target = Target(1, Kind::HardMachine, 1);
  EXPECT_TRUE(logic.CollectBySelf(0, 0, Kind::HardMachine, kInFlight));
  EXPECT_EQ(target.currentNum, 1);
  EXPECT_FALSE(logic.needCheckStage);
  RunTimers();
  EXPECT_TRUE(logic.needCheckStage);
  EXPECT_FALSE(logic.CollectBySelf(0, 0, Kind::HardMachine, -1));
}

TEST_F(CollectTest, ALandingAfterTheCurtainHasGoneIsIgnored) {
  GameLogic& logic = Begin();
  AddCurtain({0, 0}, {0, 0}, Kind::Block, 3);
  const std::shared_ptr<Curtain> removed = board->Curtains.curtains.front();
  logic.AddCollect(1, 1, Kind::Block, Color::Red, kInFlight);
  board->Curtains.RemoveBlock(0, 0);
  RunTimers();
  EXPECT_EQ(removed->collectItem.temp_currentNum, 0);
}

TEST_F(CollectTest, SnowFliesOnlyToAnOpenSnowTarget) {
  GameLogic& logic = Begin();
  CollectItem& snow = Target(0, Kind::SnowMaker, 1);
  logic.PlayCollectSnowEffect(0, 0, 0);
  RunTimers();
  // The flake's landing finds the count of its unit, which the caller takes after the flight.
  EXPECT_FALSE(logic.needCheckStage);
  snow.currentNum = 1;
  logic.PlayCollectSnowEffect(0, 0, 0);
  RunTimers();
  EXPECT_FALSE(logic.needCheckStage);
}

TEST_F(CollectTest, AFestivalCoinIsCountedAtOnce) {
  GameLogic& logic = Begin();
  logic.CollectFestivalCoin(0, 0, 0.5f);
  EXPECT_EQ(logic.GetFestivalRewardCoin(), 1);
}

}  // namespace
}  // namespace lh

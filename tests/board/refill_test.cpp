/*
 * Checks what a refilled cell gets: the kind of the new tile under the drop rules, its colour from
 * the seeded random stream, and the counts left behind. The fixture starts a board with one birth
 * cell, then empties and refills that cell with a chosen number of steps left, so a run of births
 * reads as a string of letters. Counters and the random stream belong to the board and carry over
 * between births, so the order of births in a test matters. The last tests cover the initial fill
 * and the counts taken over a whole board.
 */
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/board_fixture.h"
#include "board/element_counter.h"
#include "board/game_area.h"
#include "board/game_random.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using Kind = GameElements;

constexpr Position kBirthCell{0, 0};

// Entry `kind` of the cell's list is 1 when that kind may be born there. The resize gives new
// entries zero, so kinds not named stay out. A second call for the same cell adds kinds and takes
// none away.
void AllowBirth(StageData& stage, Position cell, std::initializer_list<Kind> kinds) {
  std::vector<int>& allowed = stage.Births.target.at(cell.ToInt()).target;
  allowed.resize(kElementCount);
  for (const Kind kind : kinds) {
    allowed[static_cast<int>(kind)] = 1;
  }
}

// A kind no case expects turns into `?`, so it shows up in the compared string as a mismatch.
char Letter(Kind kind) {
  switch (kind) {
    case Kind::Block:
      return '.';
    case Kind::Bomb:
      return 'B';
    case Kind::Fruit:
      return 'F';
    case Kind::Reward:
      return 'R';
    default:
      return '?';
  }
}

class RefillTest : public BoardTest {
 protected:
  /// A one-cell board whose cell is born into as the rules allow; the drop rules of `kind` when given.
  void StartBirthCell(Kind kind, std::shared_ptr<SpecialEditorDropConfig> config) {
    m_stage = ParseStage(".");
    // Plain blocks are allowed beside the kind under test, so a birth the rules refuse still has
    // something to bring.
    AllowBirth(*m_stage, kBirthCell, {Kind::Block, kind});
    m_stage->dropConfigs[static_cast<int>(kind)] = std::move(config);
    Start(*m_stage);
  }

  /// The kind of a new tile at the birth cell, with that many steps left.
  Kind BirthAt(int stepsLeft) {
    // Written to the field itself: `LeftSteps(n)` would also announce the change and, at 0, ask
    // for the stage check.
    board->leftSteps = stepsLeft;
    // Removes the tile of the previous birth, since the cell has to be empty to take a new one.
    // The board is not restarted, so its drop counters keep running.
    board->MakeBlockFree(kBirthCell.x, kBirthCell.y);
    EXPECT_TRUE(board->CreateBlock(kBirthCell.x, kBirthCell.y, kBirthCell.x, kBirthCell.y, false, false));
    return board->GetBlock(kBirthCell.x, kBirthCell.y)->element;
  }

  // All births happen on one board, so each letter depends on the births before it as well as on
  // its own step count.
  std::string Births(const std::vector<int>& stepsLeft) {
    std::string kinds;
    for (const int steps : stepsLeft) {
      kinds += Letter(BirthAt(steps));
    }
    return kinds;
  }

  // Held by the fixture so that the stage outlives the call that starts the board on it.
  std::shared_ptr<StageData> m_stage;
};

// ---- Which kind a birth brings

struct DropCase {
  std::string name;
  Kind kind;
  SpecialEditorDropConfig config;
  // False gives the stage a null config, which is not the same as a config full of zeros: a reward
  // without rules is born every time.
  bool configured = true;
  /// The steps left at each birth.
  std::vector<int> stepsLeft;
  /// What each birth brings: . for a plain block, else the kind's letter.
  std::string expected;
};

// A `maxDropCount` of 0 sets no cap: `Rules(3)` leaves it at 0 and still yields three bombs.
SpecialEditorDropConfig Rules(int minCount, int dropSpace = 0, int spaceCount = 0, int maxDropCount = 0) {
  SpecialEditorDropConfig config;
  config.minCount = minCount;
  config.dropSpace = dropSpace;
  config.spaceCount = spaceCount;
  config.maxDropCount = maxDropCount;
  return config;
}

class DropRulesTest : public RefillTest, public testing::WithParamInterface<DropCase> {};

TEST_P(DropRulesTest, DecideEachBirth) {
  const DropCase& test = GetParam();
  StartBirthCell(test.kind, test.configured ? std::make_shared<SpecialEditorDropConfig>(test.config) : nullptr);
  EXPECT_EQ(Births(test.stepsLeft), test.expected);
}

// Six births at an unchanged step count, so that only the counts of earlier drops can tell one
// birth from the next.
const std::vector<int> kSameStep(6, 20);

// The burst case has a space of 5 and a burst of 2. At 20 and 16 steps left fewer than 5 are used,
// so nothing drops. At 15 two bombs drop and the third birth stays plain. At 11 only 4 more steps
// are used, and at 10 the next burst begins.
const DropCase kDropCases[] = {
    {"KindWithoutRulesIsNeverBorn", Kind::Bomb, {}, false, kSameStep, "......"},
    {"RewardWithoutRulesIsBornEveryTime", Kind::Reward, {}, false, kSameStep, "RRRRRR"},
    {"AllZeroRulesMeanNone", Kind::Bomb, {}, true, kSameStep, "......"},
    {"BombDropsAtTheFirstBirthsUpToItsMinimum", Kind::Bomb, Rules(3), true, kSameStep, "BBB..."},
    {"OtherKindsSkipABirthAfterEachDrop", Kind::Fruit, Rules(3), true, kSameStep, "F.F.F."},
    {"CapForTheLevelStopsEvenTheMinimum", Kind::Bomb, Rules(3, 0, 0, 2), true, kSameStep, "BB...."},
    {"BurstOfTwoOnceFiveStepsAreUsed", Kind::Bomb, Rules(0, 5, 2), true, {20, 16, 15, 15, 15, 11, 10}, "..BB..B"},
};

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so a case
// name must not contain spaces.
INSTANTIATE_TEST_SUITE_P(Refill, DropRulesTest, testing::ValuesIn(kDropCases),
                         [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

TEST_F(RefillTest, RelationWaitsUntilEnoughOfTheOtherKindWereDestroyed) {
  // A minimum of 100 keeps a bomb due at each birth here, so a plain block can only come from the
  // relation.
  SpecialEditorDropConfig config = Rules(100);
  config.relation.target[Kind::Stone] = {4, 0};
  StartBirthCell(Kind::Bomb, std::make_shared<SpecialEditorDropConfig>(config));
  GameArea::GameCounter& stones = board->GetGameCounter(Kind::Stone);

  // The setter takes a running total. Four destroyed stones are not yet enough for the `{4, 0}`
  // relation; the fifth is.
  stones.totalDestoryCount(4);
  EXPECT_EQ(BirthAt(20), Kind::Block);
  stones.totalDestoryCount(5);
  EXPECT_EQ(BirthAt(20), Kind::Bomb);
  // The drop used up what was destroyed.
  EXPECT_EQ(stones.destoryCount, 0);
  // Counted from the 5 already used up: 9 - 5 = 4 is again too few, and 10 - 5 = 5 lets the next
  // bomb drop.
  stones.totalDestoryCount(9);
  EXPECT_EQ(BirthAt(20), Kind::Block);
  stones.totalDestoryCount(10);
  EXPECT_EQ(BirthAt(20), Kind::Bomb);
}

TEST_F(RefillTest, CollectTargetStopsDropsWhileTheBoardHoldsWhatItNeeds) {
  SpecialEditorDropConfig config = Rules(100);
  config.collectStop = 1;
  m_stage = ParseStage(". . .");
  AllowBirth(*m_stage, kBirthCell, {Kind::Block, Kind::Fruit});
  m_stage->dropConfigs[static_cast<int>(Kind::Fruit)] = std::make_shared<SpecialEditorDropConfig>(config);
  Start(*m_stage);
  // Set after `Start`, and on the board, because the board plays on its own copy of the stage's
  // targets.
  board->CollectTargets[0].target = Kind::Fruit;
  board->CollectTargets[0].targetNum = 3;
  board->CollectTargets[0].currentNum = 1;
  Put({1, 0}, 'r').SetElement(Kind::Fruit, false);
  Put({2, 0}, 'r').SetElement(Kind::Fruit, false);

  // One fruit is collected and two lie on the board: 1 + 2 reaches the target of 3, so no fruit is
  // born. With one of them removed 1 + 1 falls short, and drops go on.
  EXPECT_EQ(BirthAt(20), Kind::Block);
  board->MakeBlockFree(2, 0);
  EXPECT_EQ(BirthAt(20), Kind::Fruit);
}

TEST_F(RefillTest, DroppedKindIsCounted) {
  StartBirthCell(Kind::Bomb, std::make_shared<SpecialEditorDropConfig>(Rules(2)));
  BirthAt(20);
  BirthAt(20);
  const GameArea::ElementCounter& bombs = board->GetElementCounter(Kind::Bomb);
  EXPECT_EQ(bombs.dropDownCount, 2);
  EXPECT_EQ(bombs.dropDownAllCount, 2);
  // The second birth emptied the cell of the first bomb, so one bomb is on the board, yet this
  // count reads 2: `MakeBlockFree` takes nothing off it.
  EXPECT_EQ(bombs.currentCount(), 2);
}

// ---- Colours

TEST_F(RefillTest, ColoursFollowTheSeededStreamAndEveryDrawCounts) {
  // Each case repeats the expected draws on a copy of the board's stream, which pins down both the
  // colour and how many numbers the birth uses.
  struct Case {
    const char* name;
    const char* board;
    std::vector<int> weights;
    bool superLevel;
    /// The colour the birth at the first cell should get, from a copy of the board's stream.
    std::function<TBlockColor(GameRandom&)> expected;
  };
  const int colours = 6;
  const std::vector<Case> cases = {
      {"plain", ".", {}, false, [&](GameRandom& r) { return static_cast<TBlockColor>(r.Next() % colours + 1); }},
      {"weighted",
       ".",
       {2, 2, 5},
       false,
       [](GameRandom& r) {
         // The weights list one colour number for each share: 2, 2, 5 gives green two chances in
         // three and red one.
         return std::array{TBlockColor::Green, TBlockColor::Green, TBlockColor::Red}[r.Next(0, 3)];
       }},
      {"super level",
       ".",
       {},
       true,
       [&](GameRandom& r) {
         // One outcome more than there are colours: 0 to 5 become the colours 1 to 6, and 6
         // becomes `Super`.
         const int value = r.Next() % (colours + 1);
         return value == colours ? TBlockColor::Super : static_cast<TBlockColor>(value + 1);
       }},
      {"under a cage, drawn twice",
       ".@",
       {},
       false,
       [&](GameRandom& r) {
         // The first number is drawn and dropped; the second decides the colour. Skipping the
         // first would shift the draws that follow.
         r.Next();
         return static_cast<TBlockColor>(r.Next() % colours + 1);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto stage = ParseStage(test.board);
    AllowBirth(*stage, kBirthCell, {Kind::Block});
    stage->ColorWeight.target = test.weights;
    stage->SuperBlockLevel = test.superLevel;
    Start(*stage);
    // Copied after `Start`, which has already drawn from the stream for the column order. An
    // earlier copy would lag behind.
    GameRandom reference = board->m_gameRandom;
    const TBlockColor expected = test.expected(reference);
    ASSERT_TRUE(board->CreateBlock(0, 0, 0, 0, false, false));
    EXPECT_EQ(board->GetBlock(0, 0)->color, expected);
    // The next draw goes on where the birth left the stream.
    EXPECT_EQ(board->m_gameRandom.Next(), reference.Next());
    board->MakeBlockFree(0, 0);
  }
}

// ---- The initial fill

TEST_F(RefillTest, InitialFillRecoloursATileThatWouldCompleteALine) {
  struct Case {
    const char* name;
    const char* board;
    bool filled;
  };
  for (const Case& test :
       {Case{"one colour is free", "p p . y y", true}, Case{"no colour is free", "p p . g g", false}}) {
    SCOPED_TRACE(test.name);
    auto stage = ParseStage(test.board);
    // Leaves two colours to choose from, that of `p` and green. Between `p p` and `g g` either
    // would complete a line of three, so the tile is refused. Between `p p` and `y y` green is
    // still free.
    stage->ColorCount = 2;
    Start(*stage);
    EXPECT_EQ(board->CreateBlock(2, 0, 2, -1, true, true), test.filled);
    if (test.filled) {
      EXPECT_EQ(board->GetBlock(2, 0)->color, TBlockColor::Green);
      EXPECT_FALSE(board->IsHaveLine({2, 0}));
    }
    for (int x = 0; x < 5; ++x) {
      board->MakeBlockFree(x, 0);
    }
  }
}

TEST_F(RefillTest, CensusCountsTilesAndLayers) {
  // Four cells hold a tile. Two cells carry a cage, but the one written `@0` has no hits left and
  // is not counted.
  Start("r g .@\ng r$ .@0");
  board->CalcElementsCount();
  EXPECT_EQ(board->GetGameCounter(Kind::Block).currentCount, 4);
  EXPECT_EQ(board->GetGameCounter(Kind::Cage).currentCount, 1);
  EXPECT_EQ(board->GetGameCounter(Kind::Stone).currentCount, 1);
}

TEST_F(RefillTest, CarpetTargetCountsTheCellsStillBare) {
  BoardLegend legend = BoardLegend::Default();
  legend.layers['~'] = Kind::Carpet;
  Start("r~ g~ b\ny # p", legend);
  // Six cells less the hole and the two with carpet leave `b`, `y` and `p`.
  EXPECT_EQ(board->GetCarpetCollectCount(), 3);

  Start("r g", legend);
  // A board with no carpet at all has nothing to spread, so it counts 0 rather than its two bare
  // cells, and logs an error that names the stage.
  EXPECT_EQ(board->GetCarpetCollectCount(), 0);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Stage1")));
}

}  // namespace
}  // namespace lh

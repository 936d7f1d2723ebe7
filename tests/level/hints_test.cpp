#include <algorithm>

#include "board/game_area.h"
#include "level/level_input_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

struct HintCase {
  const char* name;
  const char* board;
  /// A red target makes red swaps worth twice as much.
  bool redTarget;
  Position p1;
  Position p2;
  int score;
};

class HintTest : public LevelInputTest, public testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, TheBestSwapIsHintedAndTheFirstFoundWinsATie) {
  const HintCase& c = GetParam();
  Play(c.board);
  if (c.redTarget) {
    Target(1, GameElements::Block, 10).color = TBlockColor::Red;
  }
  ASSERT_TRUE(logic->Help(true));
  EXPECT_EQ(logic->m_help.p1, c.p1);
  EXPECT_EQ(logic->m_help.p2, c.p2);
  EXPECT_EQ(logic->GetHelpScore(logic->m_help), c.score);
}

// Each swap is found from its lower or its left cell: the upward pair first, then the one to the right.
INSTANTIATE_TEST_SUITE_P(
    Boards, HintTest,
    testing::Values(
        // A line of three at the left, found first, and two lines of four: four cells and a line piece.
        HintCase{"FourBeatsThree",
                 R"(g b y g k g y y
                                                            b g g p g b g g
                                                            y p b y p y k p)",
                 false,
                 {3, 1},
                 {3, 0},
                 10 * 4 + 11},
        // The red that moves up lines up three reds, which the level wants.
        HintCase{"ATargetColourCountsTwice",
                 R"(b r r p k g y y
                                                                    r b y p g b g g
                                                                    y p b y p y k p)",
                 true,
                 {0, 1},
                 {0, 0},
                 20 * 3},
        // Two lines of three: the leftmost column is scanned first.
        HintCase{"ATieGoesToTheFirstFound",
                 R"(g b y y p k
                                                                    b g g k y y
                                                                    y p b p k p)",
                 false,
                 {0, 1},
                 {0, 0},
                 10 * 3},
        HintCase{"TwoSpecialsBeatEverything",
                 R"(g b y y p k
                                                                      b g g k B R
                                                                      y p b p k p)",
                 false,
                 {4, 1},
                 {5, 1},
                 (18 + 28 + 2) * 1000}),
    [](const auto& info) { return std::string(info.param.name); });

class HintShowTest : public LevelInputTest {};

TEST_F(HintShowTest, ASwapOfAnyPiecesDropsTheHintAndRestartsItsClock) {
  Play(R"(g b y y p k
          b g g k y y
          y p b p k p)");
  RunLevel(kFrame);
  ASSERT_TRUE(logic->m_help.result);
  logic->m_lastHelpTime = 0.5f;
  logic->ClearHelpPointOnSwitch({5, 0}, {5, 1});
  EXPECT_FALSE(logic->m_help.result);
  EXPECT_EQ(logic->m_lastHelpTime, Timer::s_currentGameTime);
}

TEST_F(HintShowTest, AnIdlePlayerSeesTheHintAfterItsIntervalButNotWithABoosterArmed) {
  Play(R"(g b y y p k
          b g g k y y
          y p b p k p)");
  const float started = logic->m_lastHelpTime;
  // The default interval and animation: 3 s and 2 s.
  RunLevel(4.8f);
  EXPECT_EQ(logic->m_lastHelpTime, started);
  RunLevel(0.4f);
  EXPECT_GT(logic->m_lastHelpTime, started + 4.9f);

  const float shown = logic->m_lastHelpTime;
  logic->UsingItem = GameItem::ItemInGame_Hammer;
  RunLevel(6);
  EXPECT_EQ(logic->m_lastHelpTime, shown);
}

/// The colours of the board's pieces, sorted.
std::string Census(const GameArea& area) {
  std::string colours;
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (const GameBlock* piece = area.GetBlock(x, y)) {
        colours += EnumName(piece->color);
      }
    }
  }
  std::ranges::sort(colours);
  return colours;
}

// Every row and column holds each colour once: no swap lines three up.
constexpr std::string_view kStuck = R"(r g b
                                       g b r
                                       b r g)";

class ReshuffleTest : public LevelInputTest {
 protected:
  /// A level whose board has lost its moves: the fill wants one, so the pieces are changed afterwards.
  void Stick(int seed) {
    Play(R"(r r g
            g b r
            b r g)",
         seed);
    Put({1, 0}, 'g');
    Put({2, 0}, 'b');
    Put({1, 1}, 'b');
    Put({2, 1}, 'r');
    ASSERT_EQ(Dump(), BoardTest::Board(kStuck));
    ASSERT_FALSE(logic->Help(false));
  }
};

TEST_F(ReshuffleTest, DealsThePiecesAgainUntilAMoveExists) {
  Stick(5);
  const std::string colours = Census(Board());
  logic->EffectStateResort();
  EXPECT_TRUE(logic->m_resortSuccess);
  EXPECT_TRUE(logic->Help(false));
  EXPECT_EQ(Census(Board()), colours);
  EXPECT_NE(Dump(), BoardTest::Board(kStuck));
}

TEST_F(ReshuffleTest, TheSameSeedDealsTheSameBoard) {
  Stick(7);
  logic->EffectStateResort();
  const std::string first = Dump();
  logic->ClearGame();
  Stick(7);
  logic->EffectStateResort();
  EXPECT_EQ(Dump(), first);
}

TEST_F(ReshuffleTest, ABoardThatNoDealCanSaveIsLost) {
  Play(R"(r g r r
          g r y b)");
  // Two pieces of each colour: no order of them lines three up.
  Put({2, 0}, 'b');
  Put({3, 0}, 'y');
  Put({1, 1}, 'b');
  Put({3, 1}, 'r');
  logic->PlayAutoResortEffect();
  RunLevel(kFrame * 3);
  EXPECT_FALSE(logic->m_resortSuccess);
  EXPECT_TRUE(RunUntilFlow(TGameFlow::EGameState_GameFaile, 1));
  EXPECT_EQ(logic->GetFailReason(), TGameFailReason::CanNotRestore);
}

TEST_F(HintShowTest, NoHintMovesAPieceThatAMachineHolds) {
  // The machine stands on the middle pieces: the green under its corner would line up three greens above it, and
  // is found before the yellow on the right.
  std::shared_ptr<StageData> stage = ParseStage(R"(g r g y p k
                                                   b g b k y y
                                                   y p y b k p)",
                                                Legend());
  Machine& machine = stage->Machines.machines.Add();
  machine.point = {1, 1};
  StartLevel(stage);
  KeepOpen();
  BeginPlay();
  ASSERT_TRUE(Board().HasGridElement(1, 1, GameElements::Machine));
  ASSERT_TRUE(logic->Help(true));
  EXPECT_EQ(logic->m_help.p1, Position(3, 1));
  EXPECT_EQ(logic->m_help.p2, Position(3, 0));
}

}  // namespace
}  // namespace lh

/*
 * Checks the rules that GameUitil holds about the kinds of elements: which can move, how
 * directions are read, how long eating takes and what a flying bomb aims for. The first tests are
 * plain ones, since those answers depend on the arguments alone. Timings also depend on the match
 * config and the skin, and scores on the board of the current level, so later tests set these up
 * first. BoardRulesTest hangs an empty board into a level, and the static functions find it there.
 */
#include "board/game_area.h"
#include "framework/framework_test.h"
#include "level/game_logic.h"
#include "shell/boot/lumenhalle_app.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using enum GameElements;

// Holds the separate sets against each other. A kind can be exchanged exactly if it is a tile and
// not stuck; what drops must be a tile, and a fixed grid element must not be one. A new kind
// entered in one set but forgotten in another fails here under its name.
TEST(ElementRules, TheSetsAgreeWithTheTableOfKinds) {
  for (const GameElements kind : EnumValues<GameElements>()) {
    SCOPED_TRACE(EnumName(kind));
    const bool isTile = !GameUitil::IsGridElement(kind);
    const bool isStuck = GameUitil::IsFixedSelf(kind) || GameUitil::IsSpecialBlock(kind) || kind == Virus;
    EXPECT_EQ(GameUitil::CanExchange(kind), isTile && !isStuck);
    EXPECT_FALSE(GameUitil::CanDropElement(kind) && !isTile);
    EXPECT_FALSE(GameUitil::IsFixedGrid(kind) && isTile);
    EXPECT_LE(GameUitil::GetElementDefaultHp(kind), GameUitil::GetElementMaxHp(kind));
    const bool isBig = std::ranges::count(GameUitil::BigGridElement, kind) > 0;
    // A scale of zero stands for no target scale. The big grid elements must have one, with
    // LampSocket as the exception, and other kinds must not.
    EXPECT_EQ(GameUitil::GetFlyBombTargetScale(kind) != Vec3(0), isBig && kind != LampSocket);
  }
}

TEST(ElementRules, ANumberThatIsNoKindIsAnsweredLikeNone) {
  // One number lies below the kinds and two above, so a lookup that took the number as an index
  // unchecked would read outside its table.
  for (const int number : {-1, 74, 100000}) {
    const auto kind = static_cast<GameElements>(number);
    EXPECT_EQ(GameUitil::GetElementLayer(kind), 5);
    EXPECT_EQ(GameUitil::GetElementMaxHp(kind), 1);
    EXPECT_EQ(GameUitil::GetCollectEffectType(kind), CollectEffectType::FlyEffect);
    EXPECT_EQ(GameUitil::GetFlyBombScore(kind, TBlockColor::None, 1), 0);
    EXPECT_EQ(GameUitil::GetElementImgStr(kind, TBlockColor::Red, 1), "");
  }
  // A real kind with another layer shows that 5 is the fallback and not the answer for everything.
  EXPECT_EQ(GameUitil::GetElementLayer(Pudding), 6);
}

TEST(ElementRules, DirectionsGoBySignsAlone) {
  using enum TDirection;
  // Directions are taken from {3, 4}, with y growing downwards. {9, 3} is six to the right and one
  // up and still counts as RightUp, since the distances play no part. The point itself has no
  // direction and falls through to LeftUp.
  const std::pair<Position, TDirection> cases[] = {
      {{3, 0}, EDir_Up},       {{9, 4}, EDir_Right},   {{3, 5}, EDir_Down},
      {{0, 4}, EDir_Left},     {{9, 3}, EDir_RightUp}, {{4, 8}, EDir_RightDown},
      {{2, 5}, EDir_LeftDown}, {{0, 3}, EDir_LeftUp},  {{3, 4}, EDir_LeftUp},
  };
  for (const auto& [to, direction] : cases) {
    EXPECT_EQ(GameUitil::GetDirFromPos({3, 4}, to), direction) << to.ToString();
  }
}

using EatTimingTest = FrameworkTest;

TEST_F(EatTimingTest, DependsOnKindHitPointsAndEdition) {
  // Differs from the fixed times in the table, so a row that expects it shows that the configured
  // time was used.
  const float usual = 0.77f;
  LumenhalleApp::MatchConfig = std::make_shared<MatchConfig>();
  LumenhalleApp::MatchConfig->EatTime = usual;
  const std::tuple<GameElements, int, float> cases[] = {
      {Block, 1, usual},         {Palette, 1, 0.6f},      {Palette, 2, usual},     {UnderCreamCan, 1, 0.33f},
      {UnderCreamCan, 2, usual}, {ChocolateBig, 0, 0.0f}, {ChocolateBig, 3, 0.6f}, {ChocolateBig, 5, 0.0f},
      {Candle, 1, 0.5667f},      {Candle, 2, 0.3833f},
  };
  for (const auto& [kind, hp, seconds] : cases) {
    EXPECT_EQ(GameUitil::GetEatDuration(kind, hp), seconds) << EnumName(kind) << " " << hp;
  }
  // At 2 hit points the can takes the usual time and its effect waits a quarter of a second; at 1
  // it has a time of its own and no delay.
  EXPECT_EQ(GameUitil::GetEatEffectDelay(UnderCreamCan, 2), 0.25f);
  EXPECT_EQ(GameUitil::GetEatEffectDelay(UnderCreamCan, 1), 0.0f);

  m_changeBuild = [](BuildSettings& build) { build.Skin = &AppSkin::Skin1(); };
  StartApp();
  // The skin changes the candle's time at 1 hit point only, from 0.5667 to 0.65; at 2 it stays at
  // 0.3833.
  EXPECT_EQ(GameUitil::GetEatDuration(Candle, 1), 0.65f);
  EXPECT_EQ(GameUitil::GetEatDuration(Candle, 2), 0.3833f);
}

class BoardRulesTest : public EngineTest {
 protected:
  BoardRulesTest() { m_level.gameArea = m_board; }

  // Asks for 3 pieces, so the target stays open until currentNum reaches 3.
  void SetTarget(int index, GameElements kind, TBlockColor color = TBlockColor::None) {
    m_board->CollectTargets[index].target = kind;
    m_board->CollectTargets[index].color = color;
    m_board->CollectTargets[index].targetNum = 3;
  }

  static int Score(GameElements kind, int hp = 1, TBlockColor color = TBlockColor::None) {
    return GameUitil::GetFlyBombScore(kind, color, hp);
  }

  std::shared_ptr<GameArea> m_board = std::make_shared<GameArea>();
  GameLogic m_level;
};

TEST_F(BoardRulesTest, FlyingBombsPreferWhatTheLevelCollects) {
  const std::tuple<GameElements, int, int, int> cases[] = {
      {Cake, 1, 100, 1000}, {Ice, 1, 70, 1000},       {Ice, 2, 90, 1000},       {Robot, 1, 110, 1200}, {Hat, 1, 0, 90},
      {Nut, 1, 1000, 1000}, {Obelisk, 1, 3002, 3002}, {Susliks, 1, 2000, 2000}, {SafeBox, 2, 0, 0},
  };
  for (const auto& [kind, hp, usual, asTarget] : cases) {
    // Carpet takes over the slot in each round, so the target of the row before cannot raise the
    // usual score. Ice at 1 then goes from 70 to 1000 as a target, while Nut has 1000 either way
    // and SafeBox stays at 0.
    SetTarget(2, Carpet);
    EXPECT_EQ(Score(kind, hp), usual) << EnumName(kind);
    SetTarget(2, kind);
    EXPECT_EQ(Score(kind, hp), asTarget) << EnumName(kind);
  }
}

TEST_F(BoardRulesTest, TargetsCountByColour) {
  SetTarget(0, Block, TBlockColor::Red);
  SetTarget(1, Stone, TBlockColor::Red);
  // For a Block the colour decides: red matches the target and scores 20, blue stays at 10. A blue
  // Stone counts towards the red target all the same, but a Stone without colour keeps its 100.
  EXPECT_EQ(Score(Block, 1, TBlockColor::Red), 20);
  EXPECT_EQ(Score(Block, 1, TBlockColor::Blue), 10);
  EXPECT_EQ(Score(Stone, 1, TBlockColor::Blue), 1000);
  EXPECT_EQ(Score(Stone), 100);
}

TEST_F(BoardRulesTest, ASourceLosesItsAppealWithItsTargetMet) {
  SetTarget(3, SnowMaker);
  EXPECT_EQ(Score(SnowMaker), 90);
  m_board->CollectTargets[3].currentNum = 3;
  EXPECT_EQ(Score(SnowMaker), 0);
}

TEST_F(BoardRulesTest, NoSpecialPieceIsLeftInAnIceCage) {
  EXPECT_TRUE(GameUitil::CanGenBomb(12, 3));
  GameBlock tile;
  // The board holds a pointer to the tile, so changing the element below changes what this cell
  // contains.
  m_board->m_blocks[12][3] = &tile;
  tile.element = Block;
  EXPECT_TRUE(GameUitil::CanGenBomb(12, 3));
  tile.element = IceCage;
  EXPECT_FALSE(GameUitil::CanGenBomb(12, 3));
}

TEST_F(BoardRulesTest, OnlyALineBoosterDrawsFromTheBoardsStream) {
  m_board->m_gameRandom.SetSeed(5);
  // Starts from the same seed and draws once a round, for the line booster only. If one of the
  // other two items drew from the board's stream as well, the two would fall out of step, and 16
  // rounds make it very unlikely that the lines still agree by chance.
  GameRandom twin(5);
  for (int round = 0; round < 16; ++round) {
    EXPECT_EQ(GameUitil::GetItemToGameElements(GameItem::Item_InfiniteBomb), Bomb);
    EXPECT_EQ(GameUitil::GetItemToGameElements(GameItem::ItemPreGame_DoubleFly), None);
    const GameElements line = twin.Next(0, 2) == 0 ? LineHorizontal : LineVertical;
    EXPECT_EQ(GameUitil::GetItemToGameElements(GameItem::Item_AddStep_LineBomb), line);
  }
}

}  // namespace
}  // namespace lh

/*
 * These tests pin down the rules particular to single obstacle kinds: which slot or cell a hit
 * takes, what happens when several hits arrive together, and what a used-up or charged obstacle
 * leaves on the board. Each one fills in a stage record, calls Play to put it on a board, and then
 * reads the obstacle from the board's own lists. Hits begun with Start overlap until Run gives
 * them time, while Land is used where the outcome of each hit matters before the next. Expected
 * values depend on that order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "elements/kinds_fixture.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;

class KindRulesTest : public KindsTest {
 protected:
  // Obstacles added to this stage without a point stand at the default anchor, the top left, which
  // is why the hits below fall on cells (0, 0) to (1, 1).
  std::shared_ptr<StageData> Square() { return ParseStage(kSquareBoard); }
};

TEST_F(KindRulesTest, ABandTapeLosesOneCellToABlastOverSeveralOfItsCells) {
  const std::shared_ptr<StageData> stage = ParseStage(R"(. . . . g
                                                          r y b r y)");
  BandTape& tape = stage->BandTapes.bandTypes.Add();
  tape.growDir = TDirection::EDir_Right;
  tape.coverLength = 3;
  Play(*stage);
  // All three hits begin before any time passes, so they count as one blast. Counted singly they
  // would take the length from 3 to 0; it must drop only to 2, and the cell lost is the far one, x
  // = 3.
  for (const int x : {1, 2, 3}) {
    Start(Hit{{x, 0}});
  }
  Run(1.5f);
  const auto& played = board->BandTapes.bandTypes;
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0]->coverLength, 2);
  EXPECT_TRUE(board->BandTapes.InRange(2, 0));
  EXPECT_FALSE(board->BandTapes.InRange(3, 0));
}

TEST_F(KindRulesTest, AColourMachineSwitchesOffOnlyTheFirstSlotOfTheHitsColour) {
  const std::shared_ptr<StageData> stage = Square();
  // Red stands in slots 0 and 2, so the first red hit must leave slot 2 on. The hit points left
  // follow the slots: 4, then 3 after red, 3 after yellow, 2 after the second red and 1 after the
  // line bomb.
  stage->ColorMachines.colorMachines.Add().dataColors = {C::Red, C::Green, C::Red, C::Blue};
  Play(*stage);
  const ColorMachine& machine = *board->ColorMachines.colorMachines[0];

  Land({{1, 1}, HitType::SideMatch, C::Red});
  EXPECT_EQ(machine.hits, (std::array{true, false, false, false}));
  Land({{1, 1}, HitType::SideMatch, C::Yellow});  // no slot wants it
  EXPECT_EQ(machine.GetCurrentHP(), 3);
  Land({{0, 1}, HitType::SideMatch, C::Red});
  EXPECT_EQ(machine.hits, (std::array{true, false, true, false}));
  Land({{0, 0}, HitType::LineBomb});  // a strong hit takes a slot of any colour
  EXPECT_EQ(machine.GetCurrentHP(), 1);
  EXPECT_EQ(board->ColorMachines.colorMachines.size(), 1u);
}

TEST_F(KindRulesTest, AColourMachineDrawsEveryUnsetSlotWhateverItsHitPoints) {
  const std::shared_ptr<StageData> stage = Square();
  ColorMachine& one = stage->ColorMachines.colorMachines.Add();
  // Only slot 0 has a colour. The other three are given drawn colours as well but start out as
  // already hit, which leaves one slot to play, in line with hp.
  one.hp = 1;
  one.dataColors = {C::Red, C::None, C::None, C::None};
  Play(*stage);
  const ColorMachine& machine = *board->ColorMachines.colorMachines[0];
  EXPECT_EQ(machine.runColors[0], C::Red);
  for (int slot = 1; slot < ColorMachine::kSlots; ++slot) {
    EXPECT_NE(machine.runColors[slot], C::None);
    EXPECT_TRUE(machine.hits[slot]);
  }
  // The same seed gives the same colours.
  const auto first = machine.runColors;
  // The colours were copied out before this second Play, because the reference to the machine
  // belongs to the board of the first.
  Play(*stage);
  EXPECT_EQ(board->ColorMachines.colorMachines[0]->runColors, first);
}

TEST_F(KindRulesTest, ACupsBoxTakesACupForEachOfItsCellsInAWaveAndOneForARepeatedCell) {
  const std::shared_ptr<StageData> stage = Square();
  stage->CupsBoxs.cupsBoxs.Add().hp = 9;
  Play(*stage);
  for (const Position cell : BlockOfCells({0, 0}, 2, 2)) {
    Start(Hit{cell});
  }
  // The fifth hit repeats a cell that already took its cup in this wave, so the box goes from 9 to
  // 5 and not to 4.
  Start(Hit{{0, 0}});
  Run(1.5f);
  const CupsBox& box = *board->CupsBoxs.cupsBoxs[0];
  EXPECT_EQ(box.hp, 5);
  // The hit cells are remembered only for the length of a wave. Were they kept, the next hit on
  // (0, 0) would be ignored.
  EXPECT_TRUE(box.hitPos.empty());
  Land({{0, 0}});  // after the wave's end the cell takes a hit again
  EXPECT_EQ(box.hp, 4);
}

TEST_F(KindRulesTest, AnExplodeBoxTakesTheHigherSlotOfAColourFirstAndIgnoresColoursItLacks) {
  const std::shared_ptr<StageData> stage = Square();
  stage->ExplodeBoxs.explodeBoxs.Add();
  Play(*stage);
  const ExplodeBox& box = *board->ExplodeBoxs.explodeBoxs[0];
  // Slots 0 and 1 both hold purple at the start. This hit empties slot 1, and only the later
  // purple hit reaches slot 0.
  Land({{1, 1}, HitType::SideMatch, C::Purple});
  EXPECT_EQ(box.color[0], C::Purple);
  EXPECT_EQ(box.color[1], C::None);
  Land({{1, 1}, HitType::SideMatch, C::Red});
  Land({{0, 1}, HitType::SideMatch, C::Blue});
  EXPECT_EQ(box.GetCurrentHp(), 7);
  Land({{1, 0}, HitType::SideMatch, C::Purple});
  EXPECT_EQ(box.color[0], C::None);
}

TEST_F(KindRulesTest, ExplodeBoxesThatEmptyTogetherExplodeOneAfterAnother) {
  const std::shared_ptr<StageData> stage = ParseStage(R"(. . . . . .
                                                          . . . . . .)");
  for (const int x : {0, 2, 4}) {
    stage->ExplodeBoxs.explodeBoxs.Add().point = {x, 0};
  }
  Play(*stage);
  for (const auto& box : board->ExplodeBoxs.explodeBoxs) {
    // Leaves each box with slot 0 alone and lists that slot as in use by a hit, so that ending the
    // hit empties the box without any being played.
    box->color.fill(C::None);
    box->color[0] = C::Green;
    box->usingIndex = {0};
  }
  for (const int x : {0, 2, 4}) {
    board->ExplodeBoxs.EatBlockEnd(x, 0);  // each loses its last slot as the hits end together
  }
  // The box goes from its anchor's layer when it explodes.
  const auto exploded = [this](int x) { return LayerOf({x, 0}, E::ExplodeBox).element == E::None; };
  // The boxes leave the list at once, though two have yet to explode, so the list cannot tell when
  // they do; the anchor's layer can. The first goes immediately, the second within 0.45 seconds,
  // and the third later than that but within 1.15.
  EXPECT_TRUE(board->ExplodeBoxs.explodeBoxs.empty());
  EXPECT_TRUE(exploded(0));
  EXPECT_FALSE(exploded(2));
  Run(0.45f);
  EXPECT_TRUE(exploded(2));
  EXPECT_FALSE(exploded(4));
  Run(0.7f);
  EXPECT_TRUE(exploded(4));
}

TEST_F(KindRulesTest, ABigChocolateBreaksIntoTwoMediumsOnFreeSpotsOrElseOnItsOwnColumns) {
  for (const bool roomy : {true, false}) {
    // The roomy board has tiles around the two by two hole for the pieces to land on. The other
    // has no cell besides the chocolate's own, which forces the fallback.
    const std::shared_ptr<StageData> stage = ParseStage(roomy ? "r g . . b r\ny b . . y g\nr g r y b y" : ". .\n. .");
    stage->ChocolateBigs.chocolateBig.Add().point = roomy ? Position(2, 0) : Position(0, 0);
    Play(*stage);
    const Position at = stage->ChocolateBigs.chocolateBig[0]->point;
    for (int hit = 0; hit < 4; ++hit) {
      Land({at});
    }
    const auto& mediums = board->ChocolateMediums.chocolateMedium;
    ASSERT_EQ(mediums.size(), 2u) << roomy;
    EXPECT_NE(mediums[0]->point.x, mediums[1]->point.x) << roomy;
    for (const auto& medium : mediums) {
      EXPECT_EQ(LayerOf(medium->point, E::ChocolateMedium).element, E::ChocolateMedium);
      EXPECT_EQ(board->GetBlock(medium->point.x, medium->point.y), nullptr) << "its tiles are pushed out";
    }
    if (!roomy) {
      // A medium is one column wide and two cells tall, so two of them just fill the big one's
      // square, one at the top of each column.
      EXPECT_EQ(mediums[0]->point, Position(0, 0));
      EXPECT_EQ(mediums[1]->point, Position(1, 0));
    }
    EXPECT_EQ(board->m_magicAgileCount, 0);
  }
}

TEST_F(KindRulesTest, AMediumChocolateBreaksIntoTwoSmallOnesAtItsSecondHit) {
  const std::shared_ptr<StageData> stage = ParseStage(R"(. r g
                                                          . g r)");
  Play(*stage);
  board->ChocolateMediums.AddBlock({0, 0});
  // The medium covers (0, 0) and (0, 1). Hitting the lower cell first shows that a hit anywhere on
  // it counts, not just at its anchor.
  Land({{0, 1}});
  ASSERT_EQ(board->ChocolateMediums.chocolateMedium.size(), 1u);
  EXPECT_EQ(board->ChocolateMediums.chocolateMedium[0]->hp, 1);
  Land({{0, 0}});
  EXPECT_TRUE(board->ChocolateMediums.chocolateMedium.empty());
  EXPECT_EQ(LayerOf({0, 0}, E::ChocolateMedium).element, E::None);
  int smalls = 0;
  // Three by two is the whole board, so the small ones are counted wherever they land.
  for (const Position cell : BlockOfCells({0, 0}, 3, 2)) {
    smalls += LayerOf(cell, E::ChocolateSmall).element == E::ChocolateSmall;
  }
  EXPECT_EQ(smalls, 2);
  EXPECT_EQ(board->m_magicAgileCount, 0);
}

class FeederTest : public KindsTest {
 protected:
  /// A basket at the top left; the board wants `wanted` blue pieces and holds none.
  BlueBasket& PlayBasket(int wanted) {
    BoardLegend legend = BoardLegend::Default();
    // Lets the board text place the basket: K3 puts its layer on the cell with 3 hit points.
    legend.layers['K'] = E::BlueBasket;
    const std::shared_ptr<StageData> stage = ParseStage(R"(.K3 r g r
                                                            g r g y
                                                            y g y r)",
                                                        legend);
    stage->BlueBaskets.Set(Position::ToInt(0, 0)).IsClose = true;  // the board starts it open all the same
    stage->CollectTargets[0].target = E::Block;
    stage->CollectTargets[0].color = C::Blue;
    stage->CollectTargets[0].targetNum = wanted;
    Play(*stage);
    // The basket belongs to the board, so the reference holds only until another Play.
    return *board->BlueBaskets.target.At(Position::ToInt(0, 0));
  }

  int BluePieces() const { return board->GetElementCountInArea(E::Block, C::Blue); }
};

TEST_F(FeederTest, ABasketChargesWithItsThirdHitAndTurnsPiecesBlueAtTheEndOfTheStep) {
  BlueBasket& basket = PlayBasket(5);
  EXPECT_FALSE(basket.IsClose);
  Land({{0, 0}});
  Land({{0, 0}});
  EXPECT_EQ(basket.hp, 1);
  // The hit points go 3, 2, 1. The third hit does not lower them to 0 but sets IsNeedGen, so hp
  // stays at 1 until the basket has given its pieces.
  EXPECT_FALSE(basket.IsNeedGen);
  Land({{0, 0}});
  EXPECT_TRUE(basket.IsNeedGen);
  Land({{0, 0}});  // a charged basket ignores hits
  EXPECT_EQ(basket.hp, 1);

  // Called by hand in place of the step's end. The target lacks 5 and the board holds no blue, so
  // the full GenBlockCount is made; afterwards the basket is refilled and the cells it had
  // reserved are released.
  basket.GenBlock();
  Run(0.5f);
  EXPECT_EQ(BluePieces(), BlueBasket::GenBlockCount);
  EXPECT_EQ(basket.hp, BlueBasket::kFullHp);
  EXPECT_FALSE(basket.IsNeedGen);
  EXPECT_TRUE(board->changeAgileUsingPosList.Items().empty());
}

TEST_F(FeederTest, BasketsCloseOnceTheBoardHoldsEnoughBluePieces) {
  BlueBasket& basket = PlayBasket(2);
  for (int hit = 0; hit < 3; ++hit) {
    Land({{0, 0}});
  }
  basket.GenBlock();
  Run(0.5f);
  EXPECT_EQ(BluePieces(), 2);  // no more than the target lacks
  Land({{0, 0}});              // the end of its hit clip finds the target met
  EXPECT_TRUE(basket.IsClose);
  Land({{0, 0}});
  EXPECT_EQ(basket.hp, BlueBasket::kFullHp);  // a closed basket takes no more hits
}

TEST_F(FeederTest, ACrucibleChargesAndTurnsPiecesIntoPumpkinsThatKeepTheirColour) {
  BoardLegend legend = BoardLegend::Default();
  legend.layers['P'] = E::Crucible;
  const std::shared_ptr<StageData> stage = ParseStage(R"(.P2 r g
                                                          g r y)",
                                                      legend);
  // The hit points are held twice, in this record and in the layer that P2 writes, so both are
  // given 2. The last check makes sure that the refill reaches the layer too.
  stage->Crucibles.Set(Position::ToInt(0, 0)).hp = 2;
  stage->CollectTargets[0].target = E::Pumpkin;
  stage->CollectTargets[0].targetNum = 9;
  Play(*stage);
  Crucible& crucible = *board->Crucibles.target.At(Position::ToInt(0, 0));
  Land({{0, 0}});
  Land({{0, 0}});
  // Starting from 2, the second hit already charges it, and that charging hit sounds like the
  // first.
  EXPECT_TRUE(crucible.IsNeedGen);
  EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"sound_guo", "sound_guo"}));

  crucible.GenBlock();
  Run(0.5f);
  // The target wants 9 pumpkins, so it does not limit the number made. The cells chosen stay
  // listed in genPos, which lets each one be checked.
  ASSERT_EQ(crucible.genPos.size(), static_cast<size_t>(Crucible::GenBlockCount));
  for (const Position cell : crucible.genPos) {
    const GameBlock* pumpkin = board->GetBlock(cell.x, cell.y);
    ASSERT_NE(pumpkin, nullptr);
    EXPECT_EQ(pumpkin->Element(), E::Pumpkin);
    EXPECT_NE(pumpkin->color, C::None);
  }
  EXPECT_EQ(crucible.hp, Crucible::kFullHp);
  EXPECT_EQ(LayerOf({0, 0}, E::Crucible).hp, Crucible::kFullHp);
}

}  // namespace
}  // namespace lh

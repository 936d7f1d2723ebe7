/*
 * Checks how the board counts its elements, for targets and for drops. `GetElementCount` is asked
 * through `Count`, and its answer may come from tiles, from layers, or from the records that a
 * stage keeps of its larger obstacles. Several tests therefore parse a stage, add records to it,
 * and only then start the board from it. The last test covers the separate counters that
 * `CalcelementCount` refills from the tiles.
 */
#include "board/board_fixture.h"
#include "board/element_counter.h"
#include "stage/game_block.h"

namespace lh {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Kind = GameElements;
using Color = TBlockColor;

class CensusTest : public BoardTest {
 protected:
  CensusTest() {
    m_legend.tiles['f'] = {Kind::Fruit};
    m_legend.tiles['u'] = {Kind::UnderCreamCan};
    m_legend.tiles['G'] = {Kind::Gloves};
    m_legend.tiles['c'] = {Kind::IceCage};
    m_legend.tiles['w'] = {Kind::Wall};
    m_legend.layers['='] = Kind::UnderCream;
    m_legend.layers['!'] = Kind::GlassBox;
  }

  int Count(Kind kind, Color color = Color::None, bool exceptOther = false) const {
    return board->GetElementCount(kind, color, exceptOther);
  }

  // This hides the fixture's private legend of the same name, so a test has to pass it to `Start`
  // or `ParseStage`; a call without it reads the text with the default legend.
  BoardLegend m_legend = BoardLegend::Default();
};

TEST_F(CensusTest, CountsPiecesByColourAlsoInsideCagesAndWalls) {
  Start("r r b c c w w", m_legend);
  board->GetBlock(3, 0)->subElement = Kind::Block;
  board->GetBlock(3, 0)->subElementColor = Color::Blue;
  board->GetBlock(5, 0)->subElement = Kind::Block;
  board->GetBlock(5, 0)->subElementColor = Color::Red;
  board->GetBlock(6, 0)->hasCollectItem = true;
  // Three plain pieces, one in a cage and one in a wall make 5. By colour, blue is 1 + 1 and red 2
  // + 1. The caged piece does not stop its cage from counting as a cage, but only one of the two
  // walls counts as a wall.
  EXPECT_EQ(Count(Kind::Block), 5);
  EXPECT_EQ(Count(Kind::Block, Color::Blue), 2);
  EXPECT_EQ(Count(Kind::Block, Color::Red), 3);
  EXPECT_EQ(Count(Kind::IceCage), 2);
  EXPECT_EQ(Count(Kind::Wall), 1);
}

TEST_F(CensusTest, AddsWhatObstaclesWillStillProduce) {
  const auto stage = ParseStage(". f u u .= .=", m_legend);
  stage->FruitBoxs.fruitBoxs.Add({{.point = {0, 0}}});
  stage->FruitBoxs.fruitBoxs.Add({{.point = {2, 0}}});
  auto cans = std::make_shared<SpecialEditorDropConfig>();
  cans->maxDropCount = 3;
  stage->dropConfigs[static_cast<int>(Kind::UnderCreamCan)] = cans;
  stage->Machines.machines.Add({{.point = {4, 0}}});
  Start(*stage);
  // Each fruit box is worth 3 fruits, and one fruit is already on the board: 3 * 2 + 1 = 7.
  EXPECT_EQ(Count(Kind::Fruit), 3 * 2 + 1);
  // With `exceptOther` the count keeps to the two layers already laid. Without it, the 2 cans on
  // the board and the 3 that may still drop add 9 cells each: 9 * 5 + 2 = 47.
  EXPECT_EQ(Count(Kind::UnderCream, Color::None, true), 2);
  EXPECT_EQ(Count(Kind::UnderCream), 9 * (2 + 3) + 2);
  EXPECT_EQ(Count(Kind::Foam), 4 * 1);
  EXPECT_EQ(Count(Kind::Machine), 1);
}

TEST_F(CensusTest, GlovesCountByTheirHitPoints) {
  // The worth does not grow steadily: it peaks at 4 for 3 hit points and falls back to 2 above
  // that, so the cases cover both sides of the peak.
  for (const auto& [hp, worth] : {std::pair(0, 0), {1, 1}, {2, 2}, {3, 4}, {4, 2}, {6, 2}}) {
    Start("G r", m_legend);
    board->GetBlock(0, 0)->hp = hp;
    EXPECT_EQ(Count(Kind::Gloves), worth) << hp;
  }
}

TEST_F(CensusTest, StonesCountAsPlainOrColouredWhateverTheColour) {
  const auto stage = ParseStage(".$ .$ .$ r");
  stage->Datas.target(2, 0).Grids[6].color = Color::Green;
  Start(*stage);
  // Of three stones one is green. Asking without a colour gives the two plain ones; asking for red
  // still gives the green one, since the colour asked for is not compared.
  EXPECT_EQ(Count(Kind::Stone), 2);
  EXPECT_EQ(Count(Kind::Stone, Color::Red), 1);
}

TEST_F(CensusTest, AnswersForRecordedObstaclesFromTheirRecords) {
  const auto stage = ParseStage(".! . r r", m_legend);
  stage->GlassBoxes = {0, 1};
  stage->Safeboxes.Set(2, {{.point = {2, 0}}, true});
  stage->Safeboxes.Set(3, {{.point = {3, 0}}, false});
  stage->ChocolateBigs.chocolateBig.Add({{.point = {0, 0}}});
  stage->SnowMakers.snowMakers.Add({{.point = {1, 0}}});
  Start(*stage);
  EXPECT_EQ(Count(Kind::SafeBox), 1);
  EXPECT_EQ(Count(Kind::ChocolateSmall), 4);
  EXPECT_EQ(Count(Kind::SnowMaker), 1);
  EXPECT_EQ(Count(Kind::None), 0);
  // Both listed cells count, although cell 1 has no glass box layer; the mismatch is logged and
  // does not lower the count.
  EXPECT_EQ(Count(Kind::GlassBox), 2);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Null GridElement !!!  pos(1,0)")));

  board->Safeboxes.target.clear();
  board->Snows.Add(5);
  board->Snows.Add(6);
  EXPECT_EQ(Count(Kind::SafeBox), 0);
  // The answer is 2 and not 3: the snow maker recorded by the stage is not added to the entries of
  // `Snows`.
  EXPECT_EQ(Count(Kind::SnowMaker), 2);
}

TEST_F(CensusTest, RecountsTheDropCountersFromTheTiles) {
  Start("r g - B f", m_legend);
  board->CalcelementCount();
  EXPECT_EQ(board->GetElementCounter(Kind::Block).currentCount(), 2);
  EXPECT_EQ(board->GetElementCounter(Kind::LineHorizontal).currentCount(), 1);
  EXPECT_EQ(board->GetElementCounter(Kind::Fruit).currentCount(), 1);
  EXPECT_EQ(board->GetElementCounter(Kind::Rainbow).currentCount(), 0);
}

}  // namespace
}  // namespace lh

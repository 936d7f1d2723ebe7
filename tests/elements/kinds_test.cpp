#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "elements/kinds_fixture.h"
#include "stage/file/obstacle_mends.h"

namespace lh {
namespace {

using E = GameElements;
using C = TBlockColor;

constexpr const char* kLineBoard = R"(. . . g
                                      r y b r
                                      b r y b)";

struct LifeCase {
  const char* name;
  E kind;
  const char* board;
  std::function<void(StageData&)> place;
  std::vector<KindsTest::Hit> hits;
  std::function<size_t(const GameArea&)> left;
};

const LifeCase kLives[] = {
    {"BandTape",
     E::BandTape,
     kLineBoard,
     [](StageData& stage) {
       BandTape& tape = stage.BandTapes.bandTypes.Add();
       tape.growDir = TDirection::EDir_Right;
       tape.coverLength = 2;
     },
     {{{2, 0}}, {{1, 0}}},
     [](const GameArea& area) { return area.BandTapes.bandTypes.size(); }},
    {"ChocolateBig",
     E::ChocolateBig,
     kSquareBoard,
     [](StageData& stage) { stage.ChocolateBigs.chocolateBig.Add(); },
     {{{1, 1}}, {{0, 0}}, {{1, 0}}, {{0, 1}}},
     [](const GameArea& area) { return area.ChocolateBigs.chocolateBig.size(); }},
    {"ColorMachine",
     E::ColorMachine,
     kSquareBoard,
     [](StageData& stage) {
       ColorMachine& machine = stage.ColorMachines.colorMachines.Add();
       machine.hp = 2;
       machine.dataColors = {C::Red, C::Green, C::None, C::None};
     },
     {{{1, 1}, HitType::SideMatch, C::Red}, {{0, 1}, HitType::SideMatch, C::Green}},
     [](const GameArea& area) { return area.ColorMachines.colorMachines.size(); }},
    {"CupsBox",
     E::CupsBox,
     kSquareBoard,
     [](StageData& stage) { stage.CupsBoxs.cupsBoxs.Add().hp = 2; },
     {{{0, 0}, HitType::SideMatch}, {{1, 1}, HitType::SideMatch}},
     [](const GameArea& area) { return area.CupsBoxs.cupsBoxs.size(); }},
    {"ExplodeBox", E::ExplodeBox, kSquareBoard, [](StageData& stage) { stage.ExplodeBoxs.explodeBoxs.Add(); },
     std::vector<KindsTest::Hit>(ExplodeBox::kSlots, KindsTest::Hit{{1, 1}}),
     [](const GameArea& area) { return area.ExplodeBoxs.explodeBoxs.size(); }},
};

class ObstacleLifeTest : public KindsTest, public testing::WithParamInterface<LifeCase> {};

// From set-up, through each hit that it takes, to its removal: the last hit and only the last takes it off.
TEST_P(ObstacleLifeTest, StandsUntilItsLastHitAndThenLeavesItsCells) {
  const LifeCase& c = GetParam();
  const std::shared_ptr<StageData> stage = ParseStage(c.board);
  c.place(*stage);
  Play(*stage);
  EXPECT_EQ(LayerOf({0, 0}, c.kind).element, c.kind);
  for (size_t taken = 0; taken < c.hits.size(); ++taken) {
    ASSERT_EQ(c.left(*board), 1u) << "before hit " << taken;
    Land(c.hits[taken]);
  }
  EXPECT_EQ(c.left(*board), 0u);
  EXPECT_EQ(LayerOf({0, 0}, c.kind).element, E::None);
  EXPECT_FALSE(board->HasGridElement(1, 0, c.kind));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ObstacleLifeTest, testing::ValuesIn(kLives),
                         [](const auto& info) { return std::string(info.param.name); });

// What a level gives beyond what the rules can play is brought into range as it is read, and never indexes past them.
TEST_F(KindsTest, ALevelsObstaclesAreBroughtIntoRangeAsItIsRead) {
  const std::shared_ptr<StageData> stage = ParseStage(R"(. . . #
                                                          . . . .)");
  BandTape& longTape = stage->BandTapes.bandTypes.Add();
  longTape.growDir = TDirection::EDir_Right;
  longTape.coverLength = 40;
  BandTape& emptyTape = stage->BandTapes.bandTypes.Add();
  emptyTape.point = {0, 1};
  emptyTape.growDir = TDirection::EDir_Left;
  stage->CupsBoxs.cupsBoxs.Add().hp = 30;
  stage->ColorMachines.colorMachines.Add().hp = 0;
  stage->BlueBaskets.Set(Position::ToInt(1, 1)).hp = 7;
  stage->Datas.target(0, 1).Grids[5] = GridData{E::BlueBasket, C::None, 3};

  MendObstacles(*stage);

  EXPECT_EQ(TakeErrors().size(), 8u);  // one line for each change
  ASSERT_EQ(stage->BandTapes.bandTypes.size(), 1u);
  EXPECT_EQ(stage->BandTapes.bandTypes[0]->coverLength, 2);  // cut where the hole begins
  EXPECT_EQ(stage->CupsBoxs.cupsBoxs[0]->hp, CupsBox::kCups);
  EXPECT_EQ(stage->ColorMachines.colorMachines[0]->hp, 1);
  EXPECT_EQ(stage->BlueBaskets.target.At(Position::ToInt(1, 1))->hp, BlueBasket::kFullHp);
  EXPECT_EQ(stage->Datas.target(0, 1).Grids[5].element, E::None);  // a basket without its record
}

}  // namespace
}  // namespace lh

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

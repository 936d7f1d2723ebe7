#include <gtest/gtest.h>

#include "bake/levels/level_compiler.h"
#include "elements/kinds_fixture.h"

namespace lh {
namespace {

using E = GameElements;

// Each kind has its place in a level's source: a record placed by its legend, and for the baskets and crucibles
// their kind in the cell too.
constexpr std::string_view kKindsLevel = R"(# Every obstacle kind with rules of its own.
ColorCount 5
target     Block blue 10
target     Pumpkin 3

legend
  T  BandTapes growDir=Right coverLength=2 + empty
  H  ChocolateBigs hp=4 + empty
  M  ColorMachines hp=2 dataColors=red,green + empty
  C  CupsBoxs hp=5 + empty
  X  ExplodeBoxs + empty
  K  BlueBasket hp=3 + BlueBaskets hp=3 + empty
  P  Crucible hp=2 + Crucibles hp=2 + empty
  _  empty

grid
  T__oHoMo
  ooooooooo
  CoXoKoPo
  oooooooo
)";

TEST_F(KindsTest, EveryKindCanBeWrittenInALevelsSourceAndPlayed) {
  const std::shared_ptr<StageData> stage = bake::CompileLevelText(kKindsLevel);
  Play(*stage);
  EXPECT_EQ(board->BandTapes.GetBlock(0, 0)->coverLength, 2);
  EXPECT_TRUE(board->BandTapes.InRange(2, 0));
  EXPECT_EQ(board->ChocolateBigs.GetBlock(5, 1)->hp, 4);
  EXPECT_EQ(board->ColorMachines.GetBlock(6, 0)->GetCurrentHP(), 2);
  EXPECT_EQ(board->ColorMachines.GetBlock(6, 0)->runColors[1], TBlockColor::Green);
  EXPECT_EQ(board->CupsBoxs.GetBlock(0, 2)->hp, 5);
  EXPECT_EQ(board->ExplodeBoxs.GetBlock(2, 2)->GetCurrentHp(), ExplodeBox::kSlots);
  EXPECT_EQ(board->BlueBaskets.target.At(Position::ToInt(4, 2))->hp, 3);
  EXPECT_EQ(board->Crucibles.target.At(Position::ToInt(6, 2))->hp, 2);
  const struct {
    Position anchor;
    E kind;
  } anchors[] = {{{0, 0}, E::BandTape},   {{4, 0}, E::ChocolateBig}, {{6, 0}, E::ColorMachine}, {{0, 2}, E::CupsBox},
                 {{2, 2}, E::ExplodeBox}, {{4, 2}, E::BlueBasket},   {{6, 2}, E::Crucible}};
  for (const auto& [anchor, kind] : anchors) {
    EXPECT_EQ(LayerOf(anchor, kind).element, kind) << EnumName(kind);
  }
}

}  // namespace
}  // namespace lh

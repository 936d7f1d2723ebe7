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

// A level whose baskets or crucibles would feed nothing, or whose explode boxes hold colours that are not in play, is
// refused as it is baked; the same level with what the kind needs is not.
TEST(KindsSourceTest, ALevelIsRefusedWhenAKindLacksWhatItFeedsOrNeeds) {
  const struct {
    std::string_view lacking;
    std::string_view given;
    std::string_view level;
  } kCases[] = {
      {"target Block red 5", "target Block blue 5", "legend\n  K  BlueBasket hp=3 + BlueBaskets hp=3\ngrid\n  oKoo\n"},
      {"target Block red 5", "target Pumpkin 5", "legend\n  P  Crucible hp=3 + Crucibles hp=3\ngrid\n  oPoo\n"},
      {"ColorCount 3", "ColorCount 4",
       "target ExplodeBox 1\nlegend\n  X  ExplodeBoxs + empty\n  _  empty\ngrid\n  X_oo\n  __oo\n"},
  };
  for (const auto& c : kCases) {
    const std::string lacking = "ColorCount 5\n" + std::string(c.lacking) + "\n" + std::string(c.level);
    const std::string given = "ColorCount 5\n" + std::string(c.given) + "\n" + std::string(c.level);
    EXPECT_ANY_THROW(bake::CompileLevelText(lacking)) << lacking;
    EXPECT_NO_THROW(bake::CompileLevelText(given)) << given;
  }
}

// The level editor places an obstacle only on cells that exist and that no other of its kind covers.
TEST_F(KindsTest, TheEditorPlacesAnObstacleOnlyOnFreeCellsOfTheBoard) {
  const std::shared_ptr<StageData> stage = ParseStage(R"(. . . .
                                                          . . . .)");
  CupsBox box;
  ASSERT_TRUE(box.SetData(*stage, 0, 0, 6));
  EXPECT_EQ(box.hp, 6);
  stage->CupsBoxs.cupsBoxs.Add(box);
  EXPECT_FALSE(CupsBox().SetData(*stage, 1, 1, 6));  // overlaps the first
  EXPECT_FALSE(CupsBox().SetData(*stage, 3, 0, 6));  // runs off the board
  EXPECT_TRUE(CupsBox().SetData(*stage, 2, 0, 6));
  EXPECT_TRUE(ExplodeBox().SetData(*stage, 1, 0, 0));  // another kind may share the cells

  BandTape tape;
  ASSERT_TRUE(tape.SetData(*stage, 0, 1, 3, TDirection::EDir_Right));
  stage->BandTapes.bandTypes.Add(tape);
  EXPECT_FALSE(BandTape().SetData(*stage, 0, 1, 1, TDirection::EDir_Up));  // a tape starts there
  EXPECT_FALSE(BandTape().SetData(*stage, 5, 0, 1, TDirection::EDir_Up));
}

}  // namespace
}  // namespace lh

// The level editor's operations on the lists of obstacles: placing, destroying and clearing, on a board.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "elements/kinds_fixture.h"

namespace lh {
namespace {

using E = GameElements;

// Every cell of the four rows exists, so any kind fits at (1, 1).
constexpr const char* kOpenBoard = R"(r g b y r
                                      g b y r g
                                      b y r g b
                                      y r g b y)";

struct EditCase {
  const char* name;
  E kind;
  /// Places one at (1, 1) through the board's list.
  std::function<void(GameArea&)> add;
  /// Destroys it through the list, at a cell of it.
  std::function<void(GameArea&, Position)> destroy;
  std::function<void(GameArea&)> clear;
  std::function<size_t(const GameArea&)> count;
  /// A cell of it other than the anchor, or the anchor for a kind edited there.
  Position destroyAt;
};

template <class List, class Item>
EditCase Case(const char* name, E kind, List GameArea::*list, Item item, Position destroyAt) {
  item.point = {1, 1};
  return {name,
          kind,
          [list, item](GameArea& area) { (area.*list).AddBlock(item); },
          [list](GameArea& area, Position cell) { (area.*list).DestroyBlock(cell.x, cell.y); },
          [list](GameArea& area) { (area.*list).ClearBlocks(); },
          [list](const GameArea& area) { return (area.*list).Items().size(); },
          destroyAt};
}

BandTape Tape() {
  BandTape tape;
  tape.growDir = TDirection::EDir_Right;
  tape.coverLength = 2;
  return tape;
}

GrowGrass Vine() {
  GrowGrass vine;
  vine.growDir = TDirection::EDir_Down;
  vine.coverLength = 1;
  return vine;
}

const EditCase kEdits[] = {
    Case("BandTape", E::BandTape, &GameArea::BandTapes, Tape(), {1, 1}),
    Case("ChocolateBig", E::ChocolateBig, &GameArea::ChocolateBigs, ChocolateBig{}, {2, 2}),
    Case("ColorMachine", E::ColorMachine, &GameArea::ColorMachines, ColorMachine{}, {1, 1}),
    Case("CupsBox", E::CupsBox, &GameArea::CupsBoxs, CupsBox{}, {2, 1}),
    Case("ExplodeBox", E::ExplodeBox, &GameArea::ExplodeBoxs, ExplodeBox{}, {1, 2}),
    Case("Frame", E::Frame, &GameArea::Frames, lh::Frame{}, {2, 2}),
    Case("Fridge", E::Fridge, &GameArea::Fridges, Fridge{}, {2, 1}),
    Case("FruitBox", E::FruitBox, &GameArea::FruitBoxs, FruitBox{}, {1, 2}),
    Case("FourFlower", E::FourFlower, &GameArea::FourFlowers, FourFlower{}, {1, 1}),
    Case("GrowGrass", E::GrowGrass, &GameArea::GrowGrasses, Vine(), {1, 1}),
    Case("HardMachine", E::HardMachine, &GameArea::HardMachines, HardMachine{}, {2, 2}),
    Case("IceBox", E::IceBox, &GameArea::IceBoxes, IceBox{}, {2, 1}),
    Case("JuiceBox", E::JuiceBox, &GameArea::JuiceBoxs, JuiceBox{}, {1, 2}),
    Case("LampSocket", E::LampSocket, &GameArea::LampSockets, LampSocket{}, {1, 1}),
    Case("FoamMachine", E::Machine, &GameArea::Machines, Machine{}, {2, 2}),
    Case("Obelisk", E::Obelisk, &GameArea::Obelisks, Obelisk{}, {1, 3}),
    Case("Palette", E::Palette, &GameArea::Palettes, Palette{}, {1, 1}),
    Case("ScrollPainting", E::ScrollPainting, &GameArea::ScrollPaintings, ScrollPainting{}, {2, 2}),
    // The snow maker is left out: its view, drawn again after the placing, needs its template, which these boards
    // do not load. Its list is edited below on a stage's own.
};

class EditingTest : public KindsTest, public testing::WithParamInterface<EditCase> {};

// Placed, it is written into its anchor's layer; destroyed at any cell of it, it leaves the list and its layer.
TEST_P(EditingTest, APlacedObstacleIsWrittenAtItsAnchorAndADestroyedOneLeavesItsList) {
  const EditCase& c = GetParam();
  Play(*ParseStage(kOpenBoard));
  c.add(*board);
  ASSERT_EQ(c.count(*board), 1u);
  EXPECT_EQ(LayerOf({1, 1}, c.kind).element, c.kind);
  EXPECT_TRUE(board->HasGridElement(c.destroyAt.x, c.destroyAt.y, c.kind));

  c.destroy(*board, {0, 0});  // none there: nothing changes
  EXPECT_EQ(c.count(*board), 1u);
  c.destroy(*board, c.destroyAt);
  EXPECT_EQ(c.count(*board), 0u);
  EXPECT_EQ(LayerOf({1, 1}, c.kind).element, E::None);

  c.add(*board);
  c.clear(*board);
  EXPECT_EQ(c.count(*board), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditingTest, testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// A second one at the same anchor: most kinds take both, a lamp socket and a flower replace the first, and a snow
// maker keeps it.
TEST_F(KindsTest, PlacingAtAnOccupiedAnchorKeepsReplacesOrRefusesAsTheKindSays) {
  Play(*ParseStage(kOpenBoard));
  lh::Frame frame{{{1, 1}}};
  board->Frames.AddBlock(frame);
  frame.hitUp = true;
  board->Frames.AddBlock(frame);
  EXPECT_EQ(board->Frames.frames.size(), 2u);

  LampSocket socket;
  socket.point = {1, 1};
  board->LampSockets.AddBlock(socket);
  socket.hp = 2;
  board->LampSockets.AddBlock(socket);
  ASSERT_EQ(board->LampSockets.lampSockets.size(), 1u);
  EXPECT_EQ(board->LampSockets.lampSockets[0]->hp, 2);

  ListSnowMaker makers;
  SnowMaker maker;
  maker.point = {3, 1};
  makers.AddBlock(maker);
  maker.hitCount = 2;
  makers.AddBlock(maker);
  ASSERT_EQ(makers.snowMakers.size(), 1u);
  EXPECT_EQ(makers.snowMakers[0]->hitCount, 0);
  makers.DestroyBlock(3, 1);
  EXPECT_TRUE(makers.snowMakers.empty());
}

// A curtain joins as it is, and leaves by its removal from any cell that it hides.
TEST_F(KindsTest, ACurtainIsPlacedAsItIsAndRemovedFromItsAnchor) {
  Play(*ParseStage(kOpenBoard));
  auto curtain = std::make_shared<Curtain>(Curtain{.pointStart = {1, 1}, .pointEnd = {2, 2}});
  board->Curtains.AddBlock(curtain);
  ASSERT_EQ(board->Curtains.GetBlock(2, 2), curtain);
  board->Curtains.RemoveBlock(2, 2);
  EXPECT_TRUE(board->Curtains.curtains.empty());
}

}  // namespace
}  // namespace lh

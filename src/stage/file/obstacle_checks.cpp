/*
 * Tests the obstacle records for cells, directions, kinds and colours that the board could not
 * use. `CheckObstacles` names a member with `In` and hands its records to `CheckAll`, where the
 * record's type picks the `Check` overload at compile time. A type without an overload of its own
 * is taken by that of its base class.
 */
#include "stage/file/stage_check.h"

#include <algorithm>

// One `Check` for each shape of obstacle; a kind with further needs gets an overload of its own.
// What a kind's own values must be (hit points, colours, lengths) its rules check as the level is set up.

namespace lh {
namespace {

void Check(StageCheck& check, const AnchoredObstacle& obstacle) {
  check.OnBoard(obstacle.point);
}

void Check(StageCheck& check, const SquareObstacle& obstacle) {
  check.OnBoard(obstacle.Cells());
}

void Check(StageCheck& check, const StripObstacle& strip) {
  // Direction and length come first because `Cells()` lays the strip out from them. If either
  // fails, the footprint is not asked for.
  if (check.Direction(strip.growDir) && check.InRange("coverLength", strip.coverLength, 0, kBoardColumns - 1)) {
    check.OnBoard(strip.Cells());
  }
}

void Check(StageCheck& check, const ColorMachine& machine) {
  check.OnBoard(machine.Cells());
  for (const TBlockColor color : machine.dataColors) {
    check.Color(color);
  }
}

void Check(StageCheck& check, const Obelisk& obelisk) {
  check.OnBoard(obelisk.Cells());
}

void Check(StageCheck& check, const LampSocket& socket) {
  check.Direction(socket.dir);
  check.OnBoard(socket.Cells());
}

// The anchor is tested first, since the area's limits are derived from it. On a board 9 columns
// wide, a book at x = 6 may have an area 0 to 3 wide, so that the area ends at the board's edge at
// the latest.
void Check(StageCheck& check, const NoteBook& book) {
  if (check.OnBoard(book.point)) {
    check.InRange("the area's width", book.range.x, 0, kBoardColumns - book.point.x);
    check.InRange("the area's height", book.range.y, 0, kBoardRows - book.point.y);
    check.InRange("the book's width", book.size.x, 0, kBoardColumns);
    check.InRange("the book's height", book.size.y, 0, kBoardColumns);
  }
}

void Check(StageCheck& check, const Curtain& curtain) {
  check.OnBoard(curtain.pointStart);
  check.OnBoard(curtain.pointEnd);
  check.Target(curtain.collectItem);
}

void Check(StageCheck& check, const Crucible& crucible) {
  check.OnBoard(crucible.position);
}

void Check(StageCheck& check, const Rope& rope) {
  // A rope may do without a position, so `UnAvailablePos` is no fault here.
  if (rope.position != Position::UnAvailablePos) {
    check.OnBoard(rope.position);
  }
}

void Check(StageCheck& check, const IceCageData& cage) {
  check.Kind(cage.elements);
  check.Color(cage.color);
}

void Check(StageCheck& check, const WallData& wall) {
  check.Kind(wall.elements);
  check.Color(wall.color);
}

// The record holds no cell to test; its cell is the key in the dictionary, which `CheckAll` tests.
void Check(StageCheck& check, const SpBoxData& box) {
  check.Kind(box.element);
}

// Overloads of `Check` must stand above these two templates. One declared further down in this
// unnamed namespace would not be found from here, and its records would go to a base class's
// overload without a word from the compiler, if there is one.
template <class T>
void CheckAll(StageCheck& check, const RecordList<T>& records) {
  for (const auto& record : records) {
    Check(check, *record);
  }
}

template <class T>
void CheckAll(StageCheck& check, const RecordsByCell<T>& records) {
  for (const auto& [gridId, record] : records.target) {
    // The key is tested apart from the record, as a sound record may still be filed under a number
    // outside the board.
    check.GridId(gridId);
    Check(check, *record);
  }
}

// Kind and colour must both match exactly, and a target that asks for 0 does not count.
bool HasTarget(const StageData& stage, GameElements kind, TBlockColor color) {
  return std::ranges::any_of(stage.CollectTargets, [kind, color](const CollectItem& target) {
    return target.target == kind && target.color == color && target.targetNum > 0;
  });
}

/// What some kinds need of the level around them: baskets and crucibles feed a target of their own, and an explode
/// box's slots are of the first four colours.
void CheckWhatKindsNeed(StageCheck& check) {
  const StageData& stage = check.Stage();
  if (!stage.BlueBaskets.target.empty()) {
    check.In("BlueBaskets")
        .Require(HasTarget(stage, GameElements::Block, TBlockColor::Blue), "blue baskets need a target of blue pieces");
  }
  if (!stage.Crucibles.target.empty()) {
    check.In("Crucibles")
        .Require(HasTarget(stage, GameElements::Pumpkin, TBlockColor::None), "crucibles need a target of pumpkins");
  }
  if (!stage.ExplodeBoxs.explodeBoxs.empty()) {
    // The enum's number for Yellow serves as the count, so this rests on the colours being
    // numbered in the order they come into play.
    check.In("ExplodeBoxs")
        .Require(stage.ColorCount >= static_cast<int>(TBlockColor::Yellow),
                 "explode boxes need the first four colours in play");
  }
}

}  // namespace

// A new kind of record needs a line of its own here, since nothing goes through the stage's
// members by itself. Each call renews the name with `In`; without that, its faults would be
// reported under the member before. The needs of whole kinds are tested first, so their faults
// stand ahead of the records' own in a list of limited length.
void CheckObstacles(StageCheck& check) {
  CheckWhatKindsNeed(check);
  const StageData& stage = check.Stage();
  CheckAll(check.In("NoteBooks"), stage.NoteBooks.books);
  CheckAll(check.In("Machines"), stage.Machines.machines);
  CheckAll(check.In("ChocolateBigs"), stage.ChocolateBigs.chocolateBig);
  CheckAll(check.In("JuiceBoxs"), stage.JuiceBoxs.juiceBoxs);
  CheckAll(check.In("CupsBoxs"), stage.CupsBoxs.cupsBoxs);
  CheckAll(check.In("FruitBoxs"), stage.FruitBoxs.fruitBoxs);
  CheckAll(check.In("Fridges"), stage.Fridges.fridges);
  CheckAll(check.In("ScrollPaintings"), stage.ScrollPaintings.scrollPaintings);
  CheckAll(check.In("Obelisks"), stage.Obelisks.obelisks);
  CheckAll(check.In("Frames"), stage.Frames.frames);
  CheckAll(check.In("Palettes"), stage.Palettes.palettes);
  CheckAll(check.In("FourFlowers"), stage.FourFlowers.fourFlowers);
  CheckAll(check.In("Flowers"), stage.Flowers);
  CheckAll(check.In("Curtains"), stage.Curtains.curtains);
  CheckAll(check.In("SnowMakers"), stage.SnowMakers.snowMakers);
  CheckAll(check.In("GrowGrasses"), stage.GrowGrasses.growGrasses);
  CheckAll(check.In("BandTapes"), stage.BandTapes.bandTypes);
  CheckAll(check.In("ColorMachines"), stage.ColorMachines.colorMachines);
  CheckAll(check.In("LampSockets"), stage.LampSockets.lampSockets);
  CheckAll(check.In("HardMachines"), stage.HardMachines.hardMachines);
  CheckAll(check.In("IceBoxes"), stage.IceBoxes.IceBoxs);
  CheckAll(check.In("Ropes"), stage.Ropes);
  CheckAll(check.In("Safeboxes"), stage.Safeboxes);
  CheckAll(check.In("BlueBaskets"), stage.BlueBaskets);
  CheckAll(check.In("IceCages"), stage.IceCages);
  CheckAll(check.In("Walls"), stage.Walls);
  CheckAll(check.In("SpBoxes"), stage.SpBoxes);
  CheckAll(check.In("ExplodeBoxs"), stage.ExplodeBoxs.explodeBoxs);
  CheckAll(check.In("Crucibles"), stage.Crucibles);
}

}  // namespace lh

// Which cells can take a falling tile, and which edges ropes close.

#include <algorithm>

#include "board/game_area.h"
#include "level/game_logic.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// A missing rope record reads as a rope without hit points.
struct RopeEdges {
  bool right = false;
  bool down = false;
};

// A rope closes an edge only while it has hit points left.
RopeEdges EdgesOf(const GameArea& board, int x, int y) {
  const auto rope = board.GetRope(x, y);
  if (!rope) {
    return {};
  }
  return {rope->rightHP > 0, rope->downHP > 0};
}

}  // namespace

GameElements GameArea::LayerElementOf(int x, int y, GameElements kind) const {
  const GridData* layer = LayerOfKind(x, y, kind);
  return layer ? layer->element : GameElements::None;
}

// layeredKindsOnly skips the kinds whose layer index is 0 or less. The test is on the element
// found in the layer, not on the kind used to look it up.
bool GameArea::HoldsFixedGridElement(int x, int y, bool layeredKindsOnly) const {
  return std::ranges::any_of(GameUitil::FixedGridElements, [&](GameElements kind) {
    if (layeredKindsOnly && ElementLayerIndex[static_cast<int>(kind)] <= 0) {
      return false;
    }
    return GameUitil::IsFixedGrid(LayerElementOf(x, y, kind));
  });
}

bool GameArea::InsideLargeObstacle(int x, int y) const {
  return Frames.InRange(x, y) || Curtains.InRange(x, y) || Machines.InRange(x, y) || HardMachines.InRange(x, y) ||
         ColorMachines.InRange(x, y) || LampSockets.InRange(x, y) || JuiceBoxs.InRange(x, y) ||
         CupsBoxs.InRange(x, y) || FruitBoxs.InRange(x, y) || Fridges.InRange(x, y) || ScrollPaintings.InRange(x, y) ||
         Obelisks.InRange(x, y) || GrowGrasses.InRange(x, y) || BandTapes.InRange(x, y) ||
         ChocolateBigs.InRange(x, y) || ChocolateMediums.InRange(x, y) || IceBoxes.InRange(x, y);
}

// The range check comes first because m_blocks is indexed directly. The cell must exist, hold no
// tile, and be clear of fixed elements, large obstacles, robot roads and explode boxes.
bool GameArea::CheckPosCanDropDown(int x, int y) const {
  if (x < 0 || x >= GameLogic::BlockCountX || y < 0 || y >= GameLogic::BlockCountY) {
    return false;
  }
  if (!HasGridDatas(x, y) || m_blocks[x][y]) {
    return false;
  }
  if (HoldsFixedGridElement(x, y, true) || InsideLargeObstacle(x, y)) {
    return false;
  }
  return !m_robotMovingRoads.Contains(Position(x, y)) && !ExplodeBoxs.InRange(x, y);
}

bool GameArea::HasDownRope(int x, int y) const {
  return EdgesOf(*this, x, y).down;
}

bool GameArea::HasRightRope(int x, int y) const {
  return EdgesOf(*this, x, y).right;
}

bool GameArea::CanDropSlant(int x, int y) const {
  // The lock is a row per column: at 5, rows 0 to 4 may drop slantwise and row 5 onwards may not.
  return y < m_slantDropingLock[x];
}

bool GameArea::RopeLockSlantDownRight(int x, int y) const {
  const RopeEdges a = EdgesOf(*this, x, y);
  const RopeEdges b = EdgesOf(*this, x + 1, y);
  const RopeEdges c = EdgesOf(*this, x, y + 1);
  return (a.down && b.down) || (a.right && a.down) || (a.right && c.right) || (b.down && c.right) ||
         (c.right && !HasGridDatas(x + 1, y));
}

// Mirrors the right-hand case. Ropes are stored on right and down edges only, so the edge to the
// left is the right edge of the left neighbour.
bool GameArea::RopeLockSlantDownLeft(int x, int y) const {
  const RopeEdges a = EdgesOf(*this, x, y);
  const RopeEdges b = EdgesOf(*this, x - 1, y);
  const RopeEdges c = EdgesOf(*this, x - 1, y + 1);
  return (a.down && b.down) || (a.down && b.right) || (b.right && c.right) || (b.down && c.right) ||
         (c.right && !HasGridDatas(x - 1, y));
}

bool GameArea::HasFlag(int x, int y, GridFlag flag) const {
  const int id = Position::ToInt(x, y);
  if (id < 0 || id >= std::ssize(GridSettings.target)) {
    return false;
  }
  const auto& flags = GridSettings.target[id].target;
  const int index = static_cast<int>(flag);
  // The flag list of a cell may be shorter than the flag's index; such a flag reads as not set.
  return index < std::ssize(flags) && flags[index] > 0;
}

// Narrower than CheckPosCanDropDown on large obstacles: only curtains and grow grasses count, but
// fixed kinds of every layer do.
bool GameArea::HasFixedElement(int x, int y) const {
  if (!HasGridDatas(x, y)) {
    return false;
  }
  if (Curtains.InRange(x, y) || GrowGrasses.InRange(x, y)) {
    return true;
  }
  return HoldsFixedGridElement(x, y, false);
}

}  // namespace lh

// Path gravity: every cell of a path names the cell it feeds and the cells that feed it, so tiles may travel in any
// direction. Births run along the path from its start, portals lead into path starts, and a starved path takes a
// tile diagonally from a neighbouring path.

#include <array>
#include <cstdlib>
#include <vector>

#include "board/game_area.h"
#include "level/game_logic.h"
#include "stage/game_block.h"

namespace lh {
namespace {

/// Where a new tile of a birth chain is drawn from: one step before the birth cell, against the path.
Position BeforeBirth(Position birth, const PathData& path) {
  // A birth cell with no onward link has no direction to reverse, so its tiles are drawn from the
  // row above.
  if (path.toGrid == PathData::kNoLink) {
    return {birth.x, birth.y - 1};
  }
  const Position next = Position::CreatePosition(path.toGrid);
  // The next cell is mirrored through the birth cell: birth (3, 0) feeding (3, 1) gives (3, -1),
  // and birth (0, 2) feeding (1, 2) gives (-1, 2).
  return {2 * birth.x - next.x, 2 * birth.y - next.y};
}

}  // namespace

// Null both for a cell without grid data and for a cell that lies on no path. Callers that
// dereference the result at once rely on the cell being on a path.
PathData* GameArea::PathAt(Position cell) const {
  if (!HasGridDatas(cell.x, cell.y)) {
    return nullptr;
  }
  return GridDatas[cell.x][cell.y]->Path.get();
}

// Empty at the end of a path as well as off any path, so a walk along the links can use it as its
// stop condition.
std::optional<Position> GameArea::PathNext(Position cell) const {
  const PathData* path = PathAt(cell);
  if (!path || path->toGrid == PathData::kNoLink) {
    return std::nullopt;
  }
  return Position::CreatePosition(path->toGrid);
}

// A rope is kept on the left cell's right edge or on the upper cell's lower edge. Taking the
// smaller coordinate finds it whichever way the pair is given. Cells that do not share an edge,
// such as diagonal ones, are never blocked here.
bool GameArea::EdgeBlocked(Position a, Position b) const {
  if (a.y == b.y && std::abs(a.x - b.x) == 1) {
    return HasRightRope(std::min(a.x, b.x), a.y);
  }
  if (a.x == b.x && std::abs(a.y - b.y) == 1) {
    return HasDownRope(a.x, std::min(a.y, b.y));
  }
  return false;
}

bool GameArea::PathOpensTo(Position from, Position to) const {
  return CheckPosCanDropDown(to.x, to.y) && !EdgeBlocked(from, to);
}

// Sweeps repeat until nothing falls, and only then is a single portal transfer tried, followed by
// new sweeps because the transfer changed the board. Slides come last, one at a time, each
// followed by sweeps as well. Answers whether anything moved during the pass.
bool GameArea::PathDropDown() {
  bool moved = false;
  bool afterPortal = false;
  while (true) {
    while (SweepPathEnds()) {
      moved = true;
    }
    if (FirstPathStartThat(&GameArea::DropDownPortalByPath)) {
      moved = true;
      afterPortal = true;
      continue;
    }
    // A portal transfer ends the pass before any slide: the next pass may slide.
    if (afterPortal || !FirstPathStartThat(&GameArea::DropDownSlantByPath)) {
      return moved;
    }
    moved = true;
  }
}

bool GameArea::SweepPathEnds() {
  bool moved = false;
  for (const Position end : m_dropPathEnds) {
    // The call stands left of the "or" so that every path end is still processed after an earlier
    // one has moved.
    moved = DropDownByPath(end.x, end.y) || moved;
  }
  return moved;
}

// Stops at the first start whose move succeeds, so at most one transfer or slide happens before
// the caller sweeps again.
bool GameArea::FirstPathStartThat(bool (GameArea::*move)(int, int)) {
  for (const Position start : m_dropPathStarts) {
    if ((this->*move)(start.x, start.y)) {
      return true;
    }
  }
  return false;
}

// Works backwards from a path end: the tile in this cell falls first, then a birth may fill the
// cell, and only if neither happened are the feeders visited. The recursion stops at the first
// feeder branch that moves something; the repeated sweeps pick up the rest.
bool GameArea::DropDownByPath(int x, int y) {
  const PathData* path = PathAt({x, y});
  if (!path) {
    return false;
  }
  bool moved = FallAlongPath({x, y});
  moved = BirthChainFrom({x, y}) || moved;
  if (path->fromGrids[0] == PathData::kNoLink) {
    return moved;
  }
  const int feeders = std::ssize(path->fromGrids);
  // The second modulo brings a negative index into range: with three feeders, -1 becomes 2, and 4
  // becomes 1.
  const int first = ((path->CurFromIndex % feeders) + feeders) % feeders;
  for (int turn = 0; turn < feeders && !moved; ++turn) {
    const int feeder = path->fromGrids[(first + turn) % feeders];
    if (feeder != PathData::kNoLink) {
      const Position cell = Position::CreatePosition(feeder);
      moved = DropDownByPath(cell.x, cell.y);
    }
  }
  return moved;
}

// Moves the tile in one step to the furthest open cell of its path, not cell by cell. The board
// therefore holds it at its destination at once, while StartFall is given the cell it left.
bool GameArea::FallAlongPath(Position cell) {
  GameBlock* tile = GetBlock(cell.x, cell.y);
  const std::optional<Position> next = PathNext(cell);
  if (!tile || !tile->IsDropDownAble(cell.x, cell.y) || !next || !PathOpensTo(cell, *next)) {
    return false;
  }
  Position target = *next;
  for (auto further = PathNext(target); further && PathOpensTo(target, *further); further = PathNext(target)) {
    target = *further;
  }
  // Read before the fall starts, since only a tile leaving from rest passes the turn on to the
  // next feeder. A tile that was already falling leaves the turn as it is.
  const bool wasFalling = tile->IsDroping();
  MoveBlockTo(cell, target);
  PathData& arrival = *PathAt(target);
  if (!wasFalling) {
    AdvanceFeederTurn(arrival);
  }
  tile->RefreshOrder(0);
  arrival.DropType = PathDropType::Path;
  StartFall(*tile, target, cell);
  return true;
}

// Links fill the list from the front, so the first empty slot also ends the round. With links in
// slots 0 and 1 of three, the index goes 0, 1, 0.
void GameArea::AdvanceFeederTurn(PathData& path) {
  ++path.CurFromIndex;
  if (path.CurFromIndex >= std::ssize(path.fromGrids) || path.fromGrids[path.CurFromIndex] == PathData::kNoLink) {
    path.CurFromIndex = 0;
  }
}

// Fills the empty birth cell and each open cell after it in a single call. Every tile is created
// with the rules of the birth cell, whatever cell it lands in. The cell must lie on a path,
// because its path data is dereferenced.
bool GameArea::BirthChainFrom(Position birth) {
  if (m_blocks[birth.x][birth.y] || !HasBirth(birth.x, birth.y) || !CheckPosCanDropDown(birth.x, birth.y)) {
    return false;
  }
  const Position drawnFrom = BeforeBirth(birth, *PathAt(birth));
  std::vector<GameBlock*> born;
  std::optional<Position> cell = birth;
  while (cell) {
    // A birth cell that allows no kind gets nothing, and nothing has moved.
    if (!CreateBlock(cell->x, cell->y, birth.x, birth.y, false, false)) {
      break;
    }
    GameBlock* tile = GetBlock(cell->x, cell->y);
    // The whole chain shares one origin, so the tiles appear to come out of the same point one
    // after another.
    tile->droppingFrom = drawnFrom;
    tile->y_move = kHiddenDropOffset;
    PathData& path = *PathAt(*cell);
    path.DropStartPos = birth;
    path.DropType = PathDropType::Path;
    tile->curState(BlockState::Moving);
    born.push_back(tile);
    const std::optional<Position> next = PathNext(*cell);
    // The chain ends at the end of the path, at a rope, or before a cell that cannot take a tile.
    cell = next && PathOpensTo(*cell, *next) ? next : std::nullopt;
  }
  // The tile born furthest along the path starts at once.
  const int count = std::ssize(born);
  for (int index = 0; index < count; ++index) {
    // With three tiles the delays are two, one and zero spacings, so the tile nearest the birth
    // cell starts last.
    born[index]->dropingStartTime = CurTime + DropSpaceSeconds() * static_cast<float>(count - 1 - index);
  }
  return count > 0;
}

// Chooses the cell from which a tile seems to enter the exit. If exactly one side of the exit has
// no grid data, the tile comes from there; with none or several such sides, it comes from the side
// opposite to the onward path.
Position GameArea::PortalArrivalFrom(Position exit) const {
  constexpr std::array kSides = {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down,
                                 TDirection::EDir_Left};
  std::vector<Position> outside;
  for (const TDirection side : kSides) {
    const Position neighbour = GameLogic::GoTo(exit, side, 1);
    if (!HasGridDatas(neighbour.x, neighbour.y)) {
      outside.push_back(neighbour);
    }
  }
  if (outside.size() == 1) {
    return outside.front();
  }
  // An exit at the end of its path is treated as leading down, which makes the tile arrive from
  // above.
  const Position next = PathNext(exit).value_or(Position(exit.x, exit.y + 1));
  if (next.x == exit.x) {
    return {exit.x, exit.y < next.y ? exit.y - 1 : exit.y + 1};
  }
  return {exit.x < next.x ? exit.x - 1 : exit.x + 1, exit.y};
}

// The exit pulls the tile: the cell given is the portal's target, and the lookup by its id yields
// the entrance. Nothing changes unless the exit is open and a tile able to fall waits at the
// entrance.
bool GameArea::DropDownPortalByPath(int x, int y) {
  if (!CheckPosCanDropDown(x, y) || !HasFlag(x, y, GridFlag::Portal)) {
    return false;
  }
  const Portal* portal = PortalMap.target.Find(Position::ToInt(x, y));
  if (!portal || !portal->from.IsAvailable()) {
    return false;
  }
  const Position entrance = portal->from;
  const GameBlock* waiting = GetBlock(entrance.x, entrance.y);
  if (!waiting || !waiting->IsDropDownAble(entrance.x, entrance.y)) {
    return false;
  }
  GameBlock* tile = MoveBlockTo(entrance, {x, y});
  tile->CreateMirror();
  PathAt({x, y})->DropType = PathDropType::Portal;
  StartFall(*tile, {x, y}, PortalArrivalFrom({x, y}));
  return true;
}

// Candidates keep the order upper left, upper right, lower left, lower right, and the turn index
// in SlideOntoPath counts through this order.
std::vector<Position> GameArea::SlantCandidatesFor(Position cell) const {
  struct Corner {
    int dx;
    int dy;
    bool lockedRight;
    Position lockAt;
  };
  // The rope test is asked at the upper cell of each diagonal pair. For cell (4, 4), the corner
  // (3, 3) is tested down-right from (3, 3), but the corner (3, 5) is tested down-left from (4, 4)
  // itself.
  const std::array corners = {
      Corner{-1, -1, true, {cell.x - 1, cell.y - 1}},
      Corner{1, -1, false, {cell.x + 1, cell.y - 1}},
      Corner{-1, 1, false, cell},
      Corner{1, 1, true, cell},
  };
  std::vector<Position> candidates;
  for (const Corner& corner : corners) {
    const Position from(cell.x + corner.dx, cell.y + corner.dy);
    if (!from.IsAvailable()) {
      continue;
    }
    const GameBlock* tile = GetBlock(from.x, from.y);
    const std::optional<Position> onward = PathNext(from);
    if (!tile || !tile->IsDropDownAble(from.x, from.y) || !onward) {
      continue;
    }
    // The tile's own path must lead into this cell's row or column. For cell (4, 4), a tile at (3,
    // 3) qualifies when its path goes on to (3, 4), but not when it goes on to (2, 3).
    if (onward->x != cell.x && onward->y != cell.y) {
      continue;
    }
    const bool locked = corner.lockedRight ? RopeLockSlantDownRight(corner.lockAt.x, corner.lockAt.y)
                                           : RopeLockSlantDownLeft(corner.lockAt.x, corner.lockAt.y);
    if (!locked) {
      candidates.push_back(from);
    }
  }
  return candidates;
}

// Walks from the path's start and lets the first starved cell that has a candidate take one tile.
// Cells that cannot take a tile, or that have no first feeder, are passed over.
bool GameArea::DropDownSlantByPath(int x, int y) {
  for (std::optional<Position> cell = Position(x, y); cell; cell = PathNext(*cell)) {
    const PathData* path = PathAt(*cell);
    if (!path || !CheckPosCanDropDown(cell->x, cell->y) || path->fromGrids[0] == PathData::kNoLink) {
      continue;
    }
    const Position feeder = Position::CreatePosition(path->fromGrids[0]);
    if (!feeder.IsAvailable()) {
      continue;
    }
    const GameBlock* fed = GetBlock(feeder.x, feeder.y);
    // The path itself will feed this cell.
    if (fed && fed->canMove && !EdgeBlocked(*cell, feeder)) {
      // Ends the walk for the whole path, so cells further along get no slide in this call either.
      return false;
    }
    const std::vector<Position> candidates = SlantCandidatesFor(*cell);
    if (!candidates.empty()) {
      SlideOntoPath(*cell, candidates);
      return true;
    }
  }
  return false;
}

void GameArea::SlideOntoPath(Position cell, const std::vector<Position>& candidates) {
  PathData& path = *PathAt(cell);
  // The candidate list can shrink between calls, so a remembered turn may lie past its end: turn 2
  // with one candidate restarts at 0. The list must not be empty.
  if (path.CurSlantIndex >= std::ssize(candidates) || path.CurSlantIndex < 0) {
    path.CurSlantIndex = 0;
  }
  const Position from = candidates[path.CurSlantIndex];
  GameBlock* tile = MoveBlockTo(from, cell);
  tile->RefreshOrder(0);
  path.DropType = PathDropType::Slant;
  ++path.CurSlantIndex;
  StartFall(*tile, cell, from);
}

}  // namespace lh

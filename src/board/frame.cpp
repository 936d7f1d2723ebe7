/*
 * Advances the board by one frame: falling blocks are moved, landings start matches, queued eats
 * are applied, and a drop step is closed once nothing is busy. Update clears the shared Droping,
 * Eating and LockFrame flags, visits the cells column by column, then decides from those flags
 * whether DropDown runs and whether the step has settled. A block goes from Moving to MovingEnd to
 * Normal, and offsets are measured from the cell it is heading for, reaching zero on arrival.
 * Falls go straight or diagonally down, or along linked path cells when UsePathDrop is set.
 */
#include <algorithm>
#include <string>

#include "board/game_area.h"
#include "board/grid_eating.h"
#include "board/match_result.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "resources/game_audio_manager.h"
#include "shell/time/timer.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"

namespace lh {
namespace {

constexpr float kCellWidth = GameLogic::BLOCKWIDTH;
constexpr float kCellHeight = GameLogic::BLOCKHEIGHT;
/// The slide lock of a column in which nothing is busy: below every row.
constexpr int kNoSlideLock = 10;
/// A new special piece rests this long after its creation animation before it may fall.
constexpr float kGenerateSettleTime = 0.05f;

// The instance is looked up on each call, so the defaults serve only while none is loaded.
const MatchConfig& Pace() {
  static const MatchConfig defaults;
  const MatchConfig* loaded = MatchConfig::Instance();
  return loaded ? *loaded : defaults;
}

/// How many cells a fall has covered after `seconds`.
float FallDistance(float seconds) {
  // DropAcc is not halved, so it counts as half the acceleration. With DropAcc 10 and DropSpeed 2,
  // half a second covers 2.5 + 1 = 3.5 cells.
  const MatchConfig& pace = Pace();
  return seconds * seconds * pace.DropAcc + seconds * pace.DropSpeed;
}

/// Offsets are whole drawing units; the fraction is dropped.
int Whole(float offset) {
  // The cast rounds toward zero, so an offset of -0.6 becomes 0 and a straight fall counts as
  // arrived just under one unit early.
  return static_cast<int>(offset);
}

/// The offset of a one-cell move that has covered `moved` of its cell, seen from the arriving side.
int Approach(float moved, bool fromAfter) {
  // With a cell of 100 and 30 covered, this gives 70 when coming from the higher coordinate and
  // -70 when coming from the lower one.
  return Whole(fromAfter ? kCellWidth - moved : moved - kCellWidth);
}

Ref<GameLogic> Controller() {
  return GameLogic::Instance;
}

}  // namespace

bool GameArea::IsFlowPlaying() const {
  // A board without a level controller plays on its own.
  const Ref<GameLogic> controller = Controller();
  return !controller || controller->m_gameFlow == TGameFlow::EGameState_Playing;
}

void GameArea::Update() {
  Droping = false;
  Eating = false;
  LockFrame = false;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    // Locks are rebuilt as the columns are visited, so a column whose turn has not come yet still
    // reads as unlocked to its neighbours.
    SetSlantDropingLock(x, kNoSlideLock);
  }
  // By index: what a cell's turn calls may draw the column order anew.
  for (size_t column = 0; column < m_randomColunms.size(); ++column) {
    const int x = m_randomColunms[column];
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      if (HasGridDatas(x, y)) {
        UpdateCell(x, y);
      }
    }
  }
  bool moved = false;
  // The cell pass must come first, because it sets the flags tested here; on an idle board
  // DropDown is not called at all.
  if (Droping || Eating || IsProcessingGrid()) {
    moved = DropDown(0);
  }
  if (moved) {
    m_needProcessDropDownEnd = true;
  }
  // A frame that moved something cannot also end the step, so the end comes in a later, quiet
  // frame at the earliest.
  if (IsStepSettled(moved)) {
    EndStepUnlessCascade();
  }
  // Set again after the step test because PopProcessingGrid reads this flag between updates.
  if (moved) {
    Droping = true;
  }
  UpdateChess();
}

void GameArea::UpdateCell(int x, int y) {
  if (GameBlock* block = GetBlock(x, y)) {
    UpdateBlock(x, y, *block);
  }
  ProcessEatStacks(x, y);
  // Fetched anew after the eat calls and again after the removal, since either may change what the
  // cell holds.
  GameBlock* block = GetBlock(x, y);
  if (block && block->m_state == BlockState::Destory) {
    MakeBlockFree(x, y);
    Eating = true;
  }
  block = GetBlock(x, y);
  // A busy block closes its row and the rows below it to diagonal slides. Resting and just landed
  // blocks do not.
  if (block && block->m_state != BlockState::Normal && block->m_state != BlockState::MovingEnd) {
    SetSlantDropingLock(x, y);
  }
}

// Acts on the state the block had on entry, so a block that arrives during its Moving turn gets
// its landing handled on its next turn.
void GameArea::UpdateBlock(int x, int y, GameBlock& block) {
  switch (block.m_state) {
    case BlockState::Moving:
      ProcessBlockOffsetMove(x, y);
      block.dropInStep = true;
      Droping = true;
      break;
    case BlockState::MovingEnd:
      // While the way on is open the block stays in MovingEnd, without landing animation, sound or
      // match search, and Droping makes Update call DropDown this frame.
      if (KeepDropDown(x, y, true)) {
        Droping = true;
      } else {
        ProcessBlockMoveEnd(x, y);
      }
      break;
    case BlockState::Normal:
      block.m_stopAnim = false;
      break;
    case BlockState::Generate:
      UpdateNewSpecial(x, y, block);
      break;
    case BlockState::Destorying:
      Droping = true;
      break;
    case BlockState::Eating:
      Eating = true;
      break;
    default:
      break;
  }
}

void GameArea::UpdateNewSpecial(int x, int y, GameBlock& block) {
  // With an eatDuration of 0.3 the piece stays in Generate until more than 0.35 has passed; Eating
  // keeps the step open meanwhile.
  if (Timer::s_currentGameTime - block.dropingStartTime <= block.eatDuration + kGenerateSettleTime) {
    Eating = true;
    return;
  }
  if (KeepDropDown(x, y, false)) {
    Droping = true;
  }
  block.m_state = BlockState::Normal;
}

void GameArea::ProcessEatStacks(int x, int y) {
  const GridEating& eating = GetGridEating(x, y);
  // Both sizes are taken first: a layer hit queued by the tile's eat waits for the next frame.
  const bool tileHits = !eating.blockEatings.empty();
  const bool layerHits = !eating.gridEatings.empty();
  if (tileHits) {
    Eating = true;
    ProcessBlockEatChanges(x, y);
  }
  if (layerHits) {
    Eating = true;
    ProcessPowerDownEatChanges(x, y);
  }
}

bool GameArea::IsStepSettled(bool moved) const {
  return m_needProcessDropDownEnd && IsFlowPlaying() && !moved && !Droping && !Eating &&
         changeAgileUsingPosList.empty() && !IsProcessingGrid();
}

void GameArea::EndStepUnlessCascade() {
  // When a new match starts, the pending flag stays set, so the end of the step is tried again
  // once the cascade has come to rest.
  if (MatchGameZone()) {
    return;
  }
  // Cleared before the call, so a request for another step made inside OnDropEnd would not be
  // wiped.
  m_needProcessDropDownEnd = false;
  OnDropEnd();
}

void GameArea::UpdateChess() {
  const Ref<GameLogic> controller = Controller();
  if (!hasChess || !controller) {
    return;
  }
  controller->ChessJump(false);
  if (needCheckChess) {
    // Lowered before the check so that a request raised during it survives. Without a controller
    // the request stays pending.
    needCheckChess = false;
    controller->CheckChess();
  }
}

void GameArea::ProcessBlockOffsetMove(int x, int y) {
  GameBlock* block = GetBlock(x, y);
  if (!block) {
    return;
  }
  const float elapsed = CurTime - block->dropingStartTime;
  // A start time still ahead of CurTime works as a delay: the block stays Moving and its offsets
  // are left alone.
  if (elapsed < 0) {
    return;
  }
  if (UsePathDrop) {
    FallAlongPath(x, y, *block, elapsed);
  } else {
    MoveStraight(x, y, *block, elapsed);
  }
}

// The block already belongs to its target cell and is drawn back toward droppingFrom. Falling from
// row 2 to row 5 with a cell height of 100, y_move starts at -300, is -150 after 1.5 cells and
// ends at 0. A slide runs at constant speed over one cell on both axes, so y_move reaching zero
// marks arrival in either case.
void GameArea::MoveStraight(int x, int y, GameBlock& block, float elapsed) {
  const Position from = block.droppingFrom;
  if (x == from.x) {
    block.y_move = Whole(FallDistance(elapsed) * kCellHeight - kCellHeight * static_cast<float>(y - from.y));
  } else {
    const float slid = elapsed * Pace().SlideSpeed;
    block.x_move = Whole((slid * kCellWidth - kCellWidth) * static_cast<float>(x - from.x));
    block.y_move = Whole(slid * kCellHeight - kCellHeight);
  }
  if (block.y_move >= 0) {
    Arrive(block);
  }
}

void GameArea::Arrive(GameBlock& block) {
  block.x_move = 0;
  block.y_move = 0;
  block.SetTransScale(GameBlock::BLOCK_SCALE.x, GameBlock::BLOCK_SCALE.y, GameBlock::BLOCK_SCALE.z);
  block.m_state = BlockState::MovingEnd;
}

void GameArea::FallAlongPath(int x, int y, GameBlock& block, float elapsed) {
  if (!GridDatas[x][y]->Path) {
    return;
  }
  PathData& path = *GridDatas[x][y]->Path;
  // Distance along a path is measured in cell widths on both axes.
  const float moved = FallDistance(elapsed) * kCellWidth;
  const Position from = block.droppingFrom;
  bool arrived = false;
  switch (path.DropType) {
    case PathDropType::Path:
      arrived = MoveOnPathLinks(x, y, block, path, moved);
      break;
    case PathDropType::Slant:
      arrived = moved >= kCellWidth;
      if (!arrived) {
        block.x_move = Approach(moved, x < from.x);
        block.y_move = Approach(moved, y < from.y);
      }
      break;
    case PathDropType::Portal:
      arrived = moved >= kCellWidth;
      // A portal move shows just the last cell of travel, along one axis, however far away the
      // source is.
      if (!arrived && from.x == x) {
        block.x_move = 0;
        block.y_move = Approach(moved, y < from.y);
      } else if (!arrived) {
        block.y_move = 0;
        block.x_move = Approach(moved, x < from.x);
      }
      break;
    case PathDropType::None:
      return;
  }
  if (arrived) {
    Arrive(block);
    // Forgets the source so that the finished fall leaves nothing for the next one to continue
    // from.
    block.droppingFrom = Position::UnAvailablePos;
    path.ResetDropData();
  }
}

// Returns true once the block has covered the whole way, or when no way to the cell is found. For
// A to B to C, the count from B to C is 2, so arrival is at two cell widths. With a width of 100
// and 130 moved, the walk steps on to B with 30 left over; if C lies straight below B, y_move is
// -100 + 30 = -70.
bool GameArea::MoveOnPathLinks(int x, int y, GameBlock& block, PathData& path, float moved) {
  const Position here(x, y);
  const Position from = block.droppingFrom;
  const bool hasStart = path.DropStartPos != Position::UnAvailablePos;
  const Position start = hasStart ? path.DropStartPos : PathNext(from).value_or(Position::UnAvailablePos);
  const int cells = PathCellsBetween(start, here);
  if (cells < 1 || moved >= kCellWidth * static_cast<float>(cells)) {
    return true;
  }
  Position current = path.DropCurPos != Position::UnAvailablePos ? path.DropCurPos : from;
  // The first hop goes to DropStartPos when that is set, whether or not the source cell links to
  // it.
  Position next =
      current == from && hasStart ? path.DropStartPos : PathNext(current).value_or(Position::UnAvailablePos);
  float into = moved - path.DropOffset;
  // DropOffset and DropCurPos keep the cells already passed between frames, so the walk resumes
  // there. It runs forward only and relies on the distance growing during a fall.
  while (into > kCellWidth) {
    path.DropOffset += kCellWidth;
    path.DropCurPos = next;
    current = next;
    next = PathNext(next).value_or(Position::UnAvailablePos);
    into = moved - path.DropOffset;
  }
  const float baseX = kCellWidth * static_cast<float>(current.x - x);
  const float baseY = kCellWidth * static_cast<float>(current.y - y);
  if (current.x != next.x) {
    block.y_move = Whole(baseY);
    block.x_move = Whole(next.x < current.x ? baseX - into : baseX + into);
  } else {
    block.x_move = Whole(baseX);
    block.y_move = Whole(next.y < current.y ? baseY - into : baseY + into);
  }
  return false;
}

// Counts both ends: equal cells give 1, and 0 means that end cannot be reached from start.
int GameArea::PathCellsBetween(Position start, Position end) const {
  Position cell = start;
  // A path visits each cell once at most; past that the walk has left the path.
  for (int cells = 1; cells <= kBoardCells; ++cells) {
    if (cell == end) {
      return cells;
    }
    if (!cell.IsAvailable()) {
      return 0;
    }
    cell = PathNext(cell).value_or(Position::UnAvailablePos);
  }
  return 0;
}

bool GameArea::KeepDropDown(int x, int y, bool checkRopes) {
  return UsePathDrop ? KeepDropDownOnPath(x, y, checkRopes) : KeepDropDownStraight(x, y, checkRopes);
}

bool GameArea::KeepDropDownOnPath(int x, int y, bool checkRopes) const {
  const Position next = PathNext(Position(x, y)).value_or(Position::UnAvailablePos);
  if (next == Position::UnAvailablePos || !CheckPosCanDropDown(next.x, next.y)) {
    return false;
  }
  if (!checkRopes) {
    return true;
  }
  const bool vertical = next.x == x;
  // A rope belongs to the upper or left cell of the pair it ties. Going up from (4,5) to (4,4)
  // checks downHP at (4,4); going left to (3,5) checks rightHP at (3,5).
  const int ropeRow = vertical && next.y <= y ? next.y : y;
  const std::shared_ptr<Rope> rope = GetRope(std::min(x, next.x), ropeRow);
  return !rope || (vertical ? rope->downHP : rope->rightHP) < 1;
}

bool GameArea::KeepDropDownStraight(int x, int y, bool checkRopes) const {
  // Straight down takes precedence; if a rope holds that way, the slides are still tried.
  if (CheckPosCanDropDown(x, y + 1)) {
    const std::shared_ptr<Rope> rope = checkRopes ? GetRope(x, y) : nullptr;
    if (!rope || rope->downHP < 1) {
      return true;
    }
  }
  const auto ropeAllows = [&](int side) {
    return !checkRopes || !(side < 0 ? RopeLockSlantDownLeft(x, y) : RopeLockSlantDownRight(x, y));
  };
  for (const int side : {-1, 1}) {
    const int column = x + side;
    if (IsSlideOpen(column, y + 1) && ropeAllows(side)) {
      return IsColumnFreeToDrop(column);
    }
  }
  return false;
}

bool GameArea::IsSlideOpen(int column, int row) const {
  // The range test must stay ahead of the lookups by column. With a lock at row 3, rows 0 to 2
  // remain open to slides.
  return column >= 0 && column < kBoardColumns && CheckPosCanDropDown(column, row) && row < m_slantDropingLock[column];
}

// One block that cannot drop closes the whole column, while empty cells do not count against it.
bool GameArea::IsColumnFreeToDrop(int column) const {
  for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
    const GameBlock* block = GetBlock(column, y);
    if (block && !block->IsDropDownAble(column, y)) {
      return false;
    }
  }
  return true;
}

void GameArea::ProcessBlockMoveEnd(int x, int y) {
  GameBlock* block = GetBlock(x, y);
  if (!block) {
    return;
  }
  block->m_state = BlockState::Normal;
  block->PlayAnimation(LandingAnimation(x, y));
  // Successive landings in the same column play the sound once, until a block lands in another
  // column.
  if (x != m_lastDropLine) {
    m_lastDropLine = x;
    GameAudioManager::PlaySound("sound_drop");
  }
  // In a vertical run of one colour only the top block starts the search, which covers the whole
  // column anyway.
  if (StartsLandingSearch(x, y, *block) && MatchAfterLanding(x)) {
    LockFrame = true;
  }
  if (TryEatFruit(x, y, 0)) {
    LockFrame = true;
  }
}

std::string GameArea::LandingAnimation(int x, int y) const {
  const std::shared_ptr<PathData> path = GridDatas[x][y]->Path;
  if (!UsePathDrop || !path) {
    return "DropDown";
  }
  // The first cell of a path has no feeder, so its direction is taken from the cell it leads to.
  // Elsewhere the feeder decides: one at (3,5) feeding (4,5) gives DropRight.
  if (path->fromGrids[0] == PathData::kNoLink) {
    const Position next = Position::CreatePosition(path->toGrid);
    if (x == next.x) {
      return y < next.y ? "DropDown" : "DropUp";
    }
    return x < next.x ? "DropRight" : "DropLeft";
  }
  const Position feeder = Position::CreatePosition(path->fromGrids[0]);
  if (x == feeder.x) {
    return y < feeder.y ? "DropUp" : "DropDown";
  }
  return x < feeder.x ? "DropLeft" : "DropRight";
}

bool GameArea::StartsLandingSearch(int x, int y, const GameBlock& block) const {
  if (y <= GameLogic::BlockYStart) {
    return true;
  }
  const GameBlock* above = GetBlock(x, y - 1);
  return !above || above->color != block.color;
}

// Picks the cell with the largest match and plays it. Rows are tested from the bottom up and only
// a larger count replaces the choice, so counts of 3, 5 and 5 in rows 7, 5 and 2 select row 5.
bool GameArea::MatchAfterLanding(int x) {
  Position chosen = Position::UnAvailablePos;
  int best = 0;
  for (int row = GameLogic::BlockYEnd; row >= GameLogic::BlockYStart; --row) {
    const MatchResult result = ValidateMatch3(Position(x, row), Position::UnAvailablePos, TBlockColor::None);
    if (result.reslut && (chosen == Position::UnAvailablePos || result.totalSameColorCount > best)) {
      chosen = Position(x, row);
      best = result.totalSameColorCount;
    }
  }
  if (chosen == Position::UnAvailablePos) {
    return false;
  }
  // The scratch is read as each test leaves it, so a later test may change the cells still to be looked at.
  const Position first = chosen;
  // The limit grows when a better match raises best, so the list size has to bound the index as
  // well.
  for (int i = 0; i < best && i < std::ssize(allEatBlockPos); ++i) {
    const Position cell = allEatBlockPos[i];
    if (cell == first) {
      continue;
    }
    const MatchResult result = ValidateMatch3(cell, Position::UnAvailablePos, TBlockColor::None);
    if (result.reslut && result.totalSameColorCount > best) {
      chosen = cell;
      best = result.totalSameColorCount;
    }
  }
  return Match3(chosen);
}

void GameArea::SetSlantDropingLock(int x, int value) {
  if (x < 0 || x >= kBoardColumns) {
    return;
  }
  // The no-lock value resets the column; other values can only lower the lock, so the topmost busy
  // row wins whatever the order of calls.
  m_slantDropingLock[x] = value == kNoSlideLock ? kNoSlideLock : std::min(m_slantDropingLock[x], value);
}

void GameArea::PopProcessingGrid() {
  if (m_processingGrid.empty()) {
    return;
  }
  m_processingGrid.pop_back();
  // The tutorial resumes only when the last entry goes while the board is quiet, judged by the
  // flags the latest Update left.
  if (m_processingGrid.empty() && IsFlowPlaying() && !Droping && !Eating) {
    if (const Ref<FtueManager> tutorial = FtueManager::Instance) {
      tutorial->ContinuePauseFtue();
    }
  }
}

}  // namespace lh

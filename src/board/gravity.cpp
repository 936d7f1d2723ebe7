// Normal gravity: straight falls with the refill of each column, portals, and slides into holes that nothing above
// can fill. A pass moves tiles in the board at once and stamps each with when and from where its fall is drawn; the
// frame loop animates the falls.

#include "board/game_area.h"
#include "board/grid_eating.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/node.h"
#include "resources/effects/effect_manager.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"

namespace lh {
namespace {

bool EffectHoldsTheBoard() {
  const GameLogic* logic = GameLogic::Instance.Get();
  return logic && logic->m_gameFlow == TGameFlow::EGameState_EffectTime &&
         logic->m_curSpecialEffect == TSpecialEffect::EAllDirBig;
}

}  // namespace

float GameArea::DropSpaceSeconds() {
  const MatchConfig* config = MatchConfig::Instance();
  return config ? config->DropSpace : MatchConfig{}.DropSpace;
}

bool GameArea::DropDown(float /*addTime*/) {
  if (StartWithoutDrop || StopDropping || EffectHoldsTheBoard()) {
    return false;
  }
  return UsePathDrop ? PathDropDown() : NormalDropDown();
}

// Runs until nothing can move. Straight falls are exhausted first; then a single portal transfer
// is made or, when no column has one, a single slide, and the straight falls get their turn again.
// A move must report true only when the board changed, or this loop would not end.
bool GameArea::NormalDropDown() {
  bool moved = false;
  while (true) {
    while (SweepStraight()) {
      moved = true;
    }
    // A portal transfer or else a slide opens new falls: sweep again.
    if (!FirstColumnThat(&GameArea::DropDownPortal) && !FirstColumnThat(&GameArea::DropDownSlant)) {
      return moved;
    }
    moved = true;
  }
}

bool GameArea::SweepStraight() {
  bool moved = false;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    // The call stands before `|| moved`, so a column is still swept after an earlier one has
    // moved.
    moved = DropDownStraight(x) || moved;
  }
  return moved;
}

bool GameArea::FirstColumnThat(bool (GameArea::*move)(int)) {
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    if ((this->*move)(x)) {
      return true;
    }
  }
  return false;
}

// Changes the board array alone, not the tile. `from` and `to` must differ, since the source is
// emptied last, and a tile still at `to` would be overwritten.
GameBlock* GameArea::MoveBlockTo(Position from, Position to) {
  GameBlock* tile = GetBlock(from.x, from.y);
  m_blocks[to.x][to.y] = tile;
  m_blocks[from.x][from.y] = nullptr;
  return tile;
}

void GameArea::StartFall(GameBlock& tile, Position at, Position from) {
  tile.dropingStartTime = CurTime;
  tile.droppingFrom = from;
  tile.curState(BlockState::Moving);
  ProcessBlockOffsetMove(at.x, at.y);
}

bool GameArea::DropDownStraight(int startX) {
  const int x = startX;
  bool moved = false;
  int birthRow = -1;
  // From the bottom up, so a tile that falls makes room for the one above in the same sweep: with
  // row 5 empty, the tile of row 4 goes to 5 and then that of row 3 to 4.
  for (int y = GameLogic::BlockYEnd; y >= GameLogic::BlockYStart; --y) {
    if (!HasGridDatas(x, y)) {
      continue;
    }
    if (m_blocks[x][y]) {
      if (!FallStraight(x, y)) {
        continue;
      }
      moved = true;
    }
    // Reached for a cell that was empty or has just been left. Later rows overwrite the value, so
    // the highest free birth cell wins.
    if (HasBirth(x, y) && CheckPosCanDropDown(x, y)) {
      birthRow = y;
    }
  }
  if (birthRow >= 0 && RefillColumn(x, birthRow)) {
    moved = true;
  }
  return moved;
}

// The rope is tested at the cell being left: from row 2, with rows 3 to 5 free and a rope under
// row 4, the answer is 4.
int GameArea::LowestStraightTarget(int x, int y) const {
  int target = y;
  while (CheckPosCanDropDown(x, target + 1) && !HasDownRope(x, target)) {
    ++target;
  }
  return target;
}

bool GameArea::FallStraight(int x, int y) {
  GameBlock* tile = GetBlock(x, y);
  if (!tile->IsDropDownAble(x, y) || !CheckPosCanDropDown(x, y + 1) || HasDownRope(x, y)) {
    return false;
  }
  const int target = LowestStraightTarget(x, y);
  MoveBlockTo({x, y}, {x, target});
  // A tile that falls on in its own column keeps the fall it began.
  if (tile->IsDroping() && tile->droppingFrom.x == x) {
    tile->curState(BlockState::Moving);
    ProcessBlockOffsetMove(x, target);
  } else {
    StartFall(*tile, {x, target}, {x, y});
  }
  tile->RefreshOrder(0);
  SetSlantDropingLock(x, target);
  return true;
}

bool GameArea::RefillColumn(int x, int birthRow) {
  // A tile from above may have dropped into the birth cell after `DropDownStraight` noted it.
  if (!CheckPosCanDropDown(x, birthRow)) {
    return false;
  }
  int lowest = birthRow;
  while (lowest < GameLogic::BlockYEnd && CheckPosCanDropDown(x, lowest + 1) && !HasDownRope(x, lowest)) {
    ++lowest;
  }
  bool born = false;
  for (int y = birthRow; y <= lowest; ++y) {
    // A birth cell that allows no kind gets nothing, and nothing has moved.
    if (!CreateBlock(x, y, x, birthRow, false, false)) {
      break;
    }
    GameBlock* tile = GetBlock(x, y);
    tile->curState(BlockState::Moving);
    // The new tiles are all drawn from the cell above the birth cell, so their start times keep
    // them apart: with `birthRow` 0 and `lowest` 2, row 2 waits nothing, row 1 one `DropSpace` and
    // row 0 two.
    tile->droppingFrom = Position(x, birthRow - 1);
    // The lowest starts at once, each one above it a little later.
    tile->dropingStartTime = CurTime + DropSpaceSeconds() * static_cast<float>(lowest - y);
    tile->y_move = kHiddenDropOffset;
    SetSlantDropingLock(x, y);
    born = true;
  }
  return born;
}

// Looks at exits, not entrances: `PortalMap.target` is keyed by the exit cell and names the cell
// that feeds it. One transfer ends the call.
bool GameArea::DropDownPortal(int x) {
  for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
    if (!CheckPosCanDropDown(x, y) || !HasFlag(x, y, GridFlag::Portal)) {
      continue;
    }
    const Portal* portal = PortalMap.target.Find(Position::ToInt(x, y));
    if (!portal || !portal->from.IsAvailable() || !GetBlock(portal->from.x, portal->from.y)) {
      continue;
    }
    const Position entrance = portal->from;
    if (GetBlock(entrance.x, entrance.y)->IsDropDownAble(entrance.x, entrance.y) &&
        !HasDownRope(entrance.x, entrance.y)) {
      TransferThroughPortal(entrance, {x, y});
      return true;
    }
    // A tile that will come through later keeps slides out of the exit; a pinned one never comes.
    if (!HasFixedElement(entrance.x, entrance.y)) {
      SetSlantDropingLock(x, y);
    }
  }
  return false;
}

void GameArea::PlayPortalEffect(Position exit) {
  const GameLogic* logic = GameLogic::Instance.Get();
  const Ref<Node>* view = logic ? logic->portalToList.Find(exit) : nullptr;
  if (!view || !*view) {
    return;
  }
  const Ref<ClipPlayer> clips = AppExtensions::FindComponent<ClipPlayer>(*view, "Ani");
  if (clips && !clips->IsPlaying("PortalMove")) {
    clips->Play("PortalMove");
  }
  if (EffectManager::Instance) {
    EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_PortalDownMove")
        ->SetTarget(*view, true)
        ->SetScale(GameBlock::BLOCK_SCALE)
        ->Play();
  }
}

void GameArea::TransferThroughPortal(Position entrance, Position exit) {
  PlayPortalEffect(exit);
  GameBlock* tile = MoveBlockTo(entrance, exit);
  tile->CreateMirror();
  // Drawn as a fall from the cell above the exit, not from the entrance; with `droppingFrom` in
  // the exit's column, `FallStraight` can carry the same fall on.
  StartFall(*tile, exit, {exit.x, exit.y - 1});
  SetSlantDropingLock(exit.x, exit.y);
}

bool GameArea::SlantTargetOpen(int x, int y) const {
  // Row 0 is refused because both the source of a slide and the cell checked below lie at `y - 1`.
  if (!HasGridDatas(x, y) || !CanDropSlant(x, y) || y <= 0 || !CheckPosCanDropDown(x, y)) {
    return false;
  }
  // While hits are queued on the cell above, the slide waits.
  const GridEating& above = GetGridEating(x, y - 1);
  return above.blockEatings.empty() && above.gridEatings.empty();
}

// `towardsRight` is the tile's way: true for a source to the left of the hole.
bool GameArea::CanSlideFrom(int x, int y, bool towardsRight) const {
  const GameBlock* tile = GetBlock(x, y);
  if (!tile || !tile->IsDropDownAble(x, y)) {
    return false;
  }
  return towardsRight ? !RopeLockSlantDownRight(x, y) : !RopeLockSlantDownLeft(x, y);
}

bool GameArea::DropDownSlant(int startX) {
  const int x = startX;
  for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
    if (!SlantTargetOpen(x, y)) {
      continue;
    }
    const bool fromLeft = x >= 1 && CanSlideFrom(x - 1, y - 1, true);
    const bool fromRight = x < GameLogic::BlockXEnd && CanSlideFrom(x + 1, y - 1, false);
    if (!fromLeft && !fromRight) {
      continue;
    }
    // With both sides ready the flag decides, and false takes the right one. With one side ready
    // the flag has no say.
    const bool takeLeft = fromLeft && (!fromRight || m_bDropFromLeft);
    const Position source(takeLeft ? x - 1 : x + 1, y - 1);
    GameBlock* tile = MoveBlockTo(source, {x, y});
    tile->RefreshOrder(0);
    StartFall(*tile, {x, y}, source);
    SetSlantDropingLock(x, y);
    // Flipped after a one-sided slide too, so the preferred side changes with each slide, not with
    // each contested hole.
    m_bDropFromLeft = !m_bDropFromLeft;
    return true;
  }
  return false;
}

}  // namespace lh

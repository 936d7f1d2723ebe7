/*
 * Turns gestures into requests to the board. Each handler first filters the gesture, then maps the
 * finger to a cell through GetBlockByTouch. touchBeginPos and m_touchMoveSelectPos carry a drag
 * from press to swap, m_clickMoveSelectPos carries a tapped cell over to the next tap, and
 * m_isValidUserAction tells whether the current touch may still ask for something. Drags and taps
 * both end in MoveSelected, which just records the pair and starts timerMoveBlock;
 * ProcessMoveBlock later plays the swap and has the board accept or refuse it.
 */
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "events/design_quest/design_quest_manager.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level/piece_at.h"
#include "level_ui/ui_game_right.h"
#include "platform/input/gestures.h"
#include "platform/render/camera.h"
#include "shell/data/global_vars.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

// The five touch handlers of a level: a drag from a cell towards a neighbour, or a tap on a cell and then on its
// neighbour, asks for a swap; a double tap sets a special piece off; a tap while a booster is armed goes to the booster
// panel. Touches over the interface and fingers after the first are not the board's.

namespace lh {
namespace {

// PlayCantExchangeAnim takes exactly this value as "no target" and then bounces a piece towards
// the board edge it lies on.
constexpr Position kOffBoard{-1, -1};
constexpr int kFirstFinger = 0;
/// Larger than any squared distance from a point on the board to a cell centre.
constexpr double kFarAway = 999999;

bool TutorialInState(FtueManager::FtueState state) {
  return FtueManager::Instance && FtueManager::Instance->GetState() == state;
}

/// The tutorial shows a step and takes no touches of its own meanwhile.
bool TutorialHoldsTouches() {
  return TutorialInState(FtueManager::FtueState::Playing) || TutorialInState(FtueManager::FtueState::Pause);
}

bool TutorialWorking() {
  return FtueManager::Instance && FtueManager::Instance->Working();
}

/// The direction of a drag or of a tap on a neighbour: along the larger distance, and vertical on a tie.
TDirection DirectionOf(Position from, Position to) {
  // y grows downwards, so a positive dy is Down. From (3,4) to (5,6) both distances are 2, and the
  // tie gives Down. Equal cells would come out as Up, so callers rule them out first.
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  if (std::abs(dx) > std::abs(dy)) {
    return dx > 0 ? TDirection::EDir_Right : TDirection::EDir_Left;
  }
  return dy > 0 ? TDirection::EDir_Down : TDirection::EDir_Up;
}

}  // namespace

// ---- Where a finger is

Position GameLogic::GetBlockByTouch(Vec2 screenPosition) const {
  // Without a game camera (a board under test) screen points are world points.
  const DVec3 world = GlobalVars::cameraGame ? GlobalVars::cameraGame->ScreenToWorld(screenPosition)
                                             : DVec3(screenPosition.x, screenPosition.y, 0);
  const double a = world.x - GameAreaOffetset.x;
  const double c = GameAreaOffetset.y - world.y;
  // Tested before the casts below, which round towards zero: a point half a cell above the board
  // would otherwise land in row 0.
  const bool off = a < gameAreaX || c < gameAreaY || a > gameAreaX + BLOCKWIDTH * BlockCountX ||
                   c > gameAreaY + BLOCKHEIGHT * BlockCountY;
  if (off) {
    return kOffBoard;
  }
  const int row = static_cast<int>((c - gameAreaY) / BLOCKHEIGHT);
  const int column = static_cast<int>((a - gameAreaX) / BLOCKWIDTH);
  // A point exactly on the lower edge passes the test above, which uses a strict comparison, yet
  // gives row == BlockCountY.
  if (row < 0 || row >= BlockCountY) {
    return kOffBoard;
  }
  // The estimate divides by the cell without its gap, so it may be one off: the nearest of the cells around it wins.
  Position best = kOffBoard;
  double bestDistance = kFarAway;
  for (int x = column - 1; x <= column + 1; ++x) {
    for (int y = row - 1; y <= row; ++y) {
      if (!Position(x, y).IsAvailable()) {
        continue;
      }
      // Squared distances are enough to find the nearest centre. On a tie the cell tried first
      // stays, as the comparison is strict.
      const double dx = GetXPos(x) - a;
      const double dy = GetYPos(y) - c;
      if (dx * dx + dy * dy < bestDistance) {
        bestDistance = dx * dx + dy * dy;
        best = {x, y};
      }
    }
  }
  return best;
}

// The way back from GetBlockByTouch: the centre of a cell as a world point, not a screen point.
// The y term is subtracted because world y grows upwards and rows grow downwards.
DVec3 GameLogic::GetCellTouchPoint(Position cell) const {
  return {GameAreaOffetset.x + GetXPos(cell.x), GameAreaOffetset.y - GetYPos(cell.y), 0};
}

// OnTouchEnd does not use this test. It checks the finger and the interface itself, so a release
// is still handled when the stage has finished or the board cannot move.
bool GameLogic::TakesTouch(const Gesture& gesture) const {
  return !gesture.over_control && gesture.finger == kFirstFinger && !IsStageFinish() && IsMoveAble();
}

// ---- The handlers

void GameLogic::OnTouchBegin(const Gesture& gesture) {
  if (!m_bAvailable || !TakesTouch(gesture)) {
    return;
  }
  const Position cell = GetBlockByTouch(gesture.position);
  if (!cell.IsAvailable()) {
    return;
  }
  // Forgotten before the cell is tested, so a press on an immovable cell leaves no start cell from
  // an earlier touch.
  touchBeginPos = kOffBoard;
  if (gameArea->CheckGridExchangeAble(cell)) {
    touchBeginPos = cell;
    m_touchMoveSelectPos = cell;
    m_isValidUserAction = true;
  } else {
    ClearSelected();
  }
}

void GameLogic::OnTouchMove(const Gesture& gesture) {
  if (!m_bAvailable || !TakesTouch(gesture) || UsingItem != GameItem::None) {
    return;
  }
  const Position cell = GetBlockByTouch(gesture.position);
  // Leaving the board bounces the anchor piece once: the anchor is dropped right after, and the
  // bounce ignores negative cells. If the finger comes back, the pick-up below chooses a new start
  // cell.
  if (!cell.IsAvailable()) {
    PlayCantExchangeAnim(m_touchMoveSelectPos, kOffBoard, false);
    m_touchMoveSelectPos = kOffBoard;
    return;
  }
  if (!m_isValidUserAction) {
    return;
  }
  if (!m_touchMoveSelectPos.IsAvailable() || !touchBeginPos.IsAvailable()) {
    // The drag picks up the first movable cell that it enters.
    if (!gameArea->CheckGridExchangeAble(cell)) {
      return;
    }
    m_touchMoveSelectPos = cell;
    touchBeginPos = cell;
  }
  // The finger is still in its start cell, so there is no direction yet.
  if (Position::GetSqrtDistance(touchBeginPos, cell) < 1) {
    return;
  }
  // The direction comes from the whole way travelled, but the swap reaches one cell. With a start
  // at (3,4) and the finger at (6,5), dx 3 beats dy 1, so (3,4) swaps with (4,4).
  DragTowards(DirectionOf(touchBeginPos, cell));
}

void GameLogic::DragTowards(TDirection direction) {
  const Position anchor = m_touchMoveSelectPos;
  const Position target = GoTo(anchor, direction, 1);
  if (!gameArea->CheckPosAvailable(target)) {
    PlayCantExchangeAnim(anchor, target, false);
    m_touchMoveSelectPos = kOffBoard;
    return;
  }
  // The anchor stays: every further report away from the start cell bounces again.
  if (!gameArea->CheckGridExchangeAble(target)) {
    PlayCantExchangeAnim(anchor, target, false);
    return;
  }
  if (gameArea->HasRope(target, direction)) {
    PlayCantExchangeAnim(anchor, target, true);
    return;
  }
  // Drops a cell chosen by an earlier tap; otherwise the next tap could pair with it and ask for a
  // second swap.
  if (m_clickMoveSelectPos.IsAvailable()) {
    SetClickMoveSelectedPos(Position::UnAvailablePos);
  }
  // One drag asks for one swap. The flag is cleared even if MoveSelected turns the request down,
  // so further moves and the release of this finger do nothing.
  MoveSelected(anchor, target);
  m_touchMoveSelectPos = kOffBoard;
  m_isValidUserAction = false;
}

void GameLogic::OnTouchEnd(const Gesture& gesture) {
  if (!m_bAvailable) {
    return;
  }
  if (m_bReadyToStart == 1) {
    // A finger lifted during the start wait ends it, and does nothing else.
    StartGame();
    m_bReadyToStart = 2;
    return;
  }
  // A drag that has already asked for its swap stops here, since DragTowards cleared the flag.
  if (gesture.over_control || gesture.finger != kFirstFinger || !m_isValidUserAction) {
    return;
  }
  const Position cell = GetBlockByTouch(gesture.position);
  if (Position::GetSqrtDistance(touchBeginPos, cell) > 0) {
    PlayCantExchangeAnim(m_clickMoveSelectPos, cell, false);
    SetClickMoveSelectedPos(Position::UnAvailablePos);
    m_isValidUserAction = false;
    return;
  }
  // With both cells at kOffBoard their distance is zero, so this case gets past the test above.
  if (!cell.IsAvailable() && touchBeginPos == kOffBoard) {
    SetClickMoveSelectedPos(Position::UnAvailablePos);
    return;
  }
  // The booster that swaps keeps the frame on the released cell; with another booster armed the
  // frame goes away.
  if (UsingItem == GameItem::None) {
    ReleaseOnCell(cell);
  } else if (UsingItem == GameItem::ItemInGame_Switch) {
    SetClickMoveSelectedPos(cell);
  } else {
    SetClickMoveSelectedPos(Position::UnAvailablePos);
  }
}

// Runs with no booster armed. If tabUsingItem is still set, the tap went to the booster panel and
// the booster was disarmed before the release, so this release must neither choose a cell nor
// swap.
void GameLogic::ReleaseOnCell(Position cell) {
  const Position selected = m_clickMoveSelectPos;
  if (!selected.IsAvailable()) {
    SetClickMoveSelectedPos(tabUsingItem ? Position::UnAvailablePos : cell);
    m_isValidUserAction = false;
    return;
  }
  // The same cell, a diagonal neighbour or a farther cell cannot be a partner and becomes the new
  // choice instead.
  if (Position::GetSqrtDistance(selected, cell) != 1) {
    SetClickMoveSelectedPos(cell);
    m_isValidUserAction = false;
    return;
  }
  if (tabUsingItem) {
    SetClickMoveSelectedPos(Position::UnAvailablePos);
    return;
  }
  if (gameArea->HasRope(cell, DirectionOf(selected, cell))) {
    PlayCantExchangeAnim(selected, cell, true);
    SetClickMoveSelectedPos(cell);
    return;
  }
  MoveSelected(selected, cell);
  SetClickMoveSelectedPos(Position::UnAvailablePos);
  m_isValidUserAction = false;
}

void GameLogic::OnTap(const Gesture& gesture) {
  // Cleared ahead of the early returns, so the mark of an earlier tap does not outlive a tap that
  // is ignored.
  tabUsingItem = false;
  if (!m_bAvailable || !TakesTouch(gesture)) {
    return;
  }
  const Position cell = GetBlockByTouch(gesture.position);
  if (!cell.IsAvailable() || TutorialHoldsTouches()) {
    return;
  }
  if (UsingItem != GameItem::None) {
    tabUsingItem = true;
    TapWithBooster(cell);
  }
  m_isValidUserAction = true;
}

void GameLogic::TapWithBooster(Position cell) {
  const Ref<UIGameRight> panel = LevelWindows::Get<UIGameRight>();
  // Other boosters may aim at any available cell, even an empty one; the swapping one needs a
  // piece that can be selected.
  if (UsingItem != GameItem::ItemInGame_Switch) {
    SetClickMoveSelectedPos(Position::UnAvailablePos);
    if (panel) {
      panel->SelectTarget(cell);
    }
    return;
  }
  const GameBlock* piece = PieceAt(*gameArea, cell);
  const bool selectable = piece && piece->SelectAble(cell.x, cell.y);
  if (!panel) {
    return;
  }
  if (selectable) {
    panel->SelectTarget(cell);
  } else {
    panel->OnUseItem(false);
  }
}

void GameLogic::OnDoubleTap(const Gesture& gesture) {
  if (!m_bAvailable || !TakesTouch(gesture)) {
    return;
  }
  const Position cell = GetBlockByTouch(gesture.position);
  if (!cell.IsAvailable() || UsingItem != GameItem::None) {
    return;
  }
  // Keeps the release of the second tap from being read as half of a swap. The frame is not
  // touched here.
  touchBeginPos = kOffBoard;
  m_clickMoveSelectPos = kOffBoard;
  const GameBlock* piece = PieceAt(*gameArea, cell);
  if (!piece || !piece->SelectAble(cell.x, cell.y)) {
    return;
  }
  if (TutorialWorking()) {
    FtueManager& tutorial = *FtueManager::Instance;
    // A double tap has one cell, so its object is passed as both halves of the pair that a swap
    // would give.
    const Ref<Node> object = GetFtueObj(cell.x, cell.y);
    const bool expected = tutorial.GetState() == FtueManager::FtueState::WaitingAction &&
                          tutorial.IsFtueObj({object, object}) && tutorial.IsAction(FtueContinueType::DoubleClick);
    if (!expected) {
      return;
    }
    tutorial.OnEventTrigger({object, object});
  }
  DoubleClick(cell);
}

// ---- What the fingers ask for

void GameLogic::DoubleClick(Position p) {
  GameBlock* piece = PieceAt(*gameArea, p);
  if (!piece || !GameUitil::CanEatByClick(piece->Element())) {
    return;
  }
  ClearHelpPoint();
  gameArea->m_stepChange = true;
  gameArea->SetStepFlags();
  gameArea->LeftSteps(gameArea->LeftSteps() - 1);
  // The rainbow becomes a hidden plain piece of the chosen colour before that colour is cleared.
  // By then its element is Block, so the quest is told Rainbow outright.
  if (piece->Element() == GameElements::Rainbow) {
    const TBlockColor color = gameArea->GetMaxColor();
    piece->SetElement(GameElements::Block, true);
    piece->color = color;
    piece->RefreshBlockSprite();
    piece->SetVisible(false);
    gameArea->EatAColor(color, p, GameElements::None, p, 0, HitType::Rainbow, false);
    if (DesignQuestManager::instance) {
      DesignQuestManager::instance->TriggerCollectElement(GameElements::Rainbow, TBlockColor::None);
    }
  } else {
    gameArea->EatBlock(p, false)->HitBy(GameUitil::GetHitType(piece->Element()))->Start();
  }
  gameArea->OnExchangeSuccess();
}

void GameLogic::MoveSelected(Position p1, Position p2) {
  if (IsStageFinish() || (gameArea->StageType == StageType::Normal && gameArea->LeftSteps() <= 0)) {
    return;
  }
  // Comes after the step check because a match advances the tutorial: asked earlier, it could move
  // on for a swap that is then refused. One of the two cells may be empty, but not both.
  if (TutorialWorking() && !TutorialExpectsSwap(p1, p2)) {
    return;
  }
  GameBlock* piece1 = PieceAt(*gameArea, p1);
  GameBlock* piece2 = PieceAt(*gameArea, p2);
  if (!piece1 && !piece2) {
    return;
  }
  m_selectedPos = {p1, p2};
  timerMoveBlock.Play();
  m_exchangeMoveTime = Config().MoveTime;
  PlayExchangeSpeedLine(p1, p2);
  ClearHelpPointOnSwitch(p1, p2);
  for (GameBlock* piece : {piece1, piece2}) {
    if (piece) {
      piece->RefreshOrder(1);
    }
  }
}

// Needs a tutorial instance, which MoveSelected ensures through TutorialWorking. A true answer has
// already triggered the tutorial's event, so ask once per swap.
bool GameLogic::TutorialExpectsSwap(Position p1, Position p2) {
  FtueManager& tutorial = *FtueManager::Instance;
  if (tutorial.GetState() != FtueManager::FtueState::WaitingAction ||
      tutorial.IsAction(FtueContinueType::DoubleClick)) {
    return false;
  }
  const Ref<Node> object1 = GetFtueObj(p1.x, p1.y);
  const Ref<Node> object2 = GetFtueObj(p2.x, p2.y);
  if (!tutorial.IsFtueObj({object1, object2})) {
    return false;
  }
  tutorial.OnEventTrigger({object1, object2});
  return true;
}

void GameLogic::SetClickMoveSelectedPos(Position cell) {
  // While the tutorial holds touches the frame is hidden and the chosen cell stays as it was,
  // whatever cell is passed.
  if (TutorialHoldsTouches()) {
    if (m_selectFrame) {
      m_selectFrame->SetActive(false);
    }
    return;
  }
  m_clickMoveSelectPos = cell;
  if (!m_selectFrame) {
    return;
  }
  if (cell.IsAvailable()) {
    m_selectFrame->SetLocalPosition({GetXPos(cell.x), -GetYPos(cell.y), 0});
  }
  m_selectFrame->SetActive(cell.IsAvailable());
}

// Setting x alone is enough for ProcessMoveBlock, which skips placing pieces when either x is -1.
void GameLogic::ClearSelected() {
  m_selectedPos[0].x = -1;
  m_selectedPos[1].x = -1;
}

// Clearing m_changeBack matters as much as stopping the timer: left set, the next swap would start
// as a return leg. The cell chosen by a tap is kept.
void GameLogic::ResetSwap() {
  timerMoveBlock.Stop();
  m_changeBack = false;
  ClearSelected();
  touchBeginPos = kOffBoard;
  m_touchMoveSelectPos = kOffBoard;
  m_isValidUserAction = false;
  tabUsingItem = false;
}

// ProcessMoveBlock leaves the pair in m_selectedPos when it hands an accepted swap to the board;
// it is dropped here.
void GameLogic::OnExchanged() {
  ClearSelected();
}

}  // namespace lh

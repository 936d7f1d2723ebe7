// The end of a step: once the cascade has settled, charged robots walk, the obstacles that act once a step take their
// turn, and the board hands control back to the player.

#include <algorithm>

#include "board/game_area.h"
#include "framework/app/app.h"
#include "framework/safe_call.h"
#include "home_ui/ftue/ftue_manager.h"
#include "level/game_logic.h"
#include "platform/scene/routine.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// A mole or flower left alone for a step grows back to this.
constexpr int kRecoveredHp = 2;

GameLogic* Controller() {
  return GameLogic::Instance.Get();
}

// Both ends of each range are inclusive, and cells go column by column, top to bottom by index.
// RecoverUnhitObstacles doesn't use it: that one walks the whole array.
template <class Visit>
void ForEachUsedCell(Visit visit) {
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      visit(x, y);
    }
  }
}

/// A walk that starts later in the frame; it never starts on a board that is gone by then.
Routine WalkWhileBoardLives(Ref<Tracked> lifetime, GameArea* board, int gridId, int steps) {
  if (lifetime) {
    co_await board->ProcessRobotMove(gridId, steps);
  }
}

}  // namespace

// May run more than once in a step. A pass that finds anything in m_processingGrid leaves early
// with m_stepChange untouched, so the obstacles' turns wait for a pass in which the stack is
// empty.
void GameArea::OnDropEnd() {
  StartChargedRobots();
  // The walks end by popping the stack; their falls bring the board back here.
  if (!m_processingGrid.empty()) {
    m_lastDropLine = -1;
    return;
  }
  if (m_stepChange) {
    RunObstacleTurns();
  }
  HandBackToPlayer();
  // Comes after the obstacles' turns, because MovePiecesForStep and the generators may have left
  // other tiles in the cells.
  ForEachUsedCell([this](int x, int y) { OnDropEndResetLogicFlag(x, y); });
  if (GameLogic* logic = Controller()) {
    logic->OnGameDropFinish();
  }
  CalcElementsCount();
  // Once SetSubWeight answers false the flag stays down, and later passes skip the call until
  // something else raises it again.
  if (GameLogic* logic = Controller(); logic && logic->useSubWeight) {
    logic->useSubWeight = SetSubWeight();
  }
  m_flyBombTargetExceptList.clear();
  m_processGenDuckPos.clear();
  ShuffleColumns();
  m_lastDropLine = -1;
}

void GameArea::StartChargedRobots() {
  for (const auto& [gridId, steps] : m_needMoveRobots) {
    // Pushed here and not in the walk, which begins later: OnDropEnd tests the stack right after
    // this loop and would otherwise take the board for settled.
    PushProcessingGrid(gridId);
    App::StartCoroutineWork(WalkWhileBoardLives(&m_lifetime, this, gridId, steps));
  }
  // Emptied so that the pass after the walks doesn't start them a second time.
  m_needMoveRobots.clear();
}

// The order matters: position lists are rebuilt before any turn changes the board, recovery reads
// the hit lists before they are cleared, and a new fall begins last.
void GameArea::RunObstacleTurns() {
  RefreshPublicCanUsePosList();
  RunControllerTurns();
  GrowGrasses.Grow();
  // Over copies: what a basket or crucible produces may change the lists.
  for (const auto& basket : BlueBaskets.target.Values()) {
    basket->GenBlock();
  }
  for (const auto& crucible : Crucibles.target.Values()) {
    crucible->GenBlock();
  }
  const bool piecesMoved = MovePiecesForStep();
  RecoverUnhitObstacles();
  // Cleared only after recovery has read them, so the next step starts with no hits on record.
  susliksHitedList.clear();
  flowerHitedList.clear();
  Obelisks.OnStepChange();
  // Held back until the hit lists are empty; a hit recorded once this fall begins then counts for
  // the coming step instead of being wiped.
  if (piecesMoved) {
    DropDown(0);
  }
}

void GameArea::RunControllerTurns() {
  GameLogic* logic = Controller();
  if (!logic) {
    return;
  }
  if (needGrowCream) {
    logic->GenChocolate();
  }
  if (needGrowUnderCream) {
    logic->GenUnderCream();
  }
  if (hasColorBottle) {
    // Positions of an earlier colour change must not mix with those of this turn.
    m_colorChangePosList.clear();
    logic->ChangeColorBottleColor();
  }
  if (hasCandyBox) {
    logic->CandyBoxChange(leftSteps);
  }
  if (needPudding) {
    logic->GenPudding();
  }
}

// Answers whether a fall is needed, not whether a piece really changed place: a virus on the board
// or the chess flag is enough, even when there is no controller to move anything.
bool GameArea::MovePiecesForStep() {
  GameLogic* logic = Controller();
  bool moved = false;
  if (GetElementCount(GameElements::Virus, TBlockColor::None, false) >= 1) {
    if (logic) {
      logic->VirusMove();
    }
    moved = true;
  }
  if (hasChess) {
    if (logic) {
      logic->ChessJump(true);
    }
    moved = true;
  }
  return moved;
}

// Also resets dropInStep, which therefore lasts for a step and not just for one fall, since this
// runs only from RunObstacleTurns.
void GameArea::RecoverUnhitObstacles() {
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      if (!HasGridDatas(x, y)) {
        continue;
      }
      RecoverUnhitMole(x, y);
      RecoverUnhitFlower(x, y);
      if (GameBlock* tile = GetBlock(x, y)) {
        tile->dropInStep = false;
      }
    }
  }
}

// Only a mole at exactly 1 hit point recovers. Left alone at 1 it goes to 2; hit during the step,
// its position is in susliksHitedList and it stays at 1; at 2 there is nothing to change or
// redraw.
void GameArea::RecoverUnhitMole(int x, int y) {
  const int index = LayerIndexOfKind(x, y, GameElements::Susliks);
  if (index < 0 || susliksHitedList.Contains(Position(x, y))) {
    return;
  }
  GridData& layer = GridDatas[x][y]->Grids[index];
  if (layer.element != GameElements::Susliks || layer.hp != 1) {
    return;
  }
  layer.hp = kRecoveredHp;
  RedrawCell(x, y);
}

void GameArea::RecoverUnhitFlower(int x, int y) {
  const int index = LayerIndexOfKind(x, y, GameElements::Flower);
  if (index < 0 || flowerHitedList.Contains(Position(x, y))) {
    return;
  }
  GridData& layer = GridDatas[x][y]->Grids[index];
  if (layer.element != GameElements::Flower || layer.hp != 1) {
    return;
  }
  // A flower's hit points are kept twice, in its Flowers record under the cell id and in the
  // cell's layer. Both are set so that they agree; a missing record still lets the layer recover.
  if (auto* flower = Flowers.target.Find(Position::ToInt(x, y))) {
    (*flower)->hp = kRecoveredHp;
  }
  layer.hp = kRecoveredHp;
  RedrawCell(x, y);
}

void GameArea::RedrawCell(int x, int y) {
  if (GameLogic* logic = Controller()) {
    logic->ProcessGridSprites(x, y);
  }
}

// The paused tutorial goes on after any settled fall while the flow is playing, but
// OnWaitUserAction is raised only when a step was made. When the flow isn't playing, m_stepChange
// stays set.
void GameArea::HandBackToPlayer() {
  if (!IsFlowPlaying()) {
    return;
  }
  if (FtueManager::Instance) {
    FtueManager::Instance->ContinuePauseFtue();
  }
  if (!m_stepChange) {
    return;
  }
  if (GameLogic* logic = Controller()) {
    SafeCall::Call(logic->OnWaitUserAction);
  }
  // Lowered after the handlers have run, so they still see the step as open; a later fall without
  // a new step then triggers neither the obstacles nor this event.
  m_stepChange = false;
}

void GameArea::RefreshPublicCanUsePosList() {
  m_normalPosList.clear();
  m_bombPosList.clear();
  m_specialBlockPosList.clear();
  ForEachUsedCell([this](int x, int y) {
    if (PositionSet* list = TakeOverListFor(x, y)) {
      list->Add(Position(x, y));
    }
  });
}

// Picks the one list a cell belongs to, or null, so no cell lands in two lists. A cell qualifies
// when it is not already in changeAgileUsingPosList, its tile is at rest, and no curtain, grass or
// upper layer covers it.
GameArea::PositionSet* GameArea::TakeOverListFor(int x, int y) {
  if (changeAgileUsingPosList.Contains(Position(x, y)) || !HasGridDatas(x, y)) {
    return nullptr;
  }
  const GameBlock* tile = GetBlock(x, y);
  if (!tile || tile->curState() != BlockState::Normal || Curtains.InRange(x, y) || GrowGrasses.InRange(x, y)) {
    return nullptr;
  }
  const bool covered =
      std::ranges::any_of(GameUitil::UpGridElements, [&](GameElements kind) { return HasGridElement(x, y, kind); });
  if (covered) {
    return nullptr;
  }
  // Bombs are sorted out first, so that they can't fall through to the special list at the end.
  if (GameUitil::IsBomb(tile->element)) {
    return &m_bombPosList;
  }
  if (tile->element == GameElements::Block) {
    // A marked plain block belongs to no list.
    return tile->hasSnow || tile->hasFestival ? nullptr : &m_normalPosList;
  }
  return GameUitil::IsGridElement(tile->element) ? nullptr : &m_specialBlockPosList;
}

void GameArea::OnDropEndResetLogicFlag(int x, int y) {
  m_sameEatBlocks[x][y] = 0;
  if (GameBlock* tile = GetBlock(x, y)) {
    tile->hitBy = HitType::None;
    tile->RefreshOrder(0);
    tile->PlayIdleAnimation();
  }
}

// An empty answer means that the kind is not handled here and the caller must look at the layers;
// false means that it is handled and isn't at this cell.
std::optional<bool> GameArea::InsideObstacleOfKind(int x, int y, GameElements element) const {
  switch (element) {
    case GameElements::NoteBook:
      return NoteBooks.InRange(x, y);
    case GameElements::Machine:
      return Machines.InRange(x, y);
    case GameElements::Frame:
      return Frames.InRange(x, y);
    case GameElements::Obelisk:
      return Obelisks.InRange(x, y);
    case GameElements::Curtain:
      return Curtains.InRange(x, y);
    case GameElements::JuiceBox:
      return JuiceBoxs.InRange(x, y);
    case GameElements::GrowGrass:
      return GrowGrasses.InRange(x, y);
    case GameElements::ChocolateBig:
      return ChocolateBigs.InRange(x, y);
    case GameElements::ChocolateMedium:
      return ChocolateMediums.InRange(x, y);
    case GameElements::ColorMachine:
      return ColorMachines.InRange(x, y);
    case GameElements::HardMachine:
      return HardMachines.InRange(x, y);
    case GameElements::IceBox:
      return IceBoxes.InRange(x, y);
    case GameElements::FruitBox:
      return FruitBoxs.InRange(x, y);
    case GameElements::ScrollPainting:
      return ScrollPaintings.InRange(x, y);
    case GameElements::BandTape:
      return BandTapes.InRange(x, y);
    case GameElements::Fridge:
      return Fridges.InRange(x, y);
    case GameElements::ExplodeBox:
      return ExplodeBoxs.InRange(x, y);
    case GameElements::LampSocket:
      return LampSockets.InRange(x, y);
    case GameElements::CupsBox:
      return CupsBoxs.InRange(x, y);
    case GameElements::Palette:
    case GameElements::FourFlower:
    case GameElements::Flower:
      return HasGridElement(x, y, element);
    default:
      return std::nullopt;
  }
}

bool GameArea::NeedProcessGrid(int x, int y, GameElements element) const {
  if (!HasGridDatas(x, y)) {
    return false;
  }
  // A kind that covers several cells is asked of its list.
  if (const std::optional<bool> inside = InsideObstacleOfKind(x, y, element)) {
    // The value may be false and is still final. For a Machine on a cell that no machine covers,
    // the optional holds false, and the layers below are never asked.
    return *inside;
  }
  // A zero entry for the kind answers no without a search of the cell's layers.
  if (ElementLayerIndex[static_cast<int>(element)] == 0) {
    return false;
  }
  const GridData* layer = LayerOfKind(x, y, element);
  return layer && layer->element == element;
}

// The weights are emptied on the board itself, so a ConvertDataToStage that follows copies an
// empty table unless they are filled again.
void GameArea::OnStageFinished() {
  ColorWeight.clear();
  StopDropping = false;
}

}  // namespace lh

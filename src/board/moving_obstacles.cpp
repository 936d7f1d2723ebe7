// Obstacles that move or pass hits on: ducks hop from foam to foam, robots walk their road of floor tiles to a
// supply station, candles go out together, fruit and chess pieces leave at exit cells, and links pass their
// destruction on to the links beside them.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "board/game_area.h"
#include "board/grid_eating.h"
#include "elements/layer_item.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "level/game_logic.h"
#include "platform/core/log.h"
#include "platform/scene/routine.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/base_mode.h"
#include "resources/effects/effect_manager.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"

namespace lh {
namespace {

// Seconds between a link and the neighbours it passes its destruction to, so that a chain breaks
// link after link instead of all at once.
constexpr float kLinkChainDelay = 0.1f;

// May be null when no level is running, so the callers test it before use.
GameLogic* Controller() {
  return GameLogic::Instance.Get();
}

bool OnSkin1() {
  return App::Skin() == AppSkin::Skin1();
}

/// The four neighbours on the board, up, right, down and left.
std::vector<Position> NeighboursOf(Position cell) {
  constexpr std::array kSides = {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down,
                                 TDirection::EDir_Left};
  std::vector<Position> neighbours;
  for (const TDirection side : kSides) {
    const Position next = GameLogic::GoTo(cell, side, 1);
    if (next.IsAvailable()) {
      neighbours.push_back(next);
    }
  }
  return neighbours;
}

Ref<LayerItem> LayerView(Position cell, GameElements kind) {
  const GameLogic* logic = Controller();
  return logic ? logic->GetLayerView(cell, kind) : Ref<LayerItem>();
}

// The longer axis decides, and y grows downwards: from (3,4) to (3,5) dy is 1, which gives Down,
// and from (3,4) to (2,4) dx is -1, which gives Left. Equal distances go by dy, so identical cells
// give Up.
TDirection FacingBetween(Position from, Position to) {
  const int dx = to.x - from.x;
  const int dy = to.y - from.y;
  if (std::abs(dx) > std::abs(dy)) {
    return dx < 1 ? TDirection::EDir_Left : TDirection::EDir_Right;
  }
  return dy < 1 ? TDirection::EDir_Up : TDirection::EDir_Down;
}

/// The animation of a robot's quarter turn; none for going on straight or turning back.
std::string TurnAnimation(TDirection from, TDirection to) {
  using enum TDirection;
  struct Turn {
    TDirection from;
    TDirection to;
    const char* name;
  };
  constexpr std::array kTurns = {
      Turn{EDir_Up, EDir_Right, "RobotUptoRight"},     Turn{EDir_Up, EDir_Left, "RobotUptoLeft"},
      Turn{EDir_Right, EDir_Down, "RobotRighttoDown"}, Turn{EDir_Right, EDir_Up, "RobotRighttoUp"},
      Turn{EDir_Down, EDir_Right, "RobotDowntoRight"}, Turn{EDir_Down, EDir_Left, "RobotDowntoLeft"},
      Turn{EDir_Left, EDir_Down, "RobotLefttoDown"},   Turn{EDir_Left, EDir_Up, "RobotLefttoUp"},
  };
  for (const Turn& turn : kTurns) {
    if (turn.from == from && turn.to == to) {
      return turn.name;
    }
  }
  return {};
}

}  // namespace

// ---- Ducks

bool GameArea::CheckAndSetDuckMovePos(Position position, bool& isSamePos) {
  // Set before any return, so the caller's old value cannot leak through; just the case where the
  // duck stays turns it to true.
  isSamePos = false;
  std::vector<Position> candidates;
  for (const Position next : NeighboursOf(position)) {
    // The target needs foam, no duck, no claim by another duck and no layer hit under way. The
    // claim test keeps two ducks from choosing the same cell before either has appeared there.
    if (HasGridElement(next.x, next.y, GameElements::Foam) && !HasGridElement(next.x, next.y, GameElements::Duck) &&
        !m_processGenDuckPos.Contains(next.ToInt()) && GetGridEating(next.x, next.y).gridEatings.empty()) {
      candidates.push_back(next);
    }
  }
  if (!candidates.empty()) {
    const Position pick = candidates[m_gameRandom.Next(0, static_cast<int32_t>(candidates.size()))];
    ChooseDuckCell(position, pick);
    return true;
  }
  // Nowhere to hop: the duck stays while its own foam holds.
  if (HasGridElement(position.x, position.y, GameElements::Foam) &&
      GetGridElementHp(position.x, position.y, GameElements::Foam) > 1) {
    // The foam has more than one hp here, so it outlasts a single hit: foam at 2 still carries the
    // duck afterwards, while foam at 1 would not.
    ChooseDuckCell(position, position);
    isSamePos = true;
    return true;
  }
  // Drops a choice made earlier, so that ProcessDuckMove finds none and shows no duck for this
  // cell.
  m_needGenDuckPos.Remove(position);
  return false;
}

// Records the hop twice: the map tells ProcessDuckMove where this duck goes, and the set claims
// the cell against other ducks until ShowDuckAt releases it.
void GameArea::ChooseDuckCell(Position duck, Position cell) {
  m_needGenDuckPos[duck] = cell;
  m_processGenDuckPos.Add(cell.ToInt());
}

// The foam is hit whether or not a cell was chosen; without a choice no duck reappears.
void GameArea::ProcessDuckMove(Position position) {
  const Position* chosen = m_needGenDuckPos.Find(position);
  if (HasGridElement(position.x, position.y, GameElements::Foam)) {
    HitFoamUnderDuck(position, chosen && *chosen == position);
  }
  if (chosen) {
    ShowDuckAt(position, *chosen);
  }
}

void GameArea::HitFoamUnderDuck(Position position, bool duckStays) {
  if (duckStays) {
    // A duck that stays shares its cell with the foam, so the hit names the foam layer outright,
    // whereas EatBlock is given just the cell.
    GetFreeEatingItem()->SetEatingItem(position, GameElements::Foam)->Start();
    return;
  }
  if (GridEatingItem* hit = EatBlock(position.x, position.y)) {
    hit->Start();
  }
}

// Puts the duck into the grid data first and then redraws the cell, so that the view looked up
// below can exist after a hop. A duck that stays keeps its cell as drawn.
void GameArea::ShowDuckAt(Position from, Position target) {
  SetGridElement(target.x, target.y, GameElements::Duck, 1, TBlockColor::None, GameLayer::None);
  if (target != from) {
    RedrawCell(target.x, target.y);
  }
  const Ref<LayerItem> view = LayerView(target, GameElements::Duck);
  if (!view) {
    // Without a view there is no animation end to release the claim, and the cell would stay
    // closed to other ducks.
    m_processGenDuckPos.Remove(target.ToInt());
    return;
  }
  const int gridId = target.ToInt();
  // The claim lasts until the animation ends. The callback touches a member of the board and is
  // therefore bonded to m_lifetime.
  view->PlayAnimation("DuckShow",
                      Callback<void()>(Bond(&m_lifetime), [this, gridId] { m_processGenDuckPos.Remove(gridId); }));
}

// ---- Robots

std::vector<Position> GameArea::GetRobotRoads(Position position) const {
  // The road includes its starting cell, so it has at least one entry and back() is valid. Floors
  // A, B and C linked in turn give {A, B, C}; a cell without a floor gives itself. The links must
  // not form a ring, or the loop would not end.
  std::vector<Position> road = {position};
  for (const Floor* floor = Floors.target.Find(position.ToInt()); floor && floor->next != Position::UnAvailablePos;
       floor = Floors.target.Find(road.back().ToInt())) {
    road.push_back(floor->next);
  }
  return road;
}

int GameArea::GetRobotPower(Position position) const {
  const int* charge = m_needMoveRobots.Find(position.ToInt());
  return charge ? *charge : 0;
}

bool GameArea::InRobotMovingRoads(Position position) const {
  return m_robotMovingRoads.Contains(position);
}

void GameArea::ClearLayer(Position cell, GameElements kind) {
  const int index = LayerIndexOfKind(cell.x, cell.y, kind);
  if (index >= 0) {
    // The slot is reset in place and not erased, so the indexes of the cell's other layers stay as
    // they were. A cell without this layer is left alone.
    GridDatas[cell.x][cell.y]->Grids[index] = GridData{};
  }
}

// Uses a hit already under way on the cell before starting a new one: first a pending block hit,
// then a pending layer hit. In each case ClearGrid(true) is set on the hit.
void GameArea::CrushUnderRobot(Position cell) {
  const GridEating& eating = GetGridEating(cell.x, cell.y);
  if (GridEatingItem* pending = eating.blockEatings.Peek()) {
    pending->ClearGrid(true);
  } else if (GridEatingItem* layerHit = eating.gridEatings.Peek()) {
    layerHit->ClearGrid(true);
  } else if (GridEatingItem* hit = EatBlock(cell.x, cell.y)) {
    hit->ClearGrid(true)->Start();
  }
}

// Takes the floor away behind the robot and makes the next tile the head of the road. The entry
// for cell is removed here, so the caller must have copied its next position beforehand.
void GameArea::StepRobotOnto(Position cell, Position next) {
  CrushUnderRobot(next);
  Floors.target.Remove(cell.ToInt());
  if (Floor* ahead = Floors.target.Find(next.ToInt())) {
    ahead->last = Position::UnAvailablePos;
  }
  ClearLayer(cell, GameElements::Floor);
  RedrawCell(cell.x, cell.y);
  RedrawCell(next.x, next.y);
  // Marks the cell as being entered; ProcessRobotMove takes the mark off once the hits there are
  // over.
  m_robotMovingRoads.Add(next);
}

void GameArea::TurnRobot(LayerItem& robot, Position cell, Position next) {
  const TDirection* stored = m_robotsDir.Find(cell.ToInt());
  // A robot without a stored direction counts as facing down. Going from (3,4) to (4,4) it then
  // heads right and plays RobotDowntoRight.
  const TDirection facing = stored ? *stored : TDirection::EDir_Down;
  const TDirection heading = FacingBetween(cell, next);
  if (heading != facing) {
    if (const std::string turn = TurnAnimation(facing, heading); !turn.empty()) {
      robot.PlayAnimation(turn);
    }
  }
  // Directions are stored by cell, so the entry moves along with the robot. It is updated even
  // when no turn animation was played.
  m_robotsDir.Remove(cell.ToInt());
  m_robotsDir[next.ToInt()] = heading;
}

// Returns the seconds the caller has to wait for the move; 0 when there is no view to move, so the
// walk goes on without a pause.
float GameArea::PlayRobotMove(LayerItem& robot, Position cell, Position next) {
  const GameLogic* logic = Controller();
  const Ref<Node> view = robot.GetNode();
  if (!logic || !view) {
    return 0;
  }
  const DVec3 from(logic->GetTransPos(cell.x, cell.y));
  const DVec3 to(logic->GetTransPos(next.x, next.y));
  BaseMode& move = AgileManager::Mode2("RobotMove", view).MoveFromTo(from, to);
  move.Play();
  return move.GetDuration();
}

bool GameArea::HasPendingHit(Position cell) const {
  const GridEating& eating = GetGridEating(cell.x, cell.y);
  return !eating.blockEatings.empty() || !eating.gridEatings.empty();
}

// False both on the last tile of a road and on a cell without a floor.
bool GameArea::FloorGoesOn(Position cell) const {
  const Floor* floor = Floors.target.Find(cell.ToInt());
  return floor && floor->next != Position::UnAvailablePos;
}

// Puts back what ProcessRobotMove took from the start cell: the robot's layer and its view now
// belong to the cell where it stopped. The glow is put out from this cell to the end of the road.
void GameArea::StopRobotAt(LayerItem& robot, Position start, Position cell) {
  const std::vector<Position> rest = GetRobotRoads(cell);
  for (const Position road : rest) {
    if (const Ref<LayerItem> floor = LayerView(road, GameElements::Floor)) {
      floor->PlayAnimation("FloorGlowHide");
    }
  }
  if (const Ref<LayerItem> supply = LayerView(rest.back(), GameElements::Supply)) {
    supply->PlayAnimation("SupplyGlowHide");
  }
  SetGridElement(cell.x, cell.y, GameElements::Robot, 1, TBlockColor::None, GameLayer::None);
  if (GameLogic* logic = Controller()) {
    logic->PutLayerView(cell, GameElements::Robot, &robot);
  }
  RedrawCell(cell.x, cell.y);
  RedrawCell(start.x, start.y);
  robot.PlayAnimation("RobotStop");
}

float GameArea::HideRobotInSupply(LayerItem& robot, Position cell, bool stepsLeft) {
  if (const Ref<LayerItem> floor = LayerView(cell, GameElements::Floor)) {
    floor->SetActive(false);
  }
  const Ref<LayerItem> supply = LayerView(cell, GameElements::Supply);
  float longest = robot.PlayAnimation("RobotHide");
  if (supply) {
    supply->RefreshGraphics(GameElements::Supply, TBlockColor::None, 0);
    // With no steps left StopRobotAt has already hidden this glow, so it is hidden here just for a
    // robot that arrived early.
    if (stepsLeft) {
      supply->PlayAnimation("SupplyGlowHide");
    }
    // The caller waits for the longer animation: 0.5 seconds for the robot and 0.8 for the supply
    // make it wait 0.8.
    longest = std::max(longest, supply->PlayAnimation("SupplyHide"));
  }
  const GameLogic* logic = Controller();
  if (logic && EffectManager::Instance) {
    EffectManager::Instance->CreateEffect<ParticleEffect>("Effect_RobotHide")
        ->SetTarget(logic->m_capsPool, true)
        ->SetPosition(DVec3(logic->GetTransPos(cell.x, cell.y)))
        ->SetScale(GameBlock::BLOCK_SCALE)
        ->Play();
  }
  return longest;
}

void GameArea::CollectRobot(LayerItem& robot, Position start, Position cell, bool stepsLeft) {
  ClearLayer(cell, GameElements::Robot);
  ClearLayer(cell, GameElements::Floor);
  ClearLayer(cell, GameElements::Supply);
  if (GameLogic* logic = Controller()) {
    logic->AddCollect(cell.x, cell.y, GameElements::Robot, TBlockColor::None, -1);
  }
  // A robot that arrives with steps to spare was not handed back by StopRobotAt, so its view is
  // recycled here. Otherwise the view already belongs to the cell, which is redrawn below.
  if (stepsLeft) {
    robot.Recycle();
  }
  RedrawCell(start.x, start.y);
  RedrawCell(cell.x, cell.y);
}

Routine GameArea::ProcessRobotMove(int gridId, int moveStep) {
  // The routine can outlast the board. This reference tells whether the board is still there, and
  // it has to be tested after each wait before a member is touched.
  const Ref<Tracked> board = &m_lifetime;
  const Position start = Position::CreatePosition(gridId);
  GameLogic* logic = Controller();
  const Ref<LayerItem> robot = logic ? logic->TakeLayerView(start, GameElements::Robot) : Ref<LayerItem>();
  // Without a view the robot cannot walk; it stays where it is rather than vanish from its cell.
  if (!robot) {
    PopProcessingGrid();
    Log::Error("[GameArea] Stage" + std::to_string(StageNum) + "RobotItem is null:" + std::to_string(start.x) + ":" +
               std::to_string(start.y));
    co_return;
  }
  // The layer is cleared once the view is in hand, and the robot is in no cell's data while it
  // walks.
  ClearLayer(start, GameElements::Robot);
  Position cell = start;
  for (int steps = moveStep;;) {
    const Floor* floor = Floors.target.Find(cell.ToInt());
    const Position next = floor ? floor->next : Position::UnAvailablePos;
    // Counted before the move, so with a moveStep of 2 the robot stops on the second cell, where
    // steps is 0. moveStep must be at least 1, since the stop test looks for exactly 0.
    --steps;
    if (next == Position::UnAvailablePos) {
      PopProcessingGrid();
      co_return;
    }
    StepRobotOnto(cell, next);
    TurnRobot(*robot, cell, next);
    if (OnSkin1()) {
      GameAudioManager::PlaySound("sound_robotmove");
    }
    co_await Wait::Seconds(PlayRobotMove(*robot, cell, next));
    // The robot waits on the cell until the hits from StepRobotOnto are over. The condition tests
    // the board first, because HasPendingHit reads its members.
    co_await Wait::Until([board, this, next] { return !board || !HasPendingHit(next); });
    if (!board || !robot) {
      co_return;
    }
    m_robotMovingRoads.Remove(next);
    cell = next;
    // A robot out of steps stops here, and the walk ends if the road goes on. If the road ends on
    // this same cell, the robot is first set down and then collected below.
    if (steps == 0) {
      StopRobotAt(*robot, start, cell);
      if (FloorGoesOn(cell)) {
        PopProcessingGrid();
        co_return;
      }
    }
    if (!FloorGoesOn(cell)) {
      // True when the road was shorter than the charge: one tile ahead and a moveStep of 3 leave
      // steps at 2. It tells the next two calls that StopRobotAt has not run.
      const bool stepsLeft = steps > 0;
      co_await Wait::Seconds(HideRobotInSupply(*robot, cell, stepsLeft));
      if (!board || !robot) {
        co_return;
      }
      CollectRobot(*robot, start, cell, stepsLeft);
      // Leaves a frame between the redraw and the release of the grid; the board may go in that
      // frame too, hence the test after it.
      co_await Wait::NextFrame();
      if (board) {
        PopProcessingGrid();
      }
      co_return;
    }
  }
}

// ---- Candles, fruit exits and links

bool GameArea::CanEatCandle() const {
  // One candle with more than one hp holds back the whole group. A board without candles gives
  // true.
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      const GridData* candle = LayerOfKind(x, y, GameElements::Candle);
      if (candle && candle->element == GameElements::Candle && candle->hp > 1) {
        return false;
      }
    }
  }
  return true;
}

void GameArea::EatCandle() {
  if (hasAteCandle) {
    return;
  }
  // Set before the hits start, so that a call made while they run returns at once.
  hasAteCandle = true;
  if (OnSkin1()) {
    GameAudioManager::PlaySound("sound_candleeat");
  }
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      const GridData* candle = LayerOfKind(x, y, GameElements::Candle);
      if (!candle || candle->element != GameElements::Candle) {
        continue;
      }
      if (GridEatingItem* hit = EatBlock(x, y)) {
        hit->HitBy(HitType::SideMatch)->Start();
      }
    }
  }
}

// The result tells whether a fruit or chess piece lies on an exit cell, and it stays true even
// when EatBlock gives no hit to start.
bool GameArea::TryEatFruit(int x, int y, float delay) {
  const GameBlock* tile = GetBlock(x, y);
  if (!tile || (tile->element != GameElements::Fruit && tile->element != GameElements::Chess)) {
    return false;
  }
  if (std::ranges::find(FruitExitMap, Position::ToInt(x, y)) == FruitExitMap.end()) {
    return false;
  }
  if (GridEatingItem* hit = EatBlock(x, y)) {
    hit->HitBy(HitType::EatSelf)->Dely(delay)->GenCarpet(false)->Start();
  }
  return true;
}

void GameArea::ProcessLinkEat(Position position) {
  for (const Position next : NeighboursOf(position)) {
    if (HasGridElement(next.x, next.y, GameElements::Link)) {
      PassLinkHit(next);
    }
  }
}

// Call this for cells that hold a Link, as ProcessLinkEat does; the layer index is used as found.
void GameArea::PassLinkHit(Position link) {
  const int index = LayerIndexOfKind(link.x, link.y, GameElements::Link);
  GridData& layer = GridDatas[link.x][link.y]->Grids[index];
  const GridEatingItem* pending = GetGridEating(link.x, link.y).gridEatings.Peek();
  if (!pending) {
    // Brings the link down to its last hp, so that one hit is enough: a link with 3 hp goes to 1
    // and the delayed hit ends it.
    layer.hp = 1;
    if (GridEatingItem* hit = EatBlock(link.x, link.y)) {
      hit->Dely(kLinkChainDelay)->Start();
    }
    return;
  }
  // A hit already under way on the link gets a second, delayed one aimed straight at the Link
  // layer. If the pending hit is for another layer, or the link has no hp left, nothing is added.
  if (pending->GetElement() == GameElements::Link && layer.hp >= 1) {
    layer.hp = 1;
    GetFreeEatingItem()->SetEatingItem(link, GameElements::Link)->Dely(kLinkChainDelay)->Start();
  }
}

float GameArea::GetBlockEatingStartTime(int x, int y) const {
  const GridEatingItem* top = GetGridEating(x, y).blockEatings.Peek();
  // With no block hit pending the current time is returned, as if the hit began now.
  return top ? top->EatStartTime() : CurTime;
}

}  // namespace lh

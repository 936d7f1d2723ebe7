// Flying bombs: the launch, the choice of a target by what it would gain the level, and the hit; and hits on ropes.

#include <algorithm>
#include <cmath>
#include <string>

#include "board/eat_support.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "board/obstacle_lists.h"
#include "board/piece_views.h"
#include "framework/app/app.h"
#include "framework/app/app_skin.h"
#include "level/game_logic.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;

/// Between the launches of one flying bomb that is doubled, or of the three of two combined.
constexpr float kLaunchInterval = 0.3f;
constexpr int kCombinedLaunches = 3;
/// Beyond this distance a candidate is far.
constexpr float kCloseDistance = 5;
// These amounts are summed per cell, so a cell with two reasons worth a prize reaches 2000 and
// beats a cell with one.
constexpr int kPrize = 1000;
constexpr int kObstacle = 100;
/// A snowy tile, while the level still wants snow.
constexpr int kSnowPrize = 890;
constexpr int kFestivalCoin = 10;
constexpr int kGoldPrize = 900;
constexpr int kVineBase = 100;
constexpr int kVinePerCell = 10;
constexpr int kCellSize = 100;

/// Their layers add nothing of their own to a cell's score: the obstacle is scored as a whole, or not at all.
constexpr E kUnscoredLayers[] = {
    E::GlassBox, E::NoteBook,   E::Machine,   E::IceBox,       E::HardMachine,     E::ColorMachine, E::LampSocket,
    E::JuiceBox, E::CupsBox,    E::FruitBox,  E::Fridge,       E::ScrollPainting,  E::Obelisk,      E::Frame,
    E::SafeBox,  E::BlueBasket, E::GrowGrass, E::ChocolateBig, E::ChocolateMedium, E::Crucible};

/// Scored as a whole through whichever of their cells is looked at, in this order.
constexpr E kScoredBigBlocks[] = {E::Machine,      E::HardMachine,     E::IceBox,   E::ColorMachine, E::LampSocket,
                                  E::JuiceBox,     E::CupsBox,         E::FruitBox, E::Fridge,       E::ScrollPainting,
                                  E::ChocolateBig, E::ChocolateMedium, E::Obelisk,  E::Frame};

/// Cover a cell with something that is not empty ground.
constexpr E kCoveringFootprints[] = {
    E::Curtain,        E::Frame,      E::Obelisk,  E::HardMachine,  E::IceBox,          E::Machine,
    E::ColorMachine,   E::LampSocket, E::JuiceBox, E::CupsBox,      E::FruitBox,        E::Fridge,
    E::ScrollPainting, E::GrowGrass,  E::BandTape, E::ChocolateBig, E::ChocolateMedium, E::ExplodeBox};

bool IsIn(E element, const auto& kinds) {
  return std::ranges::find(kinds, element) != std::end(kinds);
}

bool IsFruit(const GameBlock* tile) {
  return tile && (tile->element == E::Fruit || tile->element == E::Chess);
}

/// The best cells of one group of candidates.
struct Candidates {
  // A higher score empties the list and an equal one joins it: offers of 5, 7 and 7 leave the two
  // cells with 7. Only scores above 0 are offered, so a best of 0 means that the group is empty.
  void Offer(std::vector<Position>& cells, Position cell, int score) {
    if (score > best) {
      cells.clear();
      best = score;
    }
    if (score == best) {
      cells.push_back(cell);
    }
  }
  int best = 0;
};

/// The anchor of the obstacle of that list over the cell, with its hit points for the score.
struct BigBlock {
  Position point = Position::UnAvailablePos;
  int hp = 1;
};

// Picks at compile time what the list's items can tell: point and hp, point alone, or neither. No
// item, or an item without a point, gives UnAvailablePos, which the callers read as no obstacle to
// aim at.
template <class List>
BigBlock BigBlockOf(const List& list, int x, int y) {
  const auto item = list.GetBlock(x, y);
  if (!item) {
    return {};
  }
  if constexpr (requires {
                  item->hp;
                  item->point;
                }) {
    return {item->point, item->hp};
  } else if constexpr (requires { item->point; }) {
    return {item->point, 1};
  } else {
    return {};
  }
}

/// The cells besides the anchor that a flying bomb should leave alone once it aims at the obstacle.
std::vector<Position> OtherCellsOf(E kind, Position point, int x) {
  // For an anchor at (3,4), the medium chocolate also covers (3,5), the obelisk (3,5) and (3,6),
  // and the kinds handled last (4,4), (3,5) and (4,5).
  if (kind == E::ChocolateMedium) {
    return {{x, point.y + 1}};
  }
  if (kind == E::Obelisk) {
    return {{x, point.y + 1}, {x, point.y + 2}};
  }
  return {{point.x + 1, point.y}, {point.x, point.y + 1}, {point.x + 1, point.y + 1}};
}

}  // namespace

void GameArea::StartFlyBomb(Position starPos, float dely, E flySpecial, bool bombSelf, bool again, HitType hitBy) {
  const GameLogic* logic = eating::Controller();
  const bool doubled = logic && logic->IsUsingDoubleFly;
  // The doubling passes again as false, which ends the recursion after one level: a launch at
  // delay 0 becomes one at 0 and one at 0.3.
  if (doubled && again) {
    StartFlyBomb(starPos, dely, flySpecial, bombSelf, false, hitBy);
    StartFlyBomb(starPos, dely + kLaunchInterval, flySpecial, bombSelf, false, hitBy);
    return;
  }
  const bool byDoubleRainbow = hitBy == HitType::DoubleRainbow;
  const float blastDelay = eating::Timing().EatBigBombEffectStartDelay + dely;
  // Two flying bombs combined blast the start cell's surroundings once and then send plain
  // flights, which carry no payload and do not blast the start again.
  if (flySpecial == E::FlyBomb) {
    BombSquare("Effect_DoubleFly", starPos, 1, 2, blastDelay, true, byDoubleRainbow ? hitBy : HitType::FlyBomb,
               !byDoubleRainbow);
    // The whole 3x3 square is excluded before a target is chosen, so that no flight is spent on
    // cells the blast already covers.
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        ExcludeFromFlyBombs({starPos.x + dx, starPos.y + dy});
      }
    }
    // Normally three flights leave, at 0, 0.3 and 0.6. When doubled, this branch already runs
    // twice and each run makes one launch that doubles again, so four leave, at 0, 0.3, 0.3 and
    // 0.6.
    const int launches = doubled ? 1 : kCombinedLaunches;
    for (int k = 0; k < launches; ++k) {
      StartFlyBomb(starPos, dely + static_cast<float>(k) * kLaunchInterval, E::Block, false, true, hitBy);
    }
    return;
  }
  if (bombSelf) {
    BombSquare("Effect_FlyBomb_Start", starPos, 1, 2, blastDelay, true, byDoubleRainbow ? hitBy : HitType::FlyBomb,
               false);
    // The start cell and its four direct neighbours are taken out before the target is chosen; the
    // diagonal cells stay available.
    ExcludeFromFlyBombs(starPos);
    for (const TDirection dir :
         {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down, TDirection::EDir_Left}) {
      ExcludeFromFlyBombs(GameLogic::GoTo(starPos, dir, 1));
    }
  }
  // The choice also puts the target on the exception list, so the next launch picks another cell
  // while this flight is under way.
  const Position target = GetFlyBombTarget(starPos);
  if (!target.IsAvailable()) {
    return;
  }
  // The hit is timed by the length of the flight animation, so it lands as the flying copy
  // arrives. It is queued now, whether or not a copy can be drawn.
  const float flight = dely + piece_views::AnimationLength("FlyBombEffect");
  const bool flies = LaunchFlight(starPos, target, dely);
  // A bomb set off by a double rainbow only flies; no hit on the target is queued from here.
  if (!byDoubleRainbow) {
    AimFlyBombHit(starPos, target, flight, flySpecial, !flies);
  }
  // A marked cell's hp is the number of launches it can still attract. With hp 2, the second
  // launch removes the mark, and its extra score no longer counts in GetFlyBombScore.
  if (CellTarget* marked = FlyBombTargets.target.Find(target.ToInt())) {
    marked->hp -= 1;
    if (marked->hp < 1) {
      FlyBombTargets.target.Remove(target.ToInt());
    }
  }
}

// A cell can stand for more than itself: for a robot the cells of its roads are excluded too, and
// for a vine everything it covers.
void GameArea::ExcludeFromFlyBombs(Position cell) {
  m_flyBombTargetExceptList.Add(cell);
  if (HasGridElement(cell.x, cell.y, E::Robot)) {
    for (const Position road : GetRobotRoads(cell)) {
      m_flyBombTargetExceptList.Add(road);
    }
  }
  if (const auto vine = GrowGrasses.GetOrginalBlock(cell.x, cell.y)) {
    for (const Position covered : vine->GetAllCoverPos()) {
      m_flyBombTargetExceptList.Add(covered);
    }
  }
}

// Returns whether a copy really flies. The caller needs that, because onComplete is what frees the
// target again; without a flight the hit has to do so.
bool GameArea::LaunchFlight(Position starPos, Position target, float dely) {
  const Ref<GameLogic> logic = GameLogic::Instance;
  if (!logic) {
    return false;
  }
  const FlightEnd end = FlightEndOf(*logic, target);
  const bool skin1 = App::Skin() == AppSkin::Skin1();
  // Both callbacks hold the controller and look up its board when they run, instead of keeping
  // this board's address, because they fire after this call has returned.
  const auto onStart = [logic, starPos, end] {
    GameArea* board = logic ? logic->gameArea.get() : nullptr;
    if (!board) {
      return;
    }
    GameBlock* tile = board->GetBlock(starPos.x, starPos.y);
    // The starting tile is hidden only if it has a hit of its own queued; otherwise it stays on
    // the board and must stay visible.
    if (tile && !board->GetGridEating(starPos.x, starPos.y).blockEatings.empty()) {
      tile->SetVisible(false);
    }
    piece_views::PlayEffectAmongPieces("Effect_AttackO", end.marker, end.scale, 0);
  };
  const auto onComplete = [logic, target, end] {
    if (GameArea* board = logic ? logic->gameArea.get() : nullptr) {
      // From here on the cell can be chosen as a target again.
      board->m_flyBombTargetExceptList.Remove(target);
    }
    piece_views::PlayEffectAmongPieces("EatEffect_FlyBomb_Item", end.marker, {100, 100, 1}, 0);
    piece_views::PlaySound("sound_planeattack");
  };
  return piece_views::FlyCopy(skin1 ? "FlyBombPrefab" : "Effect_Bombflyattack", "FlyBombEffect",
                              logic->GetTransPos(starPos.x, starPos.y), end.point, dely, skin1, onStart, onComplete);
}

GameArea::FlightEnd GameArea::FlightEndOf(const GameLogic& logic, Position target) const {
  // Where several big obstacles share the cell, the one with the highest layer index sets the size
  // and place of the marker.
  E big = E::None;
  for (const E kind : GameUitil::BigGridElement) {
    if (HasGridElement(target.x, target.y, kind) &&
        (big == E::None || GetElementLayerIndex(kind) > GetElementLayerIndex(big))) {
      big = kind;
    }
  }
  const float column = GameLogic::GetXPos(1) - GameLogic::GetXPos(0);
  const float row = GameLogic::GetYPos(1) - GameLogic::GetYPos(0);
  if (big == E::None) {
    return {logic.GetTransPos(target.x, target.y),
            {GameLogic::GetXPos(target.x), -GameLogic::GetYPos(target.y), 0},
            {kCellSize, kCellSize, 1}};
  }
  // The flight aims at the whole obstacle, so the struck cell is first turned into the obstacle's
  // anchor cell.
  const Position anchor = GetBigBlockRealPos(target.x, target.y, big);
  Vec3 scale = GameUitil::GetFlyBombTargetScale(big);
  if (big == E::LampSocket) {
    if (const auto socket = LampSockets.GetBlock(target.x, target.y)) {
      scale = socket->GetFlyBombTargetScale();
    }
  }
  // The scale is 100 per cell, so {200, 200} means two columns and two rows.
  const float columns = scale.x / kCellSize;
  const float rows = scale.y / kCellSize;
  // The marker sits in the middle of the obstacle. For two columns it moves (2 - 1) * 0.5 = half a
  // column to the right of the anchor; for one column it does not move.
  const Vec3 marker{GameLogic::GetXPos(anchor.x) + (columns - 1) * 0.5f * column,
                    -(GameLogic::GetYPos(anchor.y) + (rows - 1) * 0.5f * row), 0};
  return {logic.GetBigTransPos(anchor.x, anchor.y, static_cast<int>(columns), static_cast<int>(rows)), marker, scale};
}

void GameArea::AimFlyBombHit(Position starPos, Position target, float flight, E payload, bool releaseOnHit) {
  // The carpet spreads from the start: the hit lays carpet at the target only if the starting cell
  // has some at launch.
  const bool carpet = HasGridElement(starPos.x, starPos.y, E::Carpet);
  // The payload fires as the target is hit; without a flight to watch, the target is free again then too.
  const auto onHit = [target, payload, releaseOnHit](GridEatingItem* item) {
    // The board is taken from the item, so the payload fires on the board that ran the hit,
    // whichever that is.
    GameArea* board = item ? item->m_area : nullptr;
    if (!board) {
      return;
    }
    if (releaseOnHit) {
      board->m_flyBombTargetExceptList.Remove(target);
    }
    board->FireFlyBombPayload(target, payload);
  };
  EatBlock(target.x, target.y, false)
      ->HitBy(HitType::FlyBomb)
      ->Dely(flight)
      ->GenCarpet(carpet)
      ->OnCompleteStart(onHit)
      ->Start();
}

// The delays are 0 because this runs from the start callback of the hit, when the flight time has
// already passed. A payload without a case, such as Block, fires nothing more.
void GameArea::FireFlyBombPayload(Position target, E payload) {
  switch (payload) {
    case E::LineHorizontal:
      EatLineHorizontal(target, 0, HitType::LineBomb);
      break;
    case E::LineVertical:
      EatLineVertical(target, 0, HitType::LineBomb);
      break;
    case E::Bomb:
      BombSquare("EatEffect_Bomb", target, 2, 4, 0, false, HitType::Bomb, false);
      break;
    default:
      break;
  }
}

// Scans the playable area once, sorts the cells by score into groups and draws one at random from
// the best group. The scan has side effects: the score lists are members that are refilled here,
// and BigBlockScore adds cells to the exception list on the way.
Position GameArea::GetFlyBombTarget(Position startPos) {
  farHighScorePoslist.clear();
  closedHighScorePos.clear();
  sameColsScorePos.clear();
  zeorScorePoslist.clear();
  // Worked out once for the whole scan, because it walks the board itself.
  const bool finish = CollectedAvailableCrapet();
  Candidates far;
  Candidates close;
  Candidates sameColumns;
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      const Position cell(x, y);
      if (!IsFlyBombCandidate(cell)) {
        continue;
      }
      const int score = GetFlyBombScore(x, y, startPos, false, finish);
      if (score <= 0) {
        zeorScorePoslist.push_back(cell);
      } else if (std::abs(x - startPos.x) <= 1) {
        sameColumns.Offer(sameColsScorePos, cell, score);
      } else if (Position::GetDistance(startPos, cell) <= kCloseDistance) {
        close.Offer(closedHighScorePos, cell, score);
      } else {
        far.Offer(farHighScorePoslist, cell, score);
      }
    }
  }
  // On equal scores the farther group wins.
  const std::vector<Position>* chosen = &zeorScorePoslist;
  int best = 0;
  for (const auto& [group, cells] : {std::pair{&far, &farHighScorePoslist}, std::pair{&close, &closedHighScorePos},
                                     std::pair{&sameColumns, &sameColsScorePos}}) {
    // The strict comparison and the order far, close, same columns settle ties. If far and same
    // columns both reach 1000, far is kept. With no score above 0 the choice stays with the
    // zero-score cells.
    if (!cells->empty() && group->best > best) {
      best = group->best;
      chosen = cells;
    }
  }
  // With no candidate left at all, the bomb aims at its own starting cell.
  Position target = startPos;
  if (!chosen->empty()) {
    target = (*chosen)[m_gameRandom.Next(0, static_cast<int32_t>(chosen->size()))];
  }
  m_flyBombTargetExceptList.Add(target);
  return target;
}

// Rules out cells that are already spoken for: excluded ones, those in a moving robot's way, and
// those with any hit waiting on either stack.
bool GameArea::IsFlyBombCandidate(Position cell) const {
  if (!HasGridDatas(cell.x, cell.y) || m_flyBombTargetExceptList.Contains(cell) || m_robotMovingRoads.Contains(cell)) {
    return false;
  }
  const GridEating& stacks = GetGridEating(cell.x, cell.y);
  if (!stacks.blockEatings.empty() || !stacks.gridEatings.empty()) {
    return false;
  }
  const GameBlock* tile = GetBlock(cell.x, cell.y);
  if (!tile) {
    return true;
  }
  // A tile that is being eaten is no target, unless a double rainbow is eating it.
  const bool eatenAlready = tile->IsEating() && tile->hitBy != HitType::DoubleRainbow;
  const bool closedCandyBox = tile->element == E::CandyBox && tile->hp == 2;
  return tile->hitBy != HitType::FlyBomb && !tile->IsDroping() && !eatenAlready && !closedCandyBox;
}

// A result of 0 means that a hit gains nothing. The part scores return an empty optional to veto
// the cell, and one veto gives 0 however much the other parts would add.
int GameArea::GetFlyBombScore(int x, int y, Position startPos, bool forceCheck, bool finishCarpet) {
  if (!HasGridDatas(x, y) || Curtains.InRange(x, y) || HasGridElement(x, y, E::Supply)) {
    return 0;
  }
  const GridData& candle = LayerOf(x, y, E::Candle);
  if (candle.element == E::Candle && candle.hp == 1) {
    return 0;
  }
  // While carpet is still wanted, a bomb that starts on carpet gives carpeted cells just 1. They
  // still beat cells that score 0, but lose to any higher score in another group or their own.
  if (!finishCarpet && HasGridElement(startPos.x, startPos.y, E::Carpet) && HasGridElement(x, y, E::Carpet)) {
    return 1;
  }
  // VineScore passes forceCheck for the cells under a vine. Without it the call would come back
  // here and score the vine instead of what it covers.
  if (!forceCheck && GrowGrasses.InRange(x, y)) {
    return VineScore(x, y);
  }
  const GameBlock* tile = ScoredTile(x, y);
  if (tile && tile->element == E::Pumpkin) {
    return kPrize;
  }
  // An empty optional vetoes the cell, whereas a plain 0 lets the layers and obstacles still add
  // to it.
  std::optional<int> score = TileScore(tile, x, y);
  if (!score) {
    return 0;
  }
  *score += LayerScore(x, y) + GlassBoxScore(x, y) + NoteBookScore(x, y);
  const std::optional<int> big = BigBlockScore(x, y);
  if (!big) {
    return 0;
  }
  *score += *big;
  const std::optional<int> boxes = BoxScore(x, y);
  if (!boxes) {
    return 0;
  }
  *score += *boxes;
  int reduce = 0;
  if (HasFruitLine(x, y, reduce)) {
    *score += kPrize + reduce;
  }
  if (const CellTarget* marked = FlyBombTargets.target.Find(Position::ToInt(x, y))) {
    *score += marked->score;
  }
  return *score;
}

int GameArea::VineScore(int x, int y) {
  // Only the cell that holds the vine's own layer is scored; the cells it merely covers get 0, so
  // a vine is offered as a target once.
  const bool rooted = LayerOf(x, y, E::GrowGrass).element == E::GrowGrass;
  const auto vine = GrowGrasses.GetOrginalBlock(x, y);
  if (!rooted || !vine || vine->coverLength == 0) {
    return 0;
  }
  // A cover length of 3 gives 100 + 30 = 130, plus the best covered cell. A negative length skips
  // the covered cells: -1 gives 90.
  const int base = kVineBase + kVinePerCell * vine->coverLength;
  if (vine->coverLength < 0) {
    return base;
  }
  // A vine is worth the best of what it covers.
  int best = 0;
  for (int k = 1; k <= vine->coverLength; ++k) {
    const Position covered = GameLogic::GoTo(x, y, vine->growDir, k);
    best = std::max(best, GetFlyBombScore(covered.x, covered.y, Position::UnAvailablePos, true, false));
  }
  return base + best;
}

// Stone and glass box hide the tile from the tile score. What lies in a glass box is judged by
// GlassBoxScore instead.
const GameBlock* GameArea::ScoredTile(int x, int y) const {
  if (HasGridElement(x, y, E::Stone) || HasGridElement(x, y, E::GlassBox)) {
    return nullptr;
  }
  return GetBlock(x, y);
}

std::optional<int> GameArea::TileScore(const GameBlock* tile, int x, int y) const {
  if (!tile) {
    return 0;
  }
  int score = 0;
  switch (tile->element) {
    case E::Fruit:
    case E::Chess:
      // A fruit or chess tile without a cage vetoes the cell, since such a tile lets the hit pass;
      // a caged one is worth a prize.
      if (!HasGridElement(x, y, E::Cage)) {
        return std::nullopt;
      }
      score = kPrize;
      break;
    case E::FillColorBottle:
      if (tile->hp == 2) {
        return std::nullopt;
      }
      break;
    case E::Wall:
      score = tile->hasCollectItem ? kPrize : kObstacle;
      break;
    default:
      // Snow is looked at before the festival coin, so a snowy tile that also has a coin counts
      // only for its snow, and for 0 if no more snow is wanted.
      if (tile->hasSnow) {
        score = WantsMore(E::SnowMaker) ? kSnowPrize : 0;
      } else if (tile->hasFestival) {
        score = kFestivalCoin;
      }
      break;
  }
  // What the tile carries is scored on top of the tile itself, so both can add to the same cell.
  if (tile->subElement != E::None && tile->subElement != E::Block) {
    score += GameUitil::GetFlyBombScore(*this, tile->subElement, tile->subElementColor, 1);
  }
  score += GameUitil::GetFlyBombScore(*this, tile->element, tile->color, 1);
  if (Curtains.IsTarget(tile->element, tile->color)) {
    score += kPrize;
  }
  return score;
}

int GameArea::LayerScore(int x, int y) const {
  int score = 0;
  for (const GridData& layer : GridDatas[x][y]->Grids) {
    if (!GameUitil::IsGridElement(layer.element)) {
      continue;
    }
    if (Curtains.IsTarget(layer.element, TBlockColor::None)) {
      score += kPrize;
    }
    // The curtain prize above is given even to kinds on the unscored list; only their own layer
    // score is left out, so that BigBlockScore and the other part scores do not count them twice.
    if (!IsIn(layer.element, kUnscoredLayers)) {
      score += GameUitil::GetFlyBombScore(*this, layer.element, layer.color, layer.hp);
    }
  }
  return score;
}

int GameArea::GlassBoxScore(int x, int y) const {
  if (!HasGridElement(x, y, E::GlassBox)) {
    return 0;
  }
  // With a tile inside, the tile decides between 1000 and 100; the box's own collect target
  // matters only when there is none.
  if (const GameBlock* tile = GetBlock(x, y)) {
    return WantsMore(tile->element) ? kPrize : kObstacle;
  }
  const bool wanted = WantsMore(E::GlassBox) && GlassBoxes.Contains(Position::ToInt(x, y));
  return wanted ? kPrize : kObstacle;
}

int GameArea::NoteBookScore(int x, int y) const {
  // The note book is hit when the ice above it breaks, so it counts only where the ice is on its
  // last point.
  if (!NoteBooks.InSize(x, y) || !HasGridElement(x, y, E::Ice) || GetGridElementHp(x, y, E::Ice) > 1) {
    return 0;
  }
  return GameUitil::GetFlyBombScore(*this, E::NoteBook, TBlockColor::None, 1);
}

std::optional<int> GameArea::BigBlockScore(int x, int y) {
  int score = 0;
  for (const E kind : kScoredBigBlocks) {
    const BigBlock block =
        WithObstacleList(*this, kind, BigBlock{}, [&](const auto& list) { return BigBlockOf(list, x, y); });
    if (!block.point.IsAvailable()) {
      continue;
    }
    // A hit waiting at the anchor vetoes every cell of the obstacle, even when the cell looked at
    // has empty stacks.
    if (!GetGridEating(block.point.x, block.point.y).gridEatings.empty()) {
      return std::nullopt;
    }
    // Only the obelisk passes its remaining hp; the other kinds are scored as if one point were
    // left.
    score += GameUitil::GetFlyBombScore(*this, kind, TBlockColor::None, kind == E::Obelisk ? block.hp : 1);
    // Excluding the other cells during the scan keeps one obstacle from being offered several
    // times. The scan goes column by column, so an anchor at (3,4) is met before (3,5), (4,4) and
    // (4,5), which are then skipped.
    for (const Position other : OtherCellsOf(kind, block.point, x)) {
      m_flyBombTargetExceptList.Add(other);
    }
  }
  return score;
}

std::optional<int> GameArea::BoxScore(int x, int y) const {
  const int gridId = Position::ToInt(x, y);
  int score = 0;
  if (const auto* safe = Safeboxes.target.Find(gridId); safe && (*safe)->hp > 0) {
    // At its last point a safe box is worth 900 with gold and 100 without; with more points left
    // it is worth 1000.
    if ((*safe)->hp == 1) {
      score += (*safe)->haveGold ? kGoldPrize : kObstacle;
    } else {
      score += kPrize;
    }
  }
  if (const auto* basket = BlueBaskets.target.Find(gridId)) {
    // A closed basket vetoes the cell, and so does a closed crucible below, whatever the safe box
    // has added.
    if ((*basket)->IsClose) {
      return std::nullopt;
    }
    score += kPrize;
  }
  if (const auto* crucible = Crucibles.target.Find(gridId)) {
    if ((*crucible)->IsClose) {
      return std::nullopt;
    }
    score += kPrize;
  }
  return score;
}

bool GameArea::WantsMore(E element) const {
  const int index = GetCollectTargetIndex(element, TBlockColor::None);
  return index >= 0 && !CollectTargets[index].IsFinished();
}

// True lifts the rule in GetFlyBombScore that marks carpeted cells down to 1. That is so without
// an unfinished carpet target, or when the cells counted here make up exactly what is missing.
bool GameArea::CollectedAvailableCrapet() const {
  const int carpet = GetCollectTargetIndex(E::Carpet, TBlockColor::None);
  if (carpet < 0 || CollectTargets[carpet].IsFinished()) {
    return true;
  }
  int uncovered = 0;
  const bool hasCurtains = !Curtains.Items().empty();
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      // Cells under a curtain that have no carpet yet are counted as carpet still to come.
      if (hasCurtains && HasGridDatas(x, y) && Curtains.InRange(x, y) && !HasGridElement(x, y, E::Carpet)) {
        ++uncovered;
      }
    }
  }
  const bool fruitsWanted = GetCollectTargetIndex(E::Fruit, TBlockColor::None) >= 0 ||
                            GetCollectTargetIndex(E::Chess, TBlockColor::None) >= 0;
  if (fruitsWanted) {
    // The fruits will lay carpet where they pass.
    for (int x = 0; x < kBoardColumns; ++x) {
      for (int y = 0; y < kBoardRows; ++y) {
        // Fruit cells under a curtain were counted in the first pass, so they are left out here.
        if (IsFruit(GetBlock(x, y)) && !HasGridElement(x, y, E::Carpet) &&
            (!HasGridDatas(x, y) || !Curtains.InRange(x, y))) {
          ++uncovered;
        }
      }
    }
  }
  // With a target of 50, 44 collected and 6 cells counted, 6 + 44 = 50 gives true.
  return uncovered + CollectTargets[carpet].currentNum == CollectTargets[carpet].targetNum;
}

bool GameArea::HasFruitLine(int x, int y, int& reduce) const {
  reduce = 0;
  // Bare ground has nothing to clear out of a fruit's way, so it earns no bonus.
  if (IsEmptyGridExcptionCarpet(x, y) && !GetBlock(x, y)) {
    return false;
  }
  if (UsePathDrop) {
    return HasFruitInPatch(x, y, reduce);
  }
  // Looks up the column from the cell itself; a hole ends the search, as it separates the cell
  // from whatever lies above.
  for (int row = y; row >= 0; --row) {
    if (!HasGridDatas(x, row)) {
      return false;
    }
    if (IsFruit(GetBlock(x, row))) {
      // The bonus shrinks by one per row. A fruit in the cell itself gives 1, and three rows up
      // gives 1 - 3 = -2, so the cell gets 1000 - 2 = 998.
      reduce = 1 - (y - row);
      return true;
    }
  }
  return false;
}

bool GameArea::HasFruitInPatch(int x, int y, int& reduce) const {
  // Each step up the path costs one; loaded paths never loop, and the walk is bounded all the same.
  Position cell(x, y);
  // The starting cell is not examined here, only its feeders. A fruit in the first feeder gives -1
  // + 1 = 0 and one in the second -2 + 1 = -1, the same values as in a straight column. After a
  // false result reduce holds a leftover that the caller must ignore.
  for (int step = 0; step < kBoardCells; ++step) {
    reduce -= 1;
    const std::shared_ptr<PathData> path = HasGridDatas(cell.x, cell.y) ? GridDatas[cell.x][cell.y]->Path : nullptr;
    if (!path) {
      return false;
    }
    // Where several cells feed one, only the first linked entry is followed.
    const auto feeder = std::ranges::find_if(path->fromGrids, [](int id) { return id != PathData::kNoLink; });
    if (feeder == path->fromGrids.end()) {
      return false;
    }
    cell = Position::CreatePosition(*feeder);
    if (!cell.IsAvailable()) {
      return false;
    }
    if (IsFruit(GetBlock(cell.x, cell.y))) {
      reduce += 1;
      return true;
    }
  }
  return false;
}

// Ground counts as empty with rope or carpet on it, or with layers whose hp has run out. The tile
// is not examined, so a caller that cares about it must ask GetBlock as well, as HasFruitLine
// does.
bool GameArea::IsEmptyGridExcptionCarpet(int x, int y) const {
  if (!HasGridDatas(x, y)) {
    return false;
  }
  if (std::ranges::any_of(kCoveringFootprints, [&](E kind) { return HasGridElement(x, y, kind); })) {
    return false;
  }
  return std::ranges::none_of(GridDatas[x][y]->Grids, [](const GridData& layer) {
    return GameUitil::IsGridElement(layer.element) && layer.element != E::Rope && layer.element != E::Carpet &&
           layer.hp > 0;
  });
}

Position GameArea::GetBigBlockRealPos(int x, int y, E element) const {
  // These four kinds get no anchor here, and callers must be ready for UnAvailablePos.
  if (element == E::GrowGrass || element == E::BandTape || element == E::NoteBook || element == E::Curtain) {
    return Position::UnAvailablePos;
  }
  return WithObstacleList(*this, element, BigBlock{}, [&](const auto& list) { return BigBlockOf(list, x, y); }).point;
}

void GameArea::HitRope(Position pos, float delay, bool hitRight, bool hitDown) {
  // The shared pointer keeps the rope alive to the end of the method, which still reads it after
  // it may have been removed from the list.
  const std::shared_ptr<lh::Rope> rope = GetRope(pos.x, pos.y);
  if (!HasGridDatas(pos.x, pos.y) || Curtains.InRange(pos.x, pos.y) || !rope) {
    return;
  }
  // Each edge takes its own hit: one that cannot be cut leaves the other edge to be hit all the same.
  const bool cutRight = hitRight && rope->rightHP <= 2;
  // An edge at 3 or more cannot be cut. An edge already at 0 is still lowered, to -1, and the
  // checks further down then show no effect for it.
  const bool cutDown = hitDown && rope->downHP <= 2;
  if (cutRight) {
    rope->rightHP -= 1;
  }
  if (cutDown) {
    rope->downHP -= 1;
  }
  // The rope leaves the list and the cell's layer only when both edges are used up; the two must
  // go together to stay in agreement.
  if (rope->rightHP < 1 && rope->downHP < 1) {
    Ropes.target.Remove(pos.ToInt());
    LayerOf(pos.x, pos.y, E::Rope) = GridData{};
  }
  // The value passed is the one before the cut: an edge going from 2 to 1 shows the effect for 2,
  // and one going from 1 to 0 the effect for 1.
  if (cutRight && rope->rightHP >= 0) {
    ShowRopeCut(pos, rope->rightHP + 1, delay, false);
  }
  if (cutDown && rope->downHP >= 0) {
    ShowRopeCut(pos, rope->downHP + 1, delay, true);
  }
}

void GameArea::ShowRopeCut(Position pos, int value, float delay, bool lowerEdge) {
  const Ref<GameLogic> logic = GameLogic::Instance;
  // The redraw waits for the delayed start of the effect, so the rope looks whole until then
  // although its points are already lowered. The carpet view is left alone.
  const auto onStart = [logic, pos] {
    piece_views::PlaySound("sound_rope");
    if (logic) {
      logic->ProcessGridSprites(pos.x, pos.y, {E::Carpet});
    }
    piece_views::PlaySound("sound_eatrope");
  };
  piece_views::PlayEffectAmongPieces(GameUitil::GetEatEffectStr(E::Rope, TBlockColor::None, value),
                                     piece_views::RopeEdgePosition(pos.x, pos.y, lowerEdge), {100, 100, 1}, delay,
                                     lowerEdge ? Vec3{0, 0, 90} : Vec3{}, onStart);
}

}  // namespace lh

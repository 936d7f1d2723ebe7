// The tester's search for the best move: every swap and double tap that the player could make, each played on a fresh
// copy of the live board and valued by what its hits earn.

#include <string>

#include "devtools/tester/auto_play_area.h"
#include "level/game_logic.h"
#include "platform/core/log.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;
using T = AutoPlayScoreType;

constexpr TDirection kSwapDirections[] = {TDirection::EDir_Up, TDirection::EDir_Right, TDirection::EDir_Down,
                                          TDirection::EDir_Left};

const GameArea* RunningLevelBoard() {
  const Ref<GameLogic> logic = GameLogic::Instance;
  return logic && logic->gameArea ? logic->gameArea.get() : nullptr;
}

E ElementAt(const GameArea& area, Position cell) {
  const GameBlock* tile = area.GetBlock(cell.x, cell.y);
  return tile ? tile->element : E::None;
}

/// Two tiles that a swap would only trade places: the same element in the same colour.
bool AreTwins(const GameBlock& first, const GameBlock& second) {
  return first.color != TBlockColor::None && first.color == second.color && first.element == second.element;
}

bool IsLinePiece(E element) {
  return element == E::LineHorizontal || element == E::LineVertical;
}

bool EitherIs(E first, E second, E kind) {
  return first == kind || second == kind;
}

/// What a fly bomb carries when it is swapped with another special piece; `None` for a pair that does nothing.
E FlyPayload(E first, E second) {
  if (first == E::FlyBomb && second == E::FlyBomb) {
    return E::FlyBomb;
  }
  for (const E payload : {E::Bomb, E::LineHorizontal, E::LineVertical, E::XBomb}) {
    if (EitherIs(first, second, payload)) {
      return payload;
    }
  }
  return E::None;
}

/// Whether the move keeps more of the type than the best so far; the first of equals stays.
bool CountsMore(const MatchProfit& value, const MatchProfit& best, T type) {
  const int count = value.Count(type);
  return count > 0 && (best.Count(type) <= 0 || best.Count(type) < count);
}

/// What the stage still wants, over every target that is not met yet.
int StillWanted(const GameArea& live) {
  int wanted = 0;
  for (const CollectItem& target : live.CollectTargets) {
    if (target.target != E::None && target.targetNum > 0 && target.currentNum < target.targetNum) {
      wanted += target.targetNum - target.currentNum;
    }
  }
  return wanted;
}

std::string CellText(Position cell) {
  return std::to_string(cell.x) + ":" + std::to_string(cell.y);
}

}  // namespace

void AutoPlayArea::FindBestMatchByScore() {
  int bestScore = 0;
  ForEachCandidate([&](const Candidate& candidate) {
    const int score = candidate.value.score;
    const bool leads = score > bestScore;
    const bool ties = score == bestScore && bestScore >= 1;
    if ((!leads && !ties) || !candidate.isTaken()) {
      return;
    }
    if (leads) {
      targetPositions.clear();
      bestScore = score;
    }
    targetPositions.push_back(candidate.move);
  });
}

MatchProfit AutoPlayArea::FindBestMatchByType(AutoPlayScoreType type) {
  MatchProfit best;
  ForEachCandidate([&](const Candidate& candidate) {
    if (CountsMore(candidate.value, best, type) && candidate.isTaken()) {
      targetPositions.clear();
      targetPositions.push_back(candidate.move);
      best = candidate.value;
    }
  });
  return best;
}

bool AutoPlayArea::CanFinishStageWithOneStep() {
  const GameArea* live = RunningLevelBoard();
  if (!live) {
    return false;
  }
  const int wanted = StillWanted(*live);
  const MatchProfit best = FindBestMatchByType(T::CollectATarget);
  if (best.score < 1 || targetPositions.empty()) {
    Log::Info("MatchProfit 没有找到可以收集目标的位置");
    return false;
  }
  const int collected = best.Count(T::CollectATarget);
  const TargetPositions& move = targetPositions.front();
  Log::Info("MatchProfit targetCount:" + std::to_string(wanted) + " collectCount:" + std::to_string(collected) +
            " Pos1:" + CellText(move.currentPos) + " Pos2:" + CellText(move.targetPos));
  return collected >= wanted;
}

void AutoPlayArea::ForEachCandidate(const CandidateVisitor& visit) {
  targetPositions.clear();
  const GameArea* live = RunningLevelBoard();
  if (!live) {
    return;
  }
  RefreshStageData(*live);
  NoteExchangeableCells();
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      VisitMovesFrom(*live, Position(x, y), visit);
    }
  }
}

void AutoPlayArea::VisitMovesFrom(const GameArea& live, Position p0, const CandidateVisitor& visit) {
  if (!GetBlock(p0.x, p0.y) || !m_exchangeable[p0.x][p0.y]) {
    return;
  }
  for (const TDirection dir : kSwapDirections) {
    const Position p1 = GameLogic::GoTo(p0, dir, 1);
    if (!IsSwapWorthTrying(p0, p1, dir)) {
      continue;
    }
    const Simulation simulation = StartSimulation();
    const MatchProfit value = GetExchangeScore(p0, p1);
    if (simulation.HitNothing(*this)) {
      // Most swaps match nothing: trading the tiles back restores the copy, and saves a whole refresh.
      TryExchange(p0, p1);
    } else {
      RefreshStageData(live);
    }
    // The copy stands as the live board again, so the board's own test can be asked of it now.
    visit({.move = {p0, p1}, .value = value, .isTaken = [this, p0, p1] { return IsTakenAsSwap(p0, p1); }});
  }
  if (GameUitil::IsBomb(ElementAt(*this, p0))) {
    ResetEatItems();
    const MatchProfit value = GetDoubleClickScore(p0);
    RefreshStageData(live);
    visit({.move = {p0, Position::UnAvailablePos}, .value = value, .isTaken = [] { return true; }});
  }
}

AutoPlayArea::Simulation AutoPlayArea::StartSimulation() {
  ResetEatItems();
  return {m_ownPools.eatingItems.Free().size(), m_copyChanges};
}

bool AutoPlayArea::Simulation::HitNothing(const AutoPlayArea& tester) const {
  // Every simulated hit is made with an eat item.
  return tester.m_ownPools.eatingItems.Free().size() == freeEatItems && tester.m_copyChanges == copyChanges;
}

bool AutoPlayArea::IsSwapWorthTrying(Position p0, Position p1, TDirection dir) {
  if (!p1.IsAvailable() || HasRope(p1, dir)) {
    return false;
  }
  const GameBlock* moved = GetBlock(p0.x, p0.y);
  const GameBlock* other = GetBlock(p1.x, p1.y);
  return other && !AreTwins(*moved, *other) && m_exchangeable[p1.x][p1.y];
}

bool AutoPlayArea::IsTakenAsSwap(Position p0, Position p1) {
  // A swap that the board refuses leaves the level as it was, and the tester would offer it again and again.
  return CanExchange(p0, p1, false).TakenAsSwap();
}

void AutoPlayArea::NoteExchangeableCells() {
  // Every candidate starts from the live position, so the answers hold for the whole search.
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      m_exchangeable[x][y] = CheckGridExchangeAble({x, y});
    }
  }
}

MatchProfit AutoPlayArea::GetExchangeScore(Position p0, Position p1) {
  TryExchange(p0, p1);
  const E e0 = ElementAt(*this, p0);
  const E e1 = ElementAt(*this, p1);
  if (!GameUitil::CanExchange(e0) || !GameUitil::CanExchange(e1)) {
    return {};
  }
  const bool carpet = HasGridElement(p0.x, p0.y, E::Carpet) || HasGridElement(p1.x, p1.y, E::Carpet);
  if (EitherIs(e0, e1, E::Rainbow)) {
    return GetRainbowSwapScore(p0, p1);
  }
  if (GameUitil::IsBomb(e0) && GameUitil::IsBomb(e1)) {
    return GetSpecialsSwapScore(p1, e0, e1);
  }
  return GetPlainSwapScore(p0, p1, carpet);
}

MatchProfit AutoPlayArea::GetDoubleClickScore(Position cell) {
  return GetEatBlockScore(*EatBlock(cell));
}

MatchProfit AutoPlayArea::GetPlainSwapScore(Position p0, Position p1, bool carpet) {
  const E e0 = ElementAt(*this, p0);
  const E e1 = ElementAt(*this, p1);
  const bool click0 = GameUitil::CanEatByClick(e0);
  const bool click1 = GameUitil::CanEatByClick(e1);
  MatchProfit result;
  const MatchProfit match0 = GetMatch3Score(p0);
  const MatchProfit match1 = GetMatch3Score(p1);
  result.AddProfit(match0);
  result.AddProfit(match1);
  const bool matched0 = match0.score > 0;
  const bool matched1 = match1.score > 0;
  if (!matched0 && !matched1 && !click0 && !click1) {
    return {};
  }
  // A special piece that made no match of its own still goes off as it is swapped.
  if (!matched0 && click0) {
    result.AddProfit(GetHitScore(p0, GameUitil::GetHitType(e0), carpet));
  }
  if (!matched1 && click1) {
    result.AddProfit(GetHitScore(p1, GameUitil::GetHitType(e1), carpet));
  }
  return result;
}

MatchProfit AutoPlayArea::GetRainbowSwapScore(Position p0, Position p1) {
  const E e0 = ElementAt(*this, p0);
  const E e1 = ElementAt(*this, p1);
  if (e0 == E::Rainbow && e1 == E::Rainbow) {
    return GetEatAColorScore(TBlockColor::None, p1, p0, E::None, HitType::Rainbow);
  }
  const Position rainbow = e0 == E::Rainbow ? p0 : p1;
  const Position other = e0 == E::Rainbow ? p1 : p0;
  const E otherElement = ElementAt(*this, other);
  if (GameUitil::IsBomb(otherElement)) {
    return GetEatAColorScore(GetMaxColor(), rainbow, other, otherElement, HitType::Rainbow);
  }
  if (!GameUitil::IsMatchElement(otherElement)) {
    return {};
  }
  const TBlockColor color = GetBlock(other.x, other.y)->color;
  return GetEatAColorScore(color, rainbow, other, E::None, HitType::Rainbow);
}

MatchProfit AutoPlayArea::GetSpecialsSwapScore(Position p1, E e0, E e1) {
  constexpr int kDoubleBombRange = 3;
  constexpr int kHorizontalCross = 2;
  constexpr int kVerticalCross = 3;
  if (EitherIs(e0, e1, E::FlyBomb)) {
    const E payload = FlyPayload(e0, e1);
    if (payload == E::None) {
      return {};
    }
    return GetStartFlyBombScore(p1, payload, true, true, HitType::FlyBomb);
  }
  if (e0 == E::Bomb && e1 == E::Bomb) {
    return GetBombSquareScore(p1, kDoubleBombRange, kDoubleBombRange, true, HitType::Bomb, false);
  }
  if (EitherIs(e0, e1, E::Bomb) && (IsLinePiece(e0) || IsLinePiece(e1))) {
    MatchProfit result = GetEatALLDirLineScore(p1, true, kHorizontalCross);
    result.AddProfit(GetEatALLDirLineScore(p1, true, kVerticalCross));
    return result;
  }
  if (IsLinePiece(e0) && IsLinePiece(e1)) {
    return GetLineCross1Score(p1);
  }
  return {};
}

}  // namespace lh

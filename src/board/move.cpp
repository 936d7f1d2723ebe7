// Carrying out an accepted swap: a plain match, a special piece fired by the swap, or two special pieces combined.

#include <array>
#include <string>

#include "board/eat_support.h"
#include "board/exchange_result.h"
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "board/piece_views.h"
#include "events/design_quest/design_quest_manager.h"
#include "framework/game_debug.h"
#include "level/game_logic.h"
#include "level_ui/ui_game_left.h"
#include "stage/config/match_config.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

using E = GameElements;

bool IsSpecial(E element) {
  return GameUitil::IsBomb(element);
}

bool IsLine(E element) {
  return element == E::LineHorizontal || element == E::LineVertical;
}

/// The lengths of the two halves of the merge of two special pieces.
struct MergeTimes {
  // MergeSpecialPieces delays its hits by these lengths, so changing either animation also changes
  // when the pieces are hit.
  float toTarget = piece_views::AnimationLength("SpecialExchange");
  float atTarget = piece_views::AnimationLength("SpecialExchangeTarget");
};

/// The icon that the target of a flying bomb's merge shows, or none.
std::string MergeIcon(E first, E second) {
  const bool flyBomb = first == E::FlyBomb || second == E::FlyBomb;
  // Gives the partner whichever side the flying bomb is on: FlyBomb with Bomb and Bomb with
  // FlyBomb both yield Bomb. For two flying bombs it is FlyBomb itself, which matches neither case
  // below and leaves the icon empty.
  const E other = first == E::FlyBomb ? second : first;
  if (!flyBomb) {
    return {};
  }
  if (other == E::Bomb) {
    return "fly_boom_bomb";
  }
  return IsLine(other) ? "fly_boom_line" : std::string();
}

/// The board of the level, when the level still runs: merge callbacks use whatever tiles lie in the cells by then.
GameArea* LevelBoard(const Ref<GameLogic>& logic) {
  return logic ? logic->gameArea.get() : nullptr;
}

/// Grown or spread by the end of the step when they are on the board.
struct StepFlagKind {
  bool GameArea::*flag;
  E element;
  bool exceptOther;
};

// SetStepFlags recomputes each flag listed here from the board. A flag that depends on more than
// an element count needs its extra condition after that loop, as hasColorBottle has.
constexpr StepFlagKind kStepFlagKinds[] = {
    {&GameArea::needGrowCream, E::Cream, false},
    {&GameArea::needGrowUnderCream, E::UnderCream, true},
    {&GameArea::hasColorBottle, E::ColorBottle, false},
    {&GameArea::hasCandyBox, E::CandyBox, false},
    {&GameArea::hasChess, E::Chess, false},
    {&GameArea::needPudding, E::Pudding, false},
};

}  // namespace

// A refused swap returns before anything changes, so it costs no step. p1Element and p2Element
// name the pieces as they stood before the swap, while the board is read after it.
void GameArea::ProcessExchange(const ExchangeReslut& er) {
  if (!er.result) {
    return;
  }
  m_stepChange = true;
  // The swap has to come first: from here on the piece named by p1Element lies at p2 and the other
  // one at p1, and the hits and match tests below count on that.
  TryExchange(er.p1, er.p2);
  SetStepFlags();
  // Carpet under either cell is enough for the hits on both. It is read before any hit is started,
  // so the result does not depend on what those hits do to the cells.
  const bool carpet = HasGridElement(er.p1.x, er.p1.y, E::Carpet) || HasGridElement(er.p2.x, er.p2.y, E::Carpet);
  const E e1 = er.p1Element;
  const E e2 = er.p2Element;
  // The statistics of a level start with its first move, before the move itself is counted.
  if (leftSteps == TotalStep) {
    GameLogic::Standard = StageStandard();
  }
  // A rainbow takes this path with any partner, even an ordinary piece. Another special piece
  // needs a special partner; a bomb swapped with an ordinary piece is a plain swap.
  const bool specialPath = e1 == E::Rainbow || e2 == E::Rainbow || (IsSpecial(e1) && IsSpecial(e2));
  if (specialPath) {
    CombineSpecialPieces(er, carpet);
  } else {
    ResolvePlainSwap(er, carpet);
  }
  // The step is taken off after the first-move test above, which needs the old value. With a
  // TotalStep of 20, the first move sees 20 == 20, resets the statistics, and then leaves 19.
  LeftSteps(leftSteps - 1);
  if (specialPath && UIGameLeft::Instance) {
    UIGameLeft::Instance->PlayStepEffect();
  }
  StartWithoutDrop = false;
  // Lifts the hold that CombineSpecialPieces sets, so dropping is held back just while the hits of
  // the combination are being set up.
  StopDropping = false;
  const auto movesFruit = [](E e) { return e == E::Chess || e == E::Fruit; };
  if (movesFruit(e1) || movesFruit(e2)) {
    // Both cells are tried because either may now hold the piece; TryEatFruit itself turns down a
    // tile that is no fruit or chess piece or that lies on no exit cell.
    TryEatFruit(er.p1.x, er.p1.y, 0);
    TryEatFruit(er.p2.x, er.p2.y, 0);
  }
  if (hasChess) {
    needCheckChess = true;
  }
}

// The flags are rebuilt from element counts on each accepted swap, so a flag falls back to false
// once the last such element has left the board.
void GameArea::SetStepFlags() {
  for (const StepFlagKind& kind : kStepFlagKinds) {
    this->*kind.flag = GetElementCount(kind.element, TBlockColor::None, kind.exceptOther) > 0;
  }
  hasColorBottle = hasColorBottle && !CloseColorBottleChangeColor;
}

// At most one of the two pieces is special here, since ProcessExchange sends pairs elsewhere. If a
// bomb goes from p1 to p2, e1 is Bomb: the hit lands on p2 with the bomb's hit type, and Match3
// tests p1, where the ordinary piece arrived.
void GameArea::ResolvePlainSwap(const ExchangeReslut& er, bool carpet) {
  const E e1 = er.p1Element;
  const E e2 = er.p2Element;
  // A special piece fires where it was swapped to; the piece that came the other way is tested for a match.
  if (IsSpecial(e2)) {
    EatBlock(er.p1.x, er.p1.y, false)->HitBy(GameUitil::GetHitType(e2))->GenCarpet(carpet)->Start();
    Match3(er.p2);
    return;
  }
  if (IsSpecial(e1)) {
    EatBlock(er.p2.x, er.p2.y, false)->HitBy(GameUitil::GetHitType(e1))->GenCarpet(carpet)->Start();
    Match3(er.p1);
    return;
  }
  Match3(er.p1);
  Match3(er.p2);
}

void GameArea::CombineSpecialPieces(const ExchangeReslut& er, bool carpet) {
  const E e1 = er.p1Element;
  const E e2 = er.p2Element;
  StopDropping = true;
  // The pieces are spent; their views stay until the effects take them.
  for (const Position cell : {er.p1, er.p2}) {
    if (GameBlock* tile = GetBlock(cell.x, cell.y)) {
      // The kinds are now known from er alone, which is why the later steps take them from there.
      // FireSwappedRainbow still reads an ordinary partner's colour from its tile, so the colour
      // has to survive this call.
      tile->SetElement(E::Block, false);
    }
  }
  if (DesignQuestManager::instance) {
    DesignQuestManager::instance->TriggerCollectElement(e2, TBlockColor::None);
    DesignQuestManager::instance->TriggerCollectElement(e1, TBlockColor::None);
  }
  if (e1 == E::Rainbow || e2 == E::Rainbow) {
    // Counted once per move, also when both pieces are rainbows.
    GameLogic::Standard.RainbowToSpecialCount += 1;
    FireSwappedRainbow(er, carpet);
  } else {
    MergeSpecialPieces(er, carpet);
  }
  if (DesignQuestManager::instance) {
    DesignQuestManager::instance->TriggerMixBomb(e2, e1);
  }
}

// Chooses the colour to clear by the partner: none for a second rainbow, the commonest colour for
// a special piece, and the partner's own colour for an ordinary one.
void GameArea::FireSwappedRainbow(const ExchangeReslut& er, bool carpet) {
  const E e1 = er.p1Element;
  const E e2 = er.p2Element;
  // The rainbow starts where it was swapped to, and its partner now stands where the rainbow stood.
  const bool rainbowAtP1 = e1 == E::Rainbow;
  // If the rainbow went from p1 (3,4) to p2 (4,4), centre is (4,4), partnerCell is (3,4) and
  // partnerPiece is e2.
  Position centre = rainbowAtP1 ? er.p2 : er.p1;
  Position partnerCell = rainbowAtP1 ? er.p1 : er.p2;
  const E partnerPiece = rainbowAtP1 ? e2 : e1;
  TBlockColor color = TBlockColor::None;
  E partner = E::None;
  if (e1 == E::Rainbow && e2 == E::Rainbow) {
    centre = er.p2;
    partnerCell = er.p1;
    if (GameBlock* tile = GetBlock(er.p1.x, er.p1.y)) {
      tile->SetVisible(false);
    }
    // With two rainbows the one at p1 is hit after a delay, while the one at p2 serves as the
    // centre; color and partner both stay None for EatAColor.
    EatBlock(er.p1.x, er.p1.y, false)
        ->HitBy(HitType::DoubleRainbow)
        ->Dely(eating::Timing().RainbowEatDelayTime)
        ->GenCarpet(carpet)
        ->Start();
  } else if (IsSpecial(partnerPiece)) {
    color = GetMaxColor();
    partner = partnerPiece;
    if (GameBlock* tile = GetBlock(partnerCell.x, partnerCell.y)) {
      // A special partner takes the chosen colour too, so its tile agrees with the colour passed
      // to EatAColor.
      tile->color = color;
    }
  } else {
    const GameBlock* tile = GetBlock(partnerCell.x, partnerCell.y);
    color = tile ? tile->color : TBlockColor::None;
  }
  if (GameBlock* rainbow = GetBlock(centre.x, centre.y)) {
    rainbow->SetVisible(false);
    rainbow->color = color;
  }
  EatAColor(color, centre, partner, partnerCell, 0, HitType::Rainbow, false);
}

void GameArea::MergeSpecialPieces(const ExchangeReslut& er, bool carpet) {
  const E e1 = er.p1Element;
  const E e2 = er.p2Element;
  const MergeTimes times;
  PlaySpecialMerge(er.p1, er.p2, MergeIcon(e1, e2));
  EatBlock(er.p1.x, er.p1.y, false)->HitBy(GameUitil::GetHitType(e2))->Dely(times.toTarget)->GenCarpet(carpet)->Start();
  EatBlock(er.p2.x, er.p2.y, false)
      ->HitBy(GameUitil::GetHitType(e1))
      ->Dely(times.toTarget + times.atTarget)
      ->GenCarpet(carpet)
      ->Start();
  FireCombination(e1, e2, er.p2, times.atTarget);
}

// The order of the tests matters: a flying bomb wins over any partner, then two bombs, then a bomb
// with something else. What reaches the end holds neither a FlyBomb nor a Bomb.
void GameArea::FireCombination(E e1, E e2, Position centre, float delay) {
  const MatchConfig& timing = eating::Timing();
  if (e1 == E::FlyBomb || e2 == E::FlyBomb) {
    // A flying bomb carries its partner; with another flying bomb it carries flying bombs.
    const E payload = e1 == E::FlyBomb ? e2 : e1;
    StartFlyBomb(centre, delay, payload, true, true, HitType::FlyBomb);
    return;
  }
  if (e1 == E::Bomb && e2 == E::Bomb) {
    BombSquare("Effect_DoubleBomb", centre, 3, 6, delay, true, HitType::Bomb, false);
    if (GameLogic* logic = eating::Controller()) {
      logic->PlayCameraEffect("Camera_DoubleBomb", logic->GetTransPos(centre.x, centre.y), delay);
    }
    return;
  }
  if (e1 == E::Bomb || e2 == E::Bomb) {
    EatALLDirLine(centre, true, delay, timing.Line_Bomb_EffectInterval, static_cast<int>(E::LineHorizontal));
    EatALLDirLine(centre, true, delay, timing.Line_Bomb_EffectInterval, static_cast<int>(E::LineVertical));
    return;
  }
  LineCross1(centre, delay);
}

// Plays the visuals and nothing more. It may return early without harm to the move, as
// MergeSpecialPieces schedules the hits by its own delays.
void GameArea::PlaySpecialMerge(Position p1, Position p2, const std::string& icon) {
  const Ref<GameLogic> logic = GameLogic::Instance;
  GameBlock* mover = GetBlock(p1.x, p1.y);
  if (!logic || !mover) {
    return;
  }
  // Captured by value, with cells instead of tile pointers, because the callbacks run after this
  // function has returned.
  const auto stopAt = [logic](Position cell) {
    if (GameArea* board = LevelBoard(logic); board && board->GetBlock(cell.x, cell.y)) {
      board->GetBlock(cell.x, cell.y)->StopAnim();
    }
  };
  const auto showTarget = [logic, p2, icon, stopAt] {
    GameArea* board = LevelBoard(logic);
    GameBlock* target = board ? board->GetBlock(p2.x, p2.y) : nullptr;
    if (!target) {
      return;
    }
    if (!icon.empty()) {
      target->SetIcon(icon);
    }
    piece_views::PlayOnTile(*target, "SpecialExchangeTarget", [stopAt, p2] { stopAt(p2); });
  };
  piece_views::PlayOnTile(
      *mover, "SpecialExchange", logic->GetTransPos(p1.x, p1.y), logic->GetTransPos(p2.x, p2.y),
      [stopAt, p1] { stopAt(p1); }, showTarget);
}

void GameArea::OnExchangeSuccess() {
  if (hasChess) {
    needCheckChess = true;
  }
}

// Tiles that are not in the Normal state, cannot be coloured or are no match elements are left
// out. On a tie the lower colour number wins, because the comparison is strict; with nothing
// counted the answer is Purple.
TBlockColor GameArea::GetMaxColor() const {
  std::array<int, static_cast<int>(TBlockColor::MaxCount)> counts{};
  for (int x = GameLogic::BlockXStart; x <= GameLogic::BlockXEnd; ++x) {
    for (int y = GameLogic::BlockYStart; y <= GameLogic::BlockYEnd; ++y) {
      const GameBlock* tile = GetBlock(x, y);
      if (!tile || !tile->ColorAble(x, y) || tile->m_state != BlockState::Normal ||
          !GameUitil::IsMatchElement(tile->element)) {
        continue;
      }
      const int color = static_cast<int>(tile->color);
      // Keeps out colour 0 and colours the level does not use, and also keeps the index inside
      // counts.
      if (color >= 1 && color <= ColorCount && color < std::ssize(counts)) {
        ++counts[color];
      }
    }
  }
  int best = static_cast<int>(TBlockColor::Purple);
  for (int color = best + 1; color < std::ssize(counts); ++color) {
    if (counts[color] > counts[best]) {
      best = color;
    }
  }
  return static_cast<TBlockColor>(best);
}

// Returns whatever element the tile holds, not just bombs, with None for an ordinary block, a
// moving tile, an empty cell or an unavailable position.
E GameArea::GetSpecialElement(Position p) const {
  const GameBlock* tile = p.IsAvailable() ? GetBlock(p.x, p.y) : nullptr;
  if (!tile || tile->element == E::Block || tile->m_state == BlockState::Moving) {
    return E::None;
  }
  return tile->element;
}

void GameArea::ResetchangeAgileUsingPos() {
  // While any of these effects still runs the cells stay locked; the one that brings the count to
  // 0 releases them all. A negative count is logged and then handled like 0.
  if (m_magicAgileCount > 0) {
    return;
  }
  if (m_magicAgileCount < 0) {
    GameDebug::LogError("GamePlay", "m_magicAgileCount less than 0: " + std::to_string(m_magicAgileCount) +
                                        ",stage: " + std::to_string(StageNum));
  }
  for (const Position cell : changeAgileUsingPosList.Items()) {
    GameBlock* tile = GetBlock(cell.x, cell.y);
    if (!tile) {
      continue;
    }
    // A tile without a colour gets back its movement but is not made colourable.
    if (tile->color != TBlockColor::None) {
      tile->SetColorAble(true);
    }
    tile->SetMoveAble(true);
  }
  // The cells are released and the list emptied before the match test, so the test sees them
  // unlocked. Dropping is started here just when that test reports no match.
  changeAgileUsingPosList.clear();
  if (!MatchGameZone()) {
    DropDown(0);
  }
}

}  // namespace lh

/*
 * Keeps one suggested swap in m_help and shows it when the player is idle. Help scans the board
 * and stores the best-scoring swap; PlayIdleHelpAnimation later plays it, and a timer puts the
 * pieces back to idle. Clearing the hint also restarts the idle clock in m_lastHelpTime, which
 * ties the search, the display and the player's own swaps together.
 */
#include "board/game_area.h"
#include "home_ui/ftue/ftue_manager.h"
#include "home_ui/ftue/ui_ftue.h"
#include "level/direction_names.h"
#include "level/game_logic.h"
#include "level/level_windows.h"
#include "level/piece_at.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

// The search for a swap that works, the score that picks the one to show, and the hint itself: the moving piece nods
// towards its partner and the pieces it would line up with pulse, after the player has been idle for a while.

namespace lh {
namespace {

/// A swap of two special pieces beats everything else by this factor.
constexpr int kTwoSpecialsFactor = 1000;
constexpr int kTargetFactor = 20;
constexpr int kPlainFactor = 10;

float Now() {
  return Timer::s_currentGameTime;
}

/// A cage or grow-grass keeps the piece under it at its own drawing order.
bool IsCovered(const GameArea& area, Position cell) {
  return area.HasGridElement(cell.x, cell.y, GameElements::Cage) ||
         area.HasGridElement(cell.x, cell.y, GameElements::GrowGrass);
}

std::string NodName(TDirection direction) {
  return StraightDirectionName(direction, {"Help_Up", "Help_Right", "Help_Down", "Help_Left"});
}

/// The cell whose piece the hint moves; `UnAvailablePos` for a tap.
Position MovingCell(const ExchangeReslut& hint) {
  using Action = ExchangeReslut::ExchangeAction;
  if (hint.action == Action::P1_To_P2) {
    return hint.p2;
  }
  if (hint.action == Action::P2_To_P1) {
    return hint.p1;
  }
  return Position::UnAvailablePos;
}

bool OverlayShown() {
  return LevelWindows::IsActive<UIFtue>();
}

}  // namespace

// With showAnim false this only answers whether a swap exists: it returns at the first one and
// leaves m_help cleared. With showAnim true it scans the whole board and stores the best swap.
bool GameLogic::Help(bool showAnim) {
  ClearHelpPoint();
  if (showAnim && IsStageFinish()) {
    ClearHelpPoint();
    return false;
  }
  int best = 0;
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      const Position cell(x, y);
      const GameBlock* piece = gameArea->HasGridDatas(x, y) ? gameArea->GetBlock(x, y) : nullptr;
      // The cell must pass the finger's own test too: a piece held by a machine or a box is selectable, yet pinned.
      if (!piece || !piece->SelectAble(x, y) || !gameArea->CheckGridExchangeAble(cell)) {
        continue;
      }
      // Up and right are enough, since the pairs to the left and below come up when those
      // neighbours are the cell.
      const ExchangeReslut up = CheckSwapForHint(cell, {x, y - 1}, showAnim);
      const ExchangeReslut right = CheckSwapForHint(cell, {x + 1, y}, showAnim);
      if (!up.result && !right.result) {
        continue;
      }
      if (!showAnim) {
        return true;
      }
      KeepBetterHint(up, best);
      KeepBetterHint(right, best);
    }
  }
  return best != 0;
}

ExchangeReslut GameLogic::CheckSwapForHint(Position cell, Position neighbour, bool showAnim) {
  if (!gameArea->CheckGridExchangeAble(neighbour)) {
    return ExchangeReslut::UnAvailableResult;
  }
  return gameArea->CanExchange(cell, neighbour, showAnim);
}

void GameLogic::KeepBetterHint(const ExchangeReslut& candidate, int& best) {
  if (!candidate.result) {
    return;
  }
  const int score = GetHelpScore(candidate);
  // Strictly greater, so the first of several equal swaps stays and a score of 0 is never kept.
  if (score > best) {
    m_help = candidate;
    best = score;
  }
}

// The base is both priorities plus the number of listed cells. With a base of 5, two specials
// score 5000, a single special 5, a match on an unfinished target 100 and a plain match 50, the
// last two plus the priority of the piece they create.
int GameLogic::GetHelpScore(const ExchangeReslut& result) const {
  const int cells = result.helplist ? static_cast<int>(result.helplist->size()) : 0;
  const int a = GameUitil::GetHelpPriority(result.p1Element) + GameUitil::GetHelpPriority(result.p2Element) + cells;
  const bool bomb1 = GameUitil::IsBomb(result.p1Element);
  const bool bomb2 = GameUitil::IsBomb(result.p2Element);
  if (bomb1 && bomb2) {
    return a * kTwoSpecialsFactor;
  }
  if (bomb1 || bomb2) {
    return a;
  }
  const GameBlock* piece = PieceAt(*gameArea, result.p1);
  const TBlockColor color = piece ? piece->color : TBlockColor::None;
  const bool wanted = FindUnFinishedCollectIndex(result.p1Element, color) >= 0;
  return (wanted ? kTargetFactor : kPlainFactor) * a + GameUitil::GetHelpPriority(result.gen);
}

void GameLogic::PlayIdleHelpAnimation() {
  const MatchConfig& config = Config();
  // The animation's own length is added to the pause, so one showing ends before the next is due:
  // with a pause of 5 and a length of 2, a hint at 10 repeats after 17.
  const bool due = Now() > m_lastHelpTime + config.ShowHelpTimeInterval + config.ShowHelpAnimDuration;
  if (m_gameFlow != TGameFlow::EGameState_Playing || m_lastHelpTime == 0 || !IsNothingMoving(false) || !IsMoveAble() ||
      UsingItem != GameItem::None || !m_help.result || !due) {
    return;
  }
  // Restarted even if ShowHelpAnim then returns early, for instance under an overlay, so the next
  // try waits a full interval.
  m_lastHelpTime = Now();
  ShowHelpAnim();
}

void GameLogic::ShowHelpAnim() {
  if (OverlayShown() || !m_help.result || !m_help.helplist) {
    return;
  }
  const Position moving = MovingCell(m_help);
  const std::string nod = NodName(m_help.GetDir());
  // Copied because m_help may be cleared or replaced before the timer fires, and the same cells
  // must be reset then.
  const std::vector<Position> shown = *m_help.helplist;
  for (Position cell : shown) {
    GameBlock* piece = PieceAt(*gameArea, cell);
    if (!piece) {
      continue;
    }
    piece->PlayOutLineAnimation();
    if (cell != moving) {
      piece->PlayAnimation("Help_Scale");
    } else if (!nod.empty()) {
      piece->PlayAnimation(nod);
    }
  }
  Timer::AddDelayFunc(Config().ShowHelpAnimDuration, ForThisPlay([this, shown] { EndHelpAnim(shown); }));
}

void GameLogic::EndHelpAnim(const std::vector<Position>& shown) {
  for (Position cell : shown) {
    // Looked up again by cell, as the board may have changed since the hint began; an empty cell
    // is skipped.
    GameBlock* piece = PieceAt(*gameArea, cell);
    if (piece && !IsCovered(*gameArea, cell)) {
      piece->RefreshOrder(0);
      piece->PlayIdleAnimation();
    }
  }
}

// Without a stored hint the idle clock is left alone, so repeated calls do not keep pushing the
// next hint back.
void GameLogic::ClearHelpPoint() {
  if (!m_help.result) {
    return;
  }
  m_lastHelpTime = Now();
  m_help = ExchangeReslut::UnAvailableResult;
}

void GameLogic::ClearHelpPointOnSwitch(Position checkPos1, Position checkPos2) {
  if (m_help.result && m_help.helplist) {
    const std::vector<Position>& listed = *m_help.helplist;
    const auto movesHinted = [&](Position cell) {
      return std::ranges::find(listed, cell) != listed.end() && (cell == m_help.p1 || cell == m_help.p2);
    };
    // Runs before the clearing below, because listed refers to the list that m_help holds. A swap
    // elsewhere drops the hint but leaves its animation to the timer.
    if (movesHinted(checkPos1) || movesHinted(checkPos2)) {
      StopHelpAnim(listed);
    }
  }
  ClearHelpPoint();
}

void GameLogic::StopHelpAnim(const std::vector<Position>& shown) {
  for (Position cell : shown) {
    GameBlock* piece = PieceAt(*gameArea, cell);
    if (!piece) {
      continue;
    }
    // Covered pieces are stopped as well; only their drawing order is left untouched.
    piece->StopAnim();
    if (!IsCovered(*gameArea, cell)) {
      piece->RefreshOrder(0);
    }
  }
}

}  // namespace lh

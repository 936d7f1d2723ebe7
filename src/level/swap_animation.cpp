#include "board/game_area.h"
#include "board/piece_views.h"
#include "level/direction_names.h"
#include "level/game_logic.h"
#include "level/piece_at.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

// A requested swap plays in two legs of `m_exchangeMoveTime`: out, and, when the board refuses it, back. At the end of
// the outward leg the board's swap test decides; an accepted swap goes to the board, which spends the step.

namespace lh {
namespace {

constexpr float kMillisecond = 0.001f;
/// How much a swapping piece shrinks or swells at the midpoint of a leg, in units of its scale of 100.
constexpr float kSwapSquash = 0.6f;
constexpr Vec3 kEffectScale{100, 100, 1};

void ResetPiece(GameBlock* piece) {
  if (!piece) {
    return;
  }
  piece->x_move = 0;
  piece->y_move = 0;
  piece->SetTransScale(GameBlock::BLOCK_SCALE.x, GameBlock::BLOCK_SCALE.y, GameBlock::BLOCK_SCALE.z);
}

/// Places one swapping piece on its way from `from` to `to`; the moving piece shrinks a little, the other swells.
void PlaceOnTheWay(GameBlock& piece, Position from, Position to, float t, float length, bool shrinks) {
  piece.x_move = static_cast<int>(static_cast<float>(to.x - from.x) * t * GameLogic::BLOCKWIDTH / length);
  piece.y_move = static_cast<int>(static_cast<float>(to.y - from.y) * t * GameLogic::BLOCKHEIGHT / length);
  const float a = kSwapSquash * t / length;
  const float change = t < length / 2 ? a : kSwapSquash - a;
  const float scale = GameBlock::BLOCK_SCALE.x + (shrinks ? -change : change);
  piece.SetTransScale(scale, scale, 1);
}

/// The board edge that a piece lies on, in the order in which they are tried; `None` inside.
TDirection EdgeOf(Position cell) {
  if (cell.x == GameLogic::BlockXStart) {
    return TDirection::EDir_Left;
  }
  if (cell.y == GameLogic::BlockYStart) {
    return TDirection::EDir_Up;
  }
  if (cell.x == GameLogic::BlockXEnd) {
    return TDirection::EDir_Right;
  }
  if (cell.y == GameLogic::BlockYEnd) {
    return TDirection::EDir_Down;
  }
  return TDirection::None;
}

/// The name part of the bounce clip of a straight direction; empty for any other.
std::string BounceName(TDirection direction) {
  return StraightDirectionName(direction, {"Top", "Right", "Down", "Left"});
}

}  // namespace

void GameLogic::ProcessMoveBlock() {
  if (timerMoveBlock.GetState() == TimerEnum::EStop) {
    return;
  }
  const float t = static_cast<float>(timerMoveBlock.GetTime()) * kMillisecond;
  const Position p1 = m_selectedPos[0];
  const Position p2 = m_selectedPos[1];
  if (t <= m_exchangeMoveTime) {
    ProcessMoveBlock(p1, p2, m_changeBack ? m_exchangeMoveTime - t : t);
    return;
  }
  timerMoveBlock.Stop();
  GameBlock* piece1 = PieceAt(*gameArea, p1);
  GameBlock* piece2 = PieceAt(*gameArea, p2);
  if (!p1.IsAvailable() || !p2.IsAvailable() || (!piece1 && !piece2)) {
    // Swaps go on during a cascade, so both pieces may be gone; the next swap must not start as a return leg.
    m_changeBack = false;
    return;
  }
  if (m_changeBack) {
    m_changeBack = false;
    ResetPiece(piece1);
    ResetPiece(piece2);
    ClearSelected();
    return;
  }
  const ExchangeReslut result = gameArea->CanExchange(p1, p2, false);
  if (!result.TakenAsSwap()) {
    timerMoveBlock.Play();
    PlayExchangeSpeedLine(p1, p2);
    m_changeBack = true;
    piece_views::PlaySound("sound_exchange_faile");
    return;
  }
  ResetPiece(piece1);
  ResetPiece(piece2);
  if (piece1) {
    piece1->RefreshPosition(p2.x, p2.y);
  }
  if (piece2) {
    piece2->RefreshPosition(p1.x, p1.y);
  }
  gameArea->ProcessExchange(result);
}

void GameLogic::ProcessMoveBlock(Position from, Position to, float moveTime) {
  if (from.x == -1 || to.x == -1) {
    return;
  }
  if (GameBlock* moving = PieceAt(*gameArea, from)) {
    PlaceOnTheWay(*moving, from, to, moveTime, m_exchangeMoveTime, true);
  }
  if (GameBlock* other = PieceAt(*gameArea, to)) {
    PlaceOnTheWay(*other, to, from, moveTime, m_exchangeMoveTime, false);
  }
}

void GameLogic::PlayCantExchangeAnim(Position blockPos, Position toPos, bool causeRope) {
  if (blockPos.x < 0 || blockPos.y < 0) {
    return;
  }
  const bool near = std::abs(toPos.x - blockPos.x) <= 1 && std::abs(toPos.y - blockPos.y) <= 1;
  if (!near && toPos != Position(-1, -1)) {
    return;
  }
  const TDirection direction = near ? GameUitil::GetDirFromPos(blockPos, toPos) : EdgeOf(blockPos);
  GameBlock* piece = PieceAt(*gameArea, blockPos);
  const std::string bounce = BounceName(direction);
  if (!piece || piece->Element() != GameElements::Block || bounce.empty()) {
    return;
  }
  piece->ResetScale();
  piece->PlayAnimation("Fankui_" + bounce);
  if (causeRope) {
    gameArea->PlayRopeCantExchangeEffect(blockPos, direction);
    piece_views::PlaySound("sound_rope_move");
  } else {
    piece_views::PlaySound("sound_changefurniture");
  }
}

void GameLogic::PlayExchangeSpeedLine(Position fromPos, Position toPos) {
  if (!PieceAt(*gameArea, fromPos) && !PieceAt(*gameArea, toPos)) {
    return;
  }
  std::string effect;
  Position at = fromPos;
  if (fromPos.x == toPos.x) {
    effect = "Effect_SpeedlineY";
    at = fromPos.y > toPos.y ? fromPos : toPos;
  } else if (fromPos.y == toPos.y) {
    effect = "Effect_SpeedlineX";
    at = fromPos.x > toPos.x ? fromPos : toPos;
  } else {
    return;
  }
  piece_views::PlayEffectAmongPieces(effect, {GetXPos(at.x), -GetYPos(at.y), 0}, kEffectScale, 0);
}

}  // namespace lh

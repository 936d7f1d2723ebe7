#include "board/game_area.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

// A board without a swap that works is shuffled: the movable plain pieces are dealt to their cells again from the
// level's seeded stream, avoiding lines where the deal allows, until a move exists; then each flies to its new cell.

namespace lh {
namespace {

/// A board that still offers no move after this many shuffles in a row is lost.
constexpr int kMaxResorts = 50;

bool TakesPartInResort(const GameBlock& piece, int x, int y) {
  const GameElements kind = piece.Element();
  return piece.SelectAble(x, y) && (kind == GameElements::Block || GameUitil::CanResort(kind));
}

}  // namespace

bool GameLogic::AutoResort() {
  std::vector<Position> cells;
  std::vector<Ref<GameBlock>> pool;
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      const GameBlock* piece = gameArea->GetBlock(x, y);
      if (piece && TakesPartInResort(*piece, x, y)) {
        cells.emplace_back(x, y);
        pool.push_back(gameArea->m_blocks[x][y]);
      }
    }
  }
  for (Position cell : cells) {
    gameArea->m_blocks[cell.x][cell.y] = nullptr;
  }
  for (Position cell : cells) {
    DealInto(cell, pool);
  }
  return m_bNeedCheckEatLine || Help(false);
}

void GameLogic::DealInto(Position cell, std::vector<Ref<GameBlock>>& pool) {
  const int size = static_cast<int>(pool.size());
  const int first = gameArea->m_gameRandom.Next() % size;
  int choice = first;
  Ref<GameBlock>& slot = gameArea->m_blocks[cell.x][cell.y];
  slot = pool[choice];
  while (gameArea->IsHaveLine(cell)) {
    choice = (choice + 1) % size;
    slot = pool[choice];
    if (choice == first) {
      // Every piece left makes a line here: the board clears it once play goes on.
      m_bNeedCheckEatLine = true;
      break;
    }
  }
  pool.erase(pool.begin() + choice);
}

void GameLogic::EffectStateResort() {
  m_effectStateDuration = 0;
  m_resortSuccess = false;
  for (int attempt = 0; attempt < kMaxResorts && !m_resortSuccess; ++attempt) {
    m_resortSuccess = AutoResort();
  }
  m_bNeedCheckEatLine = false;
  m_beforeRestorePos.clear();
  m_restorePos.clear();
  m_restoreLogicPos.clear();
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      GameBlock* piece = gameArea->GetBlock(x, y);
      if (piece && piece->color != TBlockColor::None && TakesPartInResort(*piece, x, y)) {
        PutResortedPiece(*piece, {x, y});
      }
    }
  }
  for (size_t i = 0; i < m_restoreLogicPos.size(); ++i) {
    FlyResortedPiece(i);
  }
  m_effectStep = TSpecialEffectStep::WaittingToEnd;
}

void GameLogic::PutResortedPiece(GameBlock& piece, Position cell) {
  const DVec3 before = piece.m_blockTransform ? piece.m_blockTransform->WorldPosition() : DVec3();
  piece.RefreshPosition(cell.x, cell.y);
  const DVec3 after = piece.m_blockTransform ? piece.m_blockTransform->WorldPosition() : DVec3();
  m_beforeRestorePos.push_back(before);
  m_restorePos.push_back(after);
  m_restoreLogicPos.push_back(cell);
  piece.StopAnim();
  piece.SetVisible(false);
}

void GameLogic::FlyResortedPiece(size_t index) {
  const Position cell = m_restoreLogicPos[index];
  const Ref<GameBlock> piece = gameArea->m_blocks[cell.x][cell.y];
  if (!piece) {
    Log::Error("EffectStateResortError:" + std::to_string(cell.x) + ":" + std::to_string(cell.y) + " Block is null");
    return;
  }
  const Action land = ForThisPlay([piece] {
    if (!piece) {
      return;
    }
    piece->SetVisible(true);
    if (piece->m_animation) {
      piece->m_animation->GetNode()->SetLocalPosition({0, 0, 0});
    }
  });
  if (!piece->m_blockTransform) {
    land();  // a board without views has nothing to fly
    return;
  }
  const std::string image = GameUitil::GetElementImgStr(piece->Element(), piece->color, piece->hp);
  BaseMode& flight = AgileManager::Mode1("ResortEffect")
                         .Image(image)
                         .MoveFromTo(m_beforeRestorePos[index], m_restorePos[index])
                         .OnAllComplete(land);
  m_effectStateDuration = std::max(m_effectStateDuration, flight.GetDuration());
  flight.Play();
}

void GameLogic::PlayAutoResortEffect() {
  SetGameFlow(TGameFlow::EGameState_EffectTime);
  m_curSpecialEffect = TSpecialEffect::EResortEffect;
  m_effectStep = TSpecialEffectStep::UnStart;
  m_effectStateDuration = 0;
}

}  // namespace lh

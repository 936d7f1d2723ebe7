/*
 * Turns the steps left at the end of a won level into special pieces, then sets such pieces off.
 * The first state converts the steps in a single call, then waits frame by frame until
 * endStepRewardTime has passed. The second scans the used rectangle whenever the board is idle and
 * hits the special pieces it finds; a scan without a hit moves the level to its end state.
 */
#include "board/game_area.h"
#include "board/grid_eating.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "resources/agile_manager/agile_manager.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

/// Between two special pieces that go off at the end of a won level.
constexpr float kSpecialInterval = 0.1f;

}  // namespace

// ---- The steps left over become special pieces

void GameLogic::StateEndStepRewarding() {
  if (m_stepCount >= 1) {
    ConvertLeftSteps();
    return;
  }
  if (Timer::GetSysTimeSinceStartUp() > endStepRewardTime) {
    endStepRewardTime = 0;
    m_stepRewardCount = 0;
    SetGameFlow(TGameFlow::EGameState_EndEatingSpecial);
  }
}

void GameLogic::ConvertLeftSteps() {
  stepToRewardDuration = 0;
  m_stepRewardCount = 0;
  // Without special pieces to draw from, the steps left are not converted: the win goes on without them.
  if (!bombCoinWeight.empty()) {
    OrderedSet<Position> used;
    // The next cell is drawn before the step count is tested, so 3 steps make 4 calls when there
    // are cells enough, and the last result goes unused. Reordering this changes how much is drawn
    // from the level's random stream.
    for (Position cell = FindRandomPos(TBlockColor::None, used); cell.IsAvailable() && m_stepCount > 0;
         cell = FindRandomPos(TBlockColor::None, used)) {
      used.Add(cell);
      ConvertStep(cell);
    }
  }
  // Drops the steps for which no plain piece was left; otherwise the state would convert again on
  // the next frame instead of waiting.
  m_stepCount = 0;
  endStepRewardTime = Timer::GetSysTimeSinceStartUp() + stepToRewardDuration;
}

void GameLogic::ConvertStep(Position cell) {
  m_endStepRewordEffect = DrawEndStepSpecial();
  GameBlock* block = gameArea->GetBlock(cell.x, cell.y);
  // The board's data changes at once, but the tile's look waits for the flight, whose callbacks
  // hide the tile and later show it as the new piece.
  block->SetElement(m_endStepRewordEffect, false);
  block->color = TBlockColor::None;
  const Ref<GameBlock> tile = block;
  // Flights are staggered by the number already launched: the third, with m_stepRewardCount at 2,
  // waits two intervals.
  const LevelFlight flight{
      .agileName = "PreGameItem",
      .image = GameUitil::GetElementImgStr(m_endStepRewordEffect, TBlockColor::None, 1),
      .from = GetTransPos(cell.x, cell.y),
      .delay = Config().StepRewardInterval * static_cast<float>(m_stepRewardCount),
      .sound = "sound_step_reward",
      .onStart = ForThisPlay([this, cell, tile] {
        CollectFestivalCoin(cell.x, cell.y, 0);
        if (tile) {
          tile->RefreshPrefab();
          tile->SetVisible(false);
        }
        gameArea->LeftSteps(gameArea->LeftSteps() - 1);
      }),
      .onComplete = ForThisPlay([tile] {
        if (tile) {
          tile->RefreshBlockSprite();
          tile->SetVisible(true);
        }
      }),
  };
  stepToRewardDuration = std::max(stepToRewardDuration, flight.Play());
  ++m_stepRewardCount;
  --m_stepCount;
}

GameElements GameLogic::DrawEndStepSpecial() {
  const auto count = static_cast<int32_t>(bombCoinWeight.size());
  const GameElements special = bombCoinWeight[gameArea->m_gameRandom.Next(0, count)];
  if (special != GameElements::LineHorizontal) {
    return special;
  }
  // A second draw splits the weight of LineHorizontal evenly between the two directions.
  return gameArea->m_gameRandom.Next() % 2 == 0 ? GameElements::LineHorizontal : GameElements::LineVertical;
}

// ---- The special pieces left on the board go off

void GameLogic::StateEndEatingSpecial() {
  if (gameArea->Droping || gameArea->Eating || AgileManager::IsPlaying()) {
    return;
  }
  int found = 0;
  for (int x = BlockXStart; x <= BlockXEnd; ++x) {
    for (int y = BlockYStart; y <= BlockYEnd; ++y) {
      GameBlock* block = gameArea->GetBlock(x, y);
      if (!block || !block->IsDropDownAble(x, y) || !GameUitil::IsBomb(block->Element())) {
        continue;
      }
      // Read before the hit, so that the coins are paid for the kind that stood here, whatever the
      // hit does to the block.
      const GameElements special = block->Element();
      GameArea::GridEatingItem* hit = gameArea->EatBlock(x, y);
      if (!hit) {
        continue;
      }
      // Cells without a hit leave no gap: the first three hits wait 0, 0.1 and 0.2 seconds.
      hit->Dely(kSpecialInterval * static_cast<float>(found));
      if (m_gameMode == GameMode::Normal) {
        hit->OnCompleteStart(Callback<void(GameArea::GridEatingItem*)>(
            this, [this, special, x, y, play = m_playId](GameArea::GridEatingItem*) {
              if (play == m_playId) {
                ProcessRewardCoins(special, x, y, true);
              }
            }));
      }
      hit->Start();
      ++found;
    }
  }
  // After a scan with hits the state stays, so special pieces that remain or drop in are found by
  // the next idle scan.
  if (found == 0) {
    SetGameFlow(TGameFlow::EGameState_End);
  }
}

}  // namespace lh

// The snow maker: it counts its hits, and every third throws snow onto up to four plain pieces drawn from the play's
// stream. A snowy piece neither moves nor changes colour until it is eaten.

#include <memory>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "level/game_logic.h"
#include "level/level_flights.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/game_audio_manager.h"
#include "stage/game_block.h"
#include "stage/records/anchored_obstacles.h"

namespace lh {
namespace {

/// Where a flake flies from and to, on the board's own cells.
Vec3 CellPoint(const GameArea& area, Position cell) {
  const GameLogic* logic = obstacles::ControllerOf(area);
  return logic ? logic->GetTransPos(cell.x, cell.y) : Vec3{};
}

/// Takes one of the free plain pieces, drawn from the play's stream.
Position DrawCandidate(GameArea& area, std::vector<Position>& candidates) {
  const int index = area.m_gameRandom.Range(0, static_cast<int>(candidates.size()));
  const Position cell = candidates[static_cast<size_t>(index)];
  candidates.erase(candidates.begin() + index);
  return cell;
}

/// The piece is snowed in at once; its picture changes when the flake lands, and the last flake down frees the
/// cells that the board held for the flights.
void SnowOn(GameArea& area, Position from, Position cell, GameBlock& tile, const std::shared_ptr<int>& inFlight) {
  area.changeAgileUsingPosList.Add(cell);
  tile.SetMoveAble(false);
  tile.SetColorAble(false);
  tile.hasSnow = true;
  ++*inFlight;
  const Ref<GameBlock> landing = &tile;
  LevelFlight{
      .agileName = "Snow_Fly",
      .image = "snowmaker_flake",
      .from = CellPoint(area, from),
      .to = CellPoint(area, cell),
      .onComplete =
          [landing, inFlight] {
            // The pooled tile outlives the level; it knows its board while it still plays on one.
            GameArea* board = landing ? landing->area : nullptr;
            if (landing) {
              landing->RefreshBlockSprite();
            }
            if (--*inFlight == 0 && board) {
              board->ResetchangeAgileUsingPos();
            }
          },
  }
      .Play();
}

}  // namespace

void SnowMaker::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::SnowMaker, 1, obstacles::Overwrite::UnlessHeld);
}

bool SnowMaker::SetData(const GameArea& area, int x, int y) {
  if (!obstacles::IsBoardCell(area, Position(x, y)) || area.HasGridElement(x, y, GameElements::SnowMaker)) {
    return false;
  }
  point = Position(x, y);
  hitCount = 0;
  return true;
}

void SnowMaker::EatBlockStart(GameArea& area) {
  if (hitCount++ >= kHitsPerSnowfall - 1) {
    GenerateSnow(area);
  }
  obstacles::PlayFirstSetSound("sound_snowmakerhit");
  obstacles::RedrawCell(area, point);
}

void SnowMaker::EatBlockEnd(GameArea& area) {
  if (hitCount >= kHitsPerSnowfall) {
    hitCount = 0;
    obstacles::RedrawCell(area, point);
  }
}

void SnowMaker::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::SnowMaker);
  obstacles::RedrawCell(area, point);
}

void SnowMaker::GenerateSnow(GameArea& area) const {
  area.RefreshPublicCanUsePosList();
  std::vector<Position> candidates = area.m_normalPosList.Items();
  const auto inFlight = std::make_shared<int>(0);
  for (int attempt = 0; attempt < kFlakes; ++attempt) {
    // A board with too few plain pieces ends the snowfall quietly.
    if (candidates.empty()) {
      return;
    }
    const Position cell = DrawCandidate(area, candidates);
    if (GameBlock* tile = area.m_blocks[cell.x][cell.y].Get()) {
      SnowOn(area, point, cell, *tile, inFlight);
    }
  }
  if (*inFlight > 0) {
    obstacles::PlayFirstSetSound("sound_snowfly");
  }
}

}  // namespace lh

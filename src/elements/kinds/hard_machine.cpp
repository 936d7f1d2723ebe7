// The hard machine: only strong hits crack it, each with its numbered crack, and the last one collects it.

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {

void HardMachine::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::HardMachine, hp, obstacles::Overwrite::UnlessHeld);
}

bool HardMachine::SetData(const GameArea& area, int x, int y, int hitPoints) {
  return obstacles::PlaceSquare(area, *this, Position(x, y), hitPoints, area.HardMachines);
}

void HardMachine::EatBlockStart(GameArea& area, HitType hitType) {
  if (!GameUitil::IsPowerfulHitType(hitType) || hp < 1) {
    return;
  }
  // The last crack also sends the machine to its goal, or to a curtain that wants it.
  if (hp == 1) {
    obstacles::CollectPiece(area, point, GameElements::HardMachine);
  }
  obstacles::LoseHitPoint(area, point, GameElements::HardMachine, hp);
  const std::string crack = GameUitil::GetEatEffectStr(GameElements::HardMachine, TBlockColor::None, hp);
  obstacles::PlayEffectOverSquare(area, crack, point);
}

void HardMachine::EatBlockEnd(GameArea& area) const {
  if (hp < 1) {
    DestroyBlock(area);
  }
}

void HardMachine::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::HardMachine);
}

}  // namespace lh

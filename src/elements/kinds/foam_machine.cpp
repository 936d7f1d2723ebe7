// The foam machine: its last hit counts it and the foam of its four cells, and the broken machine floods the square
// round it with foam, each new foam one more for the level's foam goal.

#include <algorithm>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/layer_item.h"
#include "level/game_logic.h"
#include "stage/game_block.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

constexpr float kFoamCountSpacing = 0.2f;

bool TakesFoam(const GameArea& area, Position cell) {
  if (!obstacles::IsBoardCell(area, cell)) {
    return false;
  }
  const GameBlock* tile = area.m_blocks[cell.x][cell.y].Get();
  if (tile && tile->element == GameElements::Hat) {
    return false;
  }
  return std::ranges::none_of(GameUitil::FoamCantEatElement,
                              [&](GameElements kind) { return area.HasGridElement(cell.x, cell.y, kind); });
}

/// The break of a machine that no goal wants.
void PlayBreakEffect(const GameArea& area, Position anchor) {
  const Vec3 local(static_cast<float>(static_cast<int>(GameLogic::GetXPos(anchor.x))),
                   -static_cast<float>(static_cast<int>(GameLogic::GetYPos(anchor.y))), 0.0f);
  obstacles::PlayBoardEffectAt(area, "Effect_Machine", local, "sound_eatmachine");
}

/// The foam of the machine's cells counts as it breaks, column by column, one after the other.
void CountOwnFoam(const GameArea& area, Position anchor) {
  GameLogic* logic = obstacles::ControllerOf(area);
  if (!logic) {
    return;
  }
  const Position cells[] = {anchor, {anchor.x, anchor.y + 1}, {anchor.x + 1, anchor.y}, {anchor.x + 1, anchor.y + 1}};
  for (size_t k = 0; k < std::size(cells); ++k) {
    logic->AddCollect(cells[k].x, cells[k].y, GameElements::Foam, TBlockColor::None,
                      kFoamCountSpacing * static_cast<float>(k));
  }
}

/// The machine itself shrinks away to its goal, from where it stands.
CollectLook MachineFlight(const GameArea& area, Position anchor) {
  return {
      .icon = GameUitil::GetElementImgStr(GameElements::Machine, TBlockColor::None, 1),
      .start = obstacles::PartPosition(area, anchor, GameElements::Machine, {}),
      .agileName = "MachineCollect",
      .sound = "",
      .bare = true,
  };
}

}  // namespace

void Machine::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::Machine, hp, obstacles::Overwrite::UnlessHeld);
}

bool Machine::SetData(const GameArea& area, int x, int y, int hitPoints) {
  return obstacles::PlaceSquare(area, *this, Position(x, y), hitPoints, area.Machines);
}

void Machine::EatBlockStart(GameArea& area) {
  if (hp == 1) {
    if (!obstacles::CollectPiece(area, point, GameElements::Machine, MachineFlight(area, point))) {
      PlayBreakEffect(area, point);
    }
    CountOwnFoam(area, point);
  }
  obstacles::LoseHitPoint(area, point, GameElements::Machine, hp);
}

void Machine::EatBlockEnd(GameArea& area) const {
  if (hp < 1) {
    DestroyBlock(area);
    GenerateFoam(area);
  }
}

void Machine::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::Machine);
}

void Machine::GenerateFoam(GameArea& area) const {
  for (int x = point.x - 1; x <= point.x + 2; ++x) {
    for (int y = point.y - 1; y <= point.y + 2; ++y) {
      const Position cell(x, y);
      if (!TakesFoam(area, cell)) {
        continue;
      }
      GridData& foam = area.LayerOf(x, y, GameElements::Foam);
      foam.element = GameElements::Foam;
      foam.hp = 1;
      obstacles::RedrawCell(area, cell);
      GameLogic* logic = obstacles::ControllerOf(area);
      if (!logic) {
        continue;
      }
      if (const Ref<LayerItem> view = logic->GetLayerView(cell, GameElements::Foam)) {
        view->PlayAnimation("Bubble1Move");
      }
      // One more to collect, whether the goal was finished or not.
      logic->RaiseGrownTarget(GameElements::Foam);
    }
  }
}

}  // namespace lh

// A colour machine: four colour slots on a square of cells. A hit of a slot's colour switches that slot off, a strong
// hit one drawn at random, and the machine leaves the board with its last slot.

#include "board/eat_views.h"
#include "board/game_area.h"
#include "elements/kinds/kind_support.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/layer_item.h"
#include "platform/scene/node.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

constexpr GameElements kKind = GameElements::ColorMachine;

/// The part of the effect's name that stands for the slot's colour, in the player's colour set.
std::string ColorSuffix(TBlockColor color) {
  return GlobalVars::IsBlockBUser() ? GameUitil::GetBlockBUserColorStr(color) : std::to_string(static_cast<int>(color));
}

}  // namespace

int ColorMachine::GetCurrentHP() const {
  return static_cast<int>(std::count(hits.begin(), hits.end(), false));
}

bool ColorMachine::CanHit(TBlockColor color) const {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!hits[slot] && runColors[slot] == color) {
      return true;
    }
  }
  return false;
}

void ColorMachine::InitBlock() {
  GameArea* area = kinds::PlayedBoard();
  if (GridData* layer = area ? obstacles::LayerAt(*area, point, kKind) : nullptr) {
    *layer = GridData{kKind, TBlockColor::None, hp};
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    // Every unset slot draws, even one out of play, so that the stream moves on alike whatever the machine's hp.
    runColors[slot] = dataColors[slot];
    if (runColors[slot] == TBlockColor::None && area) {
      runColors[slot] = static_cast<TBlockColor>(area->m_gameRandom.Next(1, area->ColorCount + 1));
    }
    hits[slot] = slot >= hp;
  }
}

TBlockColor ColorMachine::HitRandomColor() {
  std::vector<int> wanted;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!hits[slot]) {
      wanted.push_back(slot);
    }
  }
  GameArea* area = kinds::PlayedBoard();
  if (wanted.empty() || !area) {
    return TBlockColor::None;
  }
  const int drawn = area->m_gameRandom.Next(0, static_cast<int32_t>(wanted.size()));
  return runColors[wanted[static_cast<size_t>(drawn)]];
}

void ColorMachine::EatBlockStart(HitType hit, TBlockColor color) {
  const bool unaimed = hit == HitType::None && color == TBlockColor::None;
  if (unaimed || GameUitil::IsPowerfulHitType(hit)) {
    color = HitRandomColor();
  }
  for (int slot = 0; slot < kSlots; ++slot) {
    if (hits[slot] || runColors[slot] != color) {
      continue;
    }
    hits[slot] = true;
    kinds::Redraw(point);
    if (kinds::CollectBySelf(point, kKind)) {
      PlayExplodeEffect(slot);
    }
    return;
  }
}

void ColorMachine::PlayExplodeEffect(int slot) {
  eating::PlaySkin1Sound("sound_colormachinehpdown");
  const Ref<LayerItem> view = kinds::ViewAt(point, kKind);
  const Ref<Node> node = view ? view->GetNode() : Ref<Node>();
  const Ref<Node> flower = node ? node->Find("Flower" + std::to_string(slot + 1)) : Ref<Node>();
  if (!flower) {
    kinds::PlayBoardEffect("Effect_Colormachine" + ColorSuffix(runColors[slot]), point);
    return;
  }
  eating::PlayEffectOn(flower, "Effect_Colormachine" + ColorSuffix(runColors[slot]), {}, Vec3{100, 100, 1});
}

void ColorMachine::DestroyBlock() {
  kinds::ClearLayer(point, kKind);
  kinds::Redraw(point);
}

void ListColorMachine::EatBlockStart(int x, int y, HitType hit, TBlockColor color) {
  if (const auto machine = kinds::AnchoredAt(colorMachines, Position(x, y))) {
    machine->EatBlockStart(hit, color);
  }
}

void ListColorMachine::EatBlockEnd(int x, int y) {
  const auto machine = kinds::AnchoredAt(colorMachines, Position(x, y));
  if (machine && machine->CollectAllColor()) {
    machine->DestroyBlock();
    std::erase(colorMachines, machine);
  }
}

}  // namespace lh

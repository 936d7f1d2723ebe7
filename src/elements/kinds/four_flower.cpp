// The four-colour flower: four petals of colours drawn for each play; a hit of a petal's colour collects it, and the
// flower leaves with its last petal.

#include <algorithm>
#include <string>
#include <vector>

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "framework/game_debug.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "resources/bundles/game_bundle_manager.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"
#include "stage/records/anchored_obstacles.h"

namespace lh {
namespace {

/// Where a petal's flight leaves from: the bloom of the bed that shows its picture (the last, should two), else the
/// bed itself.
std::optional<Vec3> PetalStart(const GameArea& area, Position cell, const std::string& picture) {
  const Ref<Node> bed = obstacles::ViewObject(area, cell, GameElements::FourFlower);
  if (!bed) {
    return std::nullopt;
  }
  const std::shared_ptr<Sprite> shown = GameBundleManager::GetSprite(picture);
  Vec3 start(bed->WorldPosition());
  for (int bloom = 1; bloom <= FourFlower::kPetals; ++bloom) {
    const Ref<Node> part = bed->Find("Flower" + std::to_string(bloom));
    const Ref<SpriteRenderer> sprite = part ? part->Get<SpriteRenderer>() : Ref<SpriteRenderer>();
    if (sprite && shown && sprite->GetSprite() == shown) {
      start = Vec3(part->WorldPosition());
    }
  }
  return start;
}

/// A petal flies as its own bloom: in the second art set's colours to the stage's goal, in the first to a curtain.
CollectLook PetalLook(const GameArea& area, Position cell, TBlockColor petal) {
  const std::string icon = GameUitil::GetCollectIcon(GameElements::FourFlower, petal);
  const std::string goalIcon = GlobalVars::IsBlockBUser() ? icon + "_b" : icon;
  return {
      .icon = goalIcon,
      .start = PetalStart(area, cell, goalIcon),
      .curtainIcon = icon,
      .curtainStart = PetalStart(area, cell, icon),
  };
}

}  // namespace

void FourFlower::InitBlock(GameArea& area) {
  obstacles::WriteKind(area, point, GameElements::FourFlower, hp, obstacles::Overwrite::Always);
  hitColors = RandomColorOnInit(area, hp);
}

bool FourFlower::SetData(GameArea& area, int x, int y, int petalsLeft) {
  if (!area.HasGridDatas(x, y) || area.ColorCount < kPetals) {
    return false;
  }
  const auto standing = area.FourFlowers.GetBlock(x, y);
  if (standing && standing->hp == petalsLeft) {
    return false;
  }
  hitColors = RandomColorOnInit(area, petalsLeft);
  point = Position(x, y);
  hp = petalsLeft;
  return true;
}

OrderedMap<TBlockColor, bool> FourFlower::RandomColorOnInit(GameArea& area, int petalsLeft) {
  int petals = kPetals;
  if (area.ColorCount < kPetals) {
    // A stage of too few colours still gets a flower that can be collected: a petal of each colour it has.
    GameDebug::LogError("FourFlower", "a stage of " + std::to_string(area.ColorCount) + " colours has a flower of " +
                                          std::to_string(kPetals));
    petals = std::max(area.ColorCount, 0);
  }
  int collected = std::clamp(petals - petalsLeft, 0, petals);
  OrderedMap<TBlockColor, bool> colors;
  while (std::ssize(colors) < petals) {
    const auto color = static_cast<TBlockColor>(area.m_gameRandom.Next(1, area.ColorCount + 1));
    if (colors.Contains(color)) {
      continue;
    }
    colors[color] = collected > 0;
    collected = std::max(collected - 1, 0);
  }
  return colors;
}

bool FourFlower::CanHit(TBlockColor color) const {
  const bool* collected = hitColors.Find(color);
  return collected && !*collected;
}

int FourFlower::GetCurrentHP() const {
  return static_cast<int>(std::ranges::count_if(hitColors, [](const auto& petal) { return !petal.second; }));
}

TBlockColor FourFlower::HitRandomColor(GameArea& area) const {
  std::vector<TBlockColor> missing;
  for (const auto& [color, collected] : hitColors) {
    if (!collected) {
      missing.push_back(color);
    }
  }
  if (missing.empty()) {
    return TBlockColor::None;
  }
  return missing[static_cast<size_t>(area.m_gameRandom.Next(0, static_cast<int32_t>(missing.size())))];
}

void FourFlower::EatBlockStart(GameArea& area, HitType hitType, TBlockColor hitColor, bool clearGrid) {
  const bool anyPetal =
      GameUitil::IsPowerfulHitType(hitType) || clearGrid || (hitType == HitType::None && hitColor == TBlockColor::None);
  const TBlockColor petal = anyPetal ? HitRandomColor(area) : hitColor;
  if (!CanHit(petal)) {
    return;
  }
  hitColors[petal] = true;
  obstacles::RedrawCell(area, point);
  obstacles::CollectPiece(area, point, GameElements::FourFlower, PetalLook(area, point, petal));
}

void FourFlower::EatBlockEnd(GameArea& area) const {
  if (CollectAllColor()) {
    DestroyBlock(area);
  }
}

void FourFlower::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::FourFlower);
  obstacles::RedrawCell(area, point);
}

}  // namespace lh

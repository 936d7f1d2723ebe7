// The juice box: each hit on any of its cells takes a bottle, counted for the level's goal, and the empty box bursts.

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "framework/app/app.h"
#include "stage/records/square_obstacles.h"

namespace lh {
namespace {

constexpr int kBottles = 6;

/// The bottle that a hit at these hit points takes flies from where it stood; a box given more bottles by its level
/// file than it shows flies them from its middle.
CollectLook BottleFlight(const GameArea& area, Position anchor, int hp) {
  const std::string bottle = "SpriteHp" + std::to_string(kBottles + 1 - hp);
  const std::string part = hp <= kBottles ? bottle : std::string();
  return {.start = obstacles::PartPosition(area, anchor, GameElements::JuiceBox, part)};
}

}  // namespace

void JuiceBox::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::JuiceBox, hp, obstacles::Overwrite::UnlessHeld);
}

bool JuiceBox::SetData(const GameArea& area, int x, int y, int hitPoints) {
  return obstacles::PlaceSquare(area, *this, Position(x, y), hitPoints, area.JuiceBoxs);
}

void JuiceBox::EatBlockStart(GameArea& area) {
  if (hp < 1) {
    return;
  }
  obstacles::CollectPiece(area, point, GameElements::JuiceBox, BottleFlight(area, point, hp));
  obstacles::LoseHitPoint(area, point, GameElements::JuiceBox, hp);
}

void JuiceBox::EatBlockEnd(GameArea& area) {
  if (hp >= 1) {
    hitPos.clear();
    return;
  }
  const bool firstSet = App::Skin() == AppSkin::Skin1();
  obstacles::PlayEffectOverSquare(area, "Effect_JuiceBox", point, firstSet ? "sound_juiceboxeat" : "sound_package");
  DestroyBlock(area);
}

void JuiceBox::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::JuiceBox);
}

}  // namespace lh

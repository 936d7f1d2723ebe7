// The lamp socket: a hit lights its current lamp in the hit's colour (a strong hit in a colour of the stage), and a hit
// of that colour, or a strong one, breaks the lit lamp and counts it. The socket goes with its last lamp.

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "shell/data/global_vars.h"
#include "stage/game_uitil.h"
#include "stage/records/stretched_obstacles.h"

namespace lh {
namespace {

bool IsStrong(HitType hitType, TBlockColor hitColor) {
  return GameUitil::IsPowerfulHitType(hitType) || (hitType == HitType::None && hitColor == TBlockColor::None);
}

/// The colour as the effects' names spell it for the player's colour set.
std::string ColourWord(TBlockColor color) {
  return GlobalVars::IsBlockBUser() ? GameUitil::GetBlockBUserColorStr(color) : std::to_string(static_cast<int>(color));
}

bool IsStraight(TDirection dir) {
  return dir == TDirection::EDir_Up || dir == TDirection::EDir_Down || dir == TDirection::EDir_Left ||
         dir == TDirection::EDir_Right;
}

}  // namespace

void LampSocket::InitBlock(GameArea& area) const {
  obstacles::WriteKind(area, point, GameElements::LampSocket, hp, obstacles::Overwrite::Always);
}

bool LampSocket::SetData(const GameArea& area, int x, int y, TDirection direction) {
  dir = direction;
  const Position anchor = point;
  point = Position(x, y);
  if (!IsStraight(direction) || !obstacles::CellsFree(area, Cells(), area.LampSockets)) {
    point = anchor;
    return false;
  }
  hp = 3;
  return true;
}

void LampSocket::EatBlockStart(GameArea& area, HitType hitType, TBlockColor hitColor) {
  if (lightColor == TBlockColor::None) {
    LightUp(area, hitType, hitColor);
    return;
  }
  if (IsStrong(hitType, hitColor) || hitColor == lightColor) {
    BreakLamp(area);
  }
}

void LampSocket::LightUp(GameArea& area, HitType hitType, TBlockColor hitColor) {
  lightColor = IsStrong(hitType, hitColor) ? area.GetRandomColor(true, {}) : hitColor;
  obstacles::PlayBoardEffect(area, "Effect_Lamp_On" + ColourWord(lightColor),
                             obstacles::BlockCentre(area, point, 1, 1));
}

void LampSocket::BreakLamp(GameArea& area) {
  obstacles::PlayBoardEffect(area, "Effect_Lamp_Break" + ColourWord(lightColor),
                             obstacles::BlockCentre(area, point, 1, 1));
  lightColor = TBlockColor::None;
  --hp;
  obstacles::CollectPiece(area, point, GameElements::LampSocket);
  if (hp <= 0) {
    obstacles::PlayBoardEffect(area, "Effect_LampSocket", obstacles::BlockCentre(area, point, 1, 1));
  }
}

void LampSocket::EatBlockEnd(GameArea& area) const {
  if (hp < 1) {
    DestroyBlock(area);
    return;
  }
  obstacles::RedrawCell(area, point);
}

void LampSocket::DestroyBlock(GameArea& area) const {
  obstacles::ClearKind(area, point, GameElements::LampSocket);
  obstacles::RedrawCell(area, point);
}

}  // namespace lh

// The lamp socket: a hit lights its current lamp in the hit's colour (a strong hit in a colour of the stage), and a hit
// of that colour, or a strong one, breaks the lit lamp and counts it. The socket goes with its last lamp.

#include "board/game_area.h"
#include "elements/kinds/obstacle_rules.h"
#include "elements/views/lamp_socket_view.h"
#include "level/game_logic.h"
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

/// The socket's view at its anchor, when the board draws one.
LayerItemLampSocket* SocketView(const GameArea& area, Position anchor) {
  GameLogic* logic = obstacles::ControllerOf(area);
  const Ref<LayerItem> view = logic ? logic->GetLayerView(anchor, GameElements::LampSocket) : Ref<LayerItem>();
  return dynamic_cast<LayerItemLampSocket*>(view.Get());
}

/// The view plays the change of its lamp in use, and the named effect bursts at that lamp.
void ShowLamp(const GameArea& area, Position anchor, int lamp, const std::string& effect, const std::string& sound) {
  LayerItemLampSocket* view = SocketView(area, anchor);
  if (!view) {
    return;
  }
  view->PlayAnimation({});
  obstacles::PlayBoardEffect(area, effect, view->GetLampPos(lamp), sound);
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
  // A hit that brings no colour, and is not strong enough to choose one, leaves the lamp dark.
  if (lightColor == TBlockColor::None) {
    return;
  }
  ShowLamp(area, point, hp - 1, "Effect_Lamp_On" + ColourWord(lightColor), "sound_lampsocket_on");
}

void LampSocket::BreakLamp(GameArea& area) {
  ShowLamp(area, point, hp - 1, "Effect_Lamp_Break" + ColourWord(lightColor), "sound_lampsocket_break");
  lightColor = TBlockColor::None;
  --hp;
  obstacles::CollectPiece(area, point, GameElements::LampSocket);
  const LayerItemLampSocket* view = SocketView(area, point);
  if (hp <= 0 && view) {
    // The middle lamp is where the whole socket bursts.
    obstacles::PlayBoardEffect(area, "Effect_LampSocket", view->GetLampPos(1), "sound_lampsocket_eat");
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

/*
 * Draws a socket whose lamps are used up one by one, the one in use showing the light's colour.
 * The constructor picks the horizontal or vertical half of the template from the socket's
 * direction and binds the lamps in order of use. After that RefreshGraphics and PlayAnimation read
 * hp and lightColor from the board's record at each call and ignore the values passed in, so the
 * record must be changed before they are called.
 */
#include "elements/views/lamp_socket_view.h"

#include <algorithm>

#include "board/game_area.h"
#include "elements/views/view_parts.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/render/sprite_renderer.h"
#include "shell/data/global_vars.h"
#include "stage/game_block.h"

namespace lh {
namespace {

constexpr const char* kLampOn = "Ani_LampSocket_On";
constexpr const char* kLampBreak = "Ani_LampSocket_Break";
constexpr const char* kSocketOn = "Ani_LampSocket_DZ_On";
constexpr const char* kSocketBreak = "Ani_LampSocket_DZ_Break";
constexpr const char* kBulb = "dzsb_bubble";

/// A part that the template lacks is left out.
void Paint(const Ref<SpriteRenderer>& part, const std::string& sprite) {
  if (part) {
    AppExtensions::SetSprite(part, sprite);
  }
}

bool FacesBack(TDirection dir) {
  return dir == TDirection::EDir_Left || dir == TDirection::EDir_Up;
}

}  // namespace

LayerItemLampSocket::LayerItemLampSocket(Position position) : LayerItem(GameElements::LampSocket, position) {
  const GameArea* board = view_parts::Board();
  lampSocket = board ? board->LampSockets.GetBlock(position.x, position.y) : nullptr;
  Horizontal = item ? item->FindPath("Horizontal") : Ref<Node>();
  Vertical = item ? item->FindPath("Vertical") : Ref<Node>();
  // Without a record this is false, and the vertical half is shown.
  const bool horizontal = IsHorizontal();
  AppExtensions::SetActive(Horizontal, horizontal);
  AppExtensions::SetActive(Vertical, !horizontal);
  root = horizontal ? Horizontal : Vertical;
  outlinePrefix = horizontal ? "dzhb_h" : "dzhb_v";
  // The lamps are used from the far end of the socket's direction back to its start.
  const bool back = lampSocket && FacesBack(lampSocket->dir);
  for (int k = 0; k < kLamps; ++k) {
    // hps[k] is the lamp in use at hp k + 1. With three lamps, a socket facing right or down binds
    // Hp1, Hp2, Hp3, and one facing left or up binds Hp3, Hp2, Hp1, so the other methods need not
    // care about direction.
    const int number = back ? kLamps - k : k + 1;
    hps[k] = view_parts::PartOf<SpriteRenderer>(root, "Hp" + std::to_string(number));
    const Ref<Node> lamp = hps[k] ? hps[k]->GetNode() : Ref<Node>();
    hps_On[k] = view_parts::PartOf<SpriteRenderer>(lamp, "Hp_On");
    hp_anim[k] = lamp ? lamp->Get<ClipPlayer>() : Ref<ClipPlayer>();
    hps_Root[k] = lamp ? lamp->Parent() : Ref<Node>();
  }
  outline = view_parts::PartOf<SpriteRenderer>(root, "Outline");
  outline_On = view_parts::PartOf<SpriteRenderer>(root, "Outline_On");
  anim = view_parts::PartOf<ClipPlayer>(root, "Ani");
}

bool LayerItemLampSocket::IsHorizontal() const {
  return lampSocket && (lampSocket->dir == TDirection::EDir_Left || lampSocket->dir == TDirection::EDir_Right);
}

void LayerItemLampSocket::SetPosition(int x, int y) {
  m_position = {x, y};
  if (!item) {
    return;
  }
  // The view is moved half a cell right or down, which puts its origin on the border between the
  // anchor cell and the next one. The y is negated because rows grow downwards.
  const float half = GameBlock::blockSize / 2;
  const bool horizontal = IsHorizontal();
  const float right = horizontal ? half : 0;
  const float down = horizontal ? 0 : half;
  item->SetLocalPosition({GameLogic::GetXPos(x) + right, -(GameLogic::GetYPos(y) + down), 0});
}

std::string LayerItemLampSocket::Coloured(const std::string& prefix, TBlockColor color) {
  // Colour number 3 gives "dzsb_bubble3" for the bulb, with "_b" added for users of the B group.
  return prefix + std::to_string(static_cast<int>(color)) + (GlobalVars::IsBlockBUser() ? "_b" : "");
}

void LayerItemLampSocket::RefreshGraphics(GameElements /*element*/, TBlockColor /*color*/, int /*hp*/) {
  if (!lampSocket) {
    return;
  }
  // A level file may give more lamps than the socket holds: the last one shows the light until only three are left.
  const int hp = std::min(lampSocket->hp, kLamps);
  const TBlockColor light = lampSocket->lightColor;
  // Hidden first, so that it shows only if the loop meets a lit lamp; with hp 0 or no light it
  // stays off.
  AppExtensions::SetActive(outline, false);
  for (int n = 1; n <= kLamps; ++n) {
    const Ref<SpriteRenderer>& lamp = hps[n - 1];
    AppExtensions::SetActive(lamp, n <= hp);
    // With hp 2 and a light, lamp 1 gets the plain bulb, lamp 2 the coloured one along with the
    // outline, and lamp 3 is hidden. With no light lamp 2 is plain as well.
    if (n < hp || (n == hp && light == TBlockColor::None)) {
      Paint(lamp, kBulb);
    }
    if (n != hp || light == TBlockColor::None) {
      continue;
    }
    Paint(lamp, Coloured(kBulb, light));
    Paint(outline, Coloured(outlinePrefix, light));
    AppExtensions::SetActive(outline, true);
  }
}

float LayerItemLampSocket::PlayAnimation(const std::string& /*name*/, Callback<void()> onFinish) {
  if (!lampSocket) {
    return LayerItem::PlayAnimation({}, std::move(onFinish));
  }
  // The light decides between the clips for lighting up and for breaking; the name is not used.
  const TBlockColor light = lampSocket->lightColor;
  const bool lit = light != TBlockColor::None;
  const int lamp = LampInUse();
  if (lit && lamp >= 0) {
    Paint(hps_On[lamp], Coloured(kBulb, light));
  }
  if (lit) {
    Paint(outline_On, Coloured(outlinePrefix, light));
  }
  if (lamp >= 0) {
    view_parts::PlayClip(hp_anim[lamp], lit ? kLampOn : kLampBreak);
  }
  // The returned length and the callback follow the socket's clip, not the lamp's.
  const float length = view_parts::PlayClip(anim, lit ? kSocketOn : kSocketBreak);
  view_parts::After(this, length, std::move(onFinish));
  return length;
}

int LayerItemLampSocket::LampInUse() const {
  const int lamp = lampSocket ? lampSocket->hp - 1 : -1;
  // Here hp is not capped: hp 2 gives index 1, while hp 0 or more hp than lamps gives -1, and
  // PlayAnimation then runs the socket's clip alone.
  return lamp >= 0 && lamp < kLamps ? lamp : -1;
}

// The index counts in order of use, as in hps. An index out of range or a lamp that was not bound
// falls back to the position of the whole view.
DVec3 LayerItemLampSocket::GetLampPos(int index) const {
  if (index >= 0 && index < kLamps && hps_Root[index]) {
    return hps_Root[index]->WorldPosition();
  }
  return item ? item->WorldPosition() : DVec3();
}

}  // namespace lh

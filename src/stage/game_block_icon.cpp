// What the view shows for the tile's kind, colour and hit points, and where it is drawn in the board's order.

#include "stage/game_block.h"

#include <string>

#include "board/game_area.h"
#include "framework/util/app_extensions.h"
#include "level/game_logic.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "resources/effects/effect_manager.h"
#include "stage/game_uitil.h"

namespace lh {
namespace {

constexpr int kFullGlovesOrder = 7;
constexpr std::string_view kSnowEffect = "Effect_GlassBallSnow";
constexpr std::array<std::string_view, 7> kFullGlovesParts = {
    "glovesleft1", "glovesright1", "glovesleft2", "glovesright2", "ropepart1", "ropepart2", "ropepart3"};

std::string Number(int value) {
  return std::to_string(value);
}

std::string Number(TBlockColor color) {
  return std::to_string(static_cast<int>(color));
}

void ShowSprite(Ref<SpriteRenderer> part, const std::string& sprite) {
  if (part) {
    AppExtensions::SetSprite(part, sprite);
  }
}

}  // namespace

Ref<Node> GameBlock::FindPart(std::string_view name) const {
  return m_blockTransform ? AppExtensions::FindTransform(m_blockTransform, name) : Ref<Node>();
}

template <class T>
Ref<T> GameBlock::FindPartComponent(std::string_view name) const {
  const Ref<Node> part = FindPart(name);
  return part ? part->Get<T>() : Ref<T>();
}

void GameBlock::RefreshBlockSprite() {
  // The sorting group is bound together with the view, so its absence means there is nothing to
  // draw on.
  if (sort) {
    SetIcon(GameUitil::GetElementImgStr(element, color, hp));
  }
}

void GameBlock::SetSortOrder(int order) {
  if (!sort) {
    return;
  }
  // The kind adds its own offset to the given order: order 100 with an offset of 2 sorts at 102.
  const int sorting = order + GameLogic::GetElementSorting(element);
  if (sort->SortingOrder() != sorting) {
    sort->SetSortingOrder(sorting);
  }
}

void GameBlock::RefreshOrder(int plus) {
  // A tile on a board takes the layer from that board; a tile without one falls back to the
  // general layer of its kind.
  const int layer = area ? area->GetElementLayerIndex(element) : GameUitil::GetElementLayer(element);
  SetSortOrder(plus + GameLogic::GetLayerDepth(layer));
}

void GameBlock::SetIcon(const std::string& icon) {
  // The cases look up parts by name inside the current view, so the view has to be built for this
  // kind first, by RefreshPrefab.
  switch (element) {
    case GameElements::IceCage:
      ShowIceCage(icon);
      break;
    case GameElements::Virus:
      ShowVirus(icon);
      break;
    case GameElements::Wall:
      ShowWall(icon);
      break;
    case GameElements::UnderCreamCan:
      ShowUnderCreamCan();
      break;
    case GameElements::CandyBox:
      ShowCandyBox();
      break;
    case GameElements::FillColorBottle:
      ShowFillColorBottle();
      break;
    case GameElements::Pumpkin:
      ShowPumpkin();
      break;
    case GameElements::Gloves:
      ShowGloves();
      break;
    default:
      ShowPlain(icon);
      break;
  }
  // Whatever the kind, a new picture also ends the display of the hint's outline.
  AppExtensions::SetActive(outLine, false);
}

void GameBlock::ShowIceCage(const std::string& icon) {
  subIcon = FindPartComponent<SpriteRenderer>("Color");
  // A piece in a cage is matched by the cage's colour.
  if (color != subElementColor && GameUitil::IsMatchElement(subElement)) {
    // Drawing changes the logical state here: the cage itself takes the colour of its content, so
    // later reads of color see the new value.
    color = subElementColor;
  }
  ShowSprite(subIcon, GameUitil::GetElementImgStr(subElement, subElementColor, subElementHp));
  ShowSprite(mainIcon, icon);
  // The cage is drawn in two layers around its content, and both names come from one icon: "x" in
  // front and "x_back" behind.
  ShowSprite(FindPartComponent<SpriteRenderer>("IconBack"), icon + "_back");
}

void GameBlock::ShowVirus(const std::string& icon) {
  for (int group = 1; group <= 3; ++group) {
    // One group is shown for each count of hit points: at 2 only group2 is on, and at 0 all three
    // are off.
    AppExtensions::SetActive(FindPart("group" + Number(group)), group == hp);
  }
  ShowSprite(mainIcon, icon);
  PlayIdleAnimation();
}

void GameBlock::ShowWall(const std::string& icon) {
  subIcon = FindPartComponent<SpriteRenderer>("Item");
  // A lamp takes precedence over an element, matching SetWallElement, which empties the content
  // when the wall holds a lamp.
  if (hasCollectItem) {
    ShowSprite(subIcon, "wall_lamp");
    ShowSprite(mainIcon, icon + "_top");
    return;
  }
  ShowSprite(subIcon, GameUitil::GetElementImgStr(subElement, subElementColor, subElementHp));
  // The "_top" picture belongs to a wall with something inside; an empty wall shows the plain
  // icon.
  ShowSprite(mainIcon, subElement == GameElements::None ? icon : icon + "_top");
}

void GameBlock::ShowUnderCreamCan() {
  // Only 2 hit points count as closed; any other number shows the open can.
  const bool closed = hp == 2;
  AppExtensions::SetActive(FindPart("Open"), !closed);
  AppExtensions::SetActive(FindPart("Close"), closed);
  if (!closed) {
    if (const Ref<SpriteRenderer> open = FindPartComponent<SpriteRenderer>("Open")) {
      // Full opacity is restored in case the part was faded earlier.
      AppExtensions::SetAlpha(open, 1);
    }
  }
  AppExtensions::SetActive(FindPart("None"), false);
}

void GameBlock::ShowCandyBox() {
  // Each picture asks for its exact count, so with hit points other than 1 or 2 neither is shown.
  AppExtensions::SetActive(FindPart("Open"), hp == 1);
  AppExtensions::SetActive(FindPart("Close"), hp == 2);
  PlayIdleAnimation();
}

void GameBlock::ShowFillColorBottle() {
  // At 2 hit points the bottle has no colour in its picture. Otherwise the colour's number is
  // appended, so colour 3 gives "fillcolorbottle3".
  ShowSprite(mainIcon, hp == 2 ? "fillcolorbottle" : "fillcolorbottle" + Number(color));
  if (color != TBlockColor::None) {
    ShowSprite(FindPartComponent<SpriteRenderer>("pink"), "fillcolorbottle_inside_" + Number(color));
  }
  // The inside is given its sprite above but stays hidden here, together with its mask.
  AppExtensions::SetActive(FindPart("pink"), false);
  AppExtensions::SetActive(FindPart("Mask"), false);
}

void GameBlock::ShowPumpkin() {
  // Other hit points leave the picture as it was, where the checks below would hide both halves.
  if (hp != 1 && hp != 2) {
    return;
  }
  AppExtensions::SetActive(FindPart("Pumpkin1"), hp == 2);
  AppExtensions::SetActive(FindPart("Pumpkin2"), hp == 1);
}

void GameBlock::ShowGloves() {
  subIcon = FindPartComponent<SpriteRenderer>("Icon");
  // With 3 hit points a single picture and all the glove and rope parts are shown. Below that the
  // parts go, and the picture depends on the hit points left.
  const bool whole = hp == 3;
  if (subIcon) {
    if (whole) {
      subIcon->SetEnabled(true);
    }
    subIcon->SetSortingOrder(whole ? kFullGlovesOrder : 0);
  }
  ShowSprite(subIcon, whole ? "glovesall" : GameUitil::GetElementImgStr(GameElements::Gloves, TBlockColor::None, hp));
  for (const std::string_view part : kFullGlovesParts) {
    AppExtensions::SetActive(FindPart(part), whole);
  }
}

void GameBlock::ShowPlain(const std::string& icon) {
  ShowSprite(mainIcon, icon);
  AppExtensions::SetActive(snowPic, hasSnow);
  ShowSnow();
  AppExtensions::SetActive(festivalPic, hasFestival);
  // The outline has a sprite for each icon, so it has to follow each change of the piece's
  // picture: "x" gives "x_color".
  if (element == GameElements::Block && outLine && !icon.empty()) {
    ShowSprite(outLine, icon + "_color");
  }
}

void GameBlock::ShowSnow() {
  // An effect left from before is only hidden when the snow is gone; the object is kept until the
  // next snow or until the parts are forgotten.
  if (snowEffect) {
    AppExtensions::SetActive(snowEffect->EffectObj(), hasSnow);
  }
  if (!hasSnow || !effectNode || !EffectManager::Instance) {
    return;
  }
  // One snow globe at a time: a new one replaces the last.
  StopSnowEffect();
  snowEffect = EffectManager::Instance->CreateEffect<ParticleEffect>(std::string(kSnowEffect));
  // The effect hangs from a node of the pooled view, which is why ForgetParts stops it before the
  // view goes back.
  snowEffect->SetTarget(effectNode, true);
  snowEffect->Play();
}

}  // namespace lh

#include <algorithm>

#include "home/chapter_manager.h"
#include "home/map/map_manager.h"
#include "home_ui/ftue/ui_ftue.h"
#include "level/game_logic.h"
#include "platform/anim/clip_player.h"
#include "platform/core/text.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"

// The masks that darken the screen around what a page is about, and what stands above them: interface objects lifted
// into the light panel, cells of the board drawn over the board's own mask, or a depth layer of the room above the
// room's mask.

namespace lh {
namespace {

using LightType = FtueData::FTUE::LightType;

/// The board's clear rectangle is this much larger than its cells.
constexpr float kBoardMargin = 16;
/// The board's mask draws over the pieces, below the cells that a page lights.
constexpr int kBoardMaskOrder = 100;
/// A lifted object stands this far in front of the panel.
constexpr float kLiftedZ = -10;

void SetActive(const Ref<Node>& node, bool active) {
  if (node) {
    node->SetActive(active);
  }
}

void SetExtraSize(const Ref<Node>& node, Vec2 size) {
  if (const Ref<Box> box = node ? node->Get<Box>() : Ref<Box>()) {
    box->SetExtraSize(size);
  }
}

void StopPlayers(const Ref<Node>& node) {
  if (const Ref<UIAgileObject> player = node->Get<UIAgileObject>(); player && player->PlayingAnimCount() > 0) {
    player->Stop(false);
  }
  if (const Ref<ClipPlayer> clips = node->Get<ClipPlayer>(); clips && clips->IsPlaying()) {
    clips->Stop();
  }
}

}  // namespace

/// The scene's path first; failing that, each name may lie at any depth below the one before ("UIStage/StartBtn").
Ref<Node> UIFtue::FindLightObject(const std::string& path) {
  if (const Ref<Node> exact = Scene::Find(path)) {
    return exact;
  }
  const std::vector<std::string> names = Split(path, '/', EmptyPieces::Drop);
  Ref<Node> found = names.empty() ? Ref<Node>() : Scene::Find(names.front());
  for (size_t index = 1; found && index < names.size(); ++index) {
    found = found->Find(names[index]);
  }
  return found;
}

// ---- Masks

void UIFtue::PrepareMask() {
  const FTUE::Action& action = CurrentItem().action;
  const Ref<Node> masks[] = {ui_maskAll, ui_maskArea, game_Mask, map_Mask};
  for (const Ref<Node>& mask : masks) {
    if (mask) {
      StopPlayers(mask);
    }
    SetActive(mask, false);
  }
  switch (action.lightMode) {
    case LightType::Area:
      current_mask = ui_maskArea;
      ShapeAreaMask(action.lightArea.x, action.lightArea.y);
      if (ui_maskArea) {
        ui_maskArea->SetLocalPosition(action.lightPos);
      }
      break;
    case LightType::Full:
      current_mask = ui_maskAll;
      if (const Ref<Image> image = ui_maskAll ? ui_maskAll->Get<Image>() : Ref<Image>()) {
        image->SetColor(m_fullMaskColor);
      }
      break;
    case LightType::Game:
      current_mask = ui_maskArea;
      ShapeBoardMask();
      break;
    case LightType::Room:
      current_mask = map_Mask;
      break;
    case LightType::None:
      current_mask = nullptr;
      break;
  }
}

/// Four bands around a clear rectangle of that size.
void UIFtue::ShapeAreaMask(float width, float height) {
  SetActive(ui_maskArea, false);
  SetActive(ui_maskAll, false);
  if (!ui_maskArea) {
    return;
  }
  SetExtraSize(ui_maskArea->Find("Mask_Y"), {0, -height});
  const Ref<Node> across = ui_maskArea->Find("Mask_X");
  SetExtraSize(across, {-width, 0});
  for (const char* side : {"MaskLeft", "MaskRight"}) {
    const Ref<Node> band = across ? across->Find(side) : Ref<Node>();
    if (const Ref<Box> box = band ? band->Get<Box>() : Ref<Box>()) {
      box->SetExtraSize({box->ExtraSize().x, height});
    }
  }
}

/// The clear rectangle fits the board, and the board's own mask covers the board.
void UIFtue::ShapeBoardMask() {
  const float width = kBoardMargin + GameLogic::BLOCKWIDTH * static_cast<float>(GameLogic::BlockAreaWidth());
  const float height = kBoardMargin + GameLogic::BLOCKHEIGHT * static_cast<float>(GameLogic::BlockAreaHeight());
  ShapeAreaMask(width, height);
  if (ui_maskArea) {
    ui_maskArea->SetLocalPosition(Vec3(0));
  }
  if (!game_Mask) {
    return;
  }
  if (const Ref<Box> box = game_Mask->Get<Box>()) {
    box->SetSize({width, height});
  }
  game_Mask->SetLocalPosition(Vec3(0));
  if (const Ref<BoxCollider> old = game_Mask->Get<BoxCollider>()) {
    old->DestroyNow();
  }
  game_Mask->Add<BoxCollider>(Vec2(width, height));
}

/// Once the bubble is up; the text follows the mask's own animation.
void UIFtue::ShowMaskOfItem() {
  const LightType mode = CurrentItem().action.lightMode;
  if (mode == LightType::Game && game_Mask) {
    if (maskCanvas && maskCanvas->SortingOrder() != kBoardMaskOrder) {
      maskCanvas->SetSortingOrder(kBoardMaskOrder);
    }
    game_Mask->SetActive(true);
    AgileManager::Mode2("Dialog_MaskShow", game_Mask).Play();
  }
  if (mode == LightType::None) {
    if (ui_maskAll) {
      ui_maskAll->SetActive(true);
      if (const Ref<Image> image = ui_maskAll->Get<Image>()) {
        Color clear = m_fullMaskColor;
        clear.a = 0;
        image->SetColor(clear);
      }
    }
    ShowFtueText();
    return;
  }
  if (!current_mask) {
    ShowFtueText();
    return;
  }
  current_mask->SetActive(true);
  AgileManager::Mode2("Dialog_MaskShow", current_mask)
      .OnAllComplete({this,
                      [this, page = m_pageSerial] {
                        if (page == m_pageSerial && m_uiflow == FtueUIFlow::ShowDialog) {
                          ShowFtueText();
                        }
                      }})
      .Play();
}

void UIFtue::HideMasks() {
  const LightType mode = HasItem() ? CurrentItem().action.lightMode : LightType::None;
  // A later page may show the same mask before this one has faded.
  const auto fadeOut = [this](const Ref<Node>& mask) {
    if (!mask || !mask->IsActive()) {
      return;
    }
    AgileManager::Mode2("Dialog_MaskHide", mask)
        .OnAllComplete({this,
                        [this, mask, page = m_pageSerial] {
                          if (page == m_pageSerial) {
                            SetActive(mask, false);
                          }
                        }})
        .Play();
  };
  if (mode == LightType::Game) {
    fadeOut(game_Mask);
  }
  if (mode == LightType::None) {
    SetActive(ui_maskAll, false);
    SetActive(ui_maskArea, false);
    return;
  }
  fadeOut(current_mask);
}

// ---- What stands in the light

void UIFtue::LightTargets() {
  const size_t count = CurrentItem().action.lightObjPaths.size();
  m_lightObjs.assign(count, nullptr);
  m_lightParents.assign(count, nullptr);
  m_lightSiblings.assign(count, 0);
  switch (CurrentItem().action.lightMode) {
    case LightType::Full:
      LightInterfaceObjects();
      break;
    case LightType::Game:
      LightBoardCells();
      break;
    case LightType::Room:
      LightRoomLayers();
      break;
    case LightType::Area:
    case LightType::None:
      break;
  }
}

void UIFtue::LightInterfaceObjects() {
  const std::vector<LightObj>& lights = CurrentItem().action.lightObjPaths;
  for (size_t index = 0; index < lights.size(); ++index) {
    const std::string& path = lights[index].uiObjPath;
    if (IsBlank(path)) {
      continue;
    }
    const Ref<Node> object = FindLightObject(path);
    if (!object) {
      LogError("could not found:" + path);
      continue;
    }
    LiftIntoPanel(index, object);
    m_clickObjs.push_back(object);
  }
}

/// Where it stands on the screen, in front of the mask; its place among its siblings is kept for its return.
void UIFtue::LiftIntoPanel(size_t index, const Ref<Node>& object) {
  StopPlayers(object);
  m_lightObjs[index] = object;
  m_lightParents[index] = object->Parent();
  m_lightSiblings[index] = object->SiblingIndex();
  object->SetParent(m_lightPanel, Keep::World);
  const Vec3 position = object->LocalPosition();
  object->SetLocalPosition({position.x, position.y, kLiftedZ});
}

void UIFtue::ReturnLiftedObjects() {
  for (size_t index = 0; index < m_lightObjs.size(); ++index) {
    const Ref<Node>& object = m_lightObjs[index];
    if (!object || !object->IsWithin(m_lightPanel)) {
      continue;
    }
    const Ref<Node>& parent = m_lightParents[index];
    if (!parent) {
      LogError("the parent of " + object->Name() + " is gone, and the lifted object with it");
      object->Destroy();
      continue;
    }
    object->SetParent(parent, Keep::World);
    object->SetSiblingIndex(m_lightSiblings[index]);
    const Vec3 position = object->LocalPosition();
    object->SetLocalPosition({position.x, position.y, 0});
  }
  m_lightObjs.clear();
  m_lightParents.clear();
  m_lightSiblings.clear();
}

void UIFtue::LightBoardCells() {
  GameLogic* logic = GameLogic::Instance.Get();
  if (!logic) {
    return;
  }
  const std::vector<LightObj>& lights = CurrentItem().action.lightObjPaths;
  for (size_t index = 0; index < lights.size(); ++index) {
    if (!lights[index].HasGameXY()) {
      continue;
    }
    const Ref<Node> cell =
        logic->ShowFtueLight(static_cast<int>(lights[index].gameX), static_cast<int>(lights[index].gameY));
    if (cell) {
      m_lightObjs[index] = cell;
      m_clickObjs.push_back(cell);
    }
  }
}

/// The room lifts one layer at a time, so of several only the last stays above the mask.
void UIFtue::LightRoomLayers() {
  const std::vector<LightObj>& lights = CurrentItem().action.lightObjPaths;
  for (size_t index = 0; index < lights.size(); ++index) {
    if (lights[index].roomLayer == FTUE::RoomLayer::None) {
      continue;
    }
    if (const Ref<Node> layer = ChapterManager::ShowFTUELight(static_cast<int>(lights[index].roomLayer))) {
      m_lightObjs[index] = layer;
      m_clickObjs.push_back(layer);
    }
  }
}

void UIFtue::ResetLights() {
  if (!HasItem()) {
    return;
  }
  const FTUE::Action& action = CurrentItem().action;
  switch (action.lightMode) {
    case LightType::Room:
      ChapterManager::HideFTUELight();
      break;
    case LightType::Full:
      ReturnLiftedObjects();
      break;
    case LightType::Game:
      if (GameLogic* logic = GameLogic::Instance.Get()) {
        for (const LightObj& light : action.lightObjPaths) {
          if (light.HasGameXY()) {
            logic->HideHightLight(static_cast<int>(light.gameX), static_cast<int>(light.gameY));
          }
        }
      }
      break;
    case LightType::Area:
    case LightType::None:
      break;
  }
  m_lightObjs.clear();
  m_lightParents.clear();
}

/// A button lifted from the map keeps the map's guard: while its buttons come in, the press waits.
bool UIFtue::MapRefusesClick(const Ref<Node>& pressed) const {
  const auto found = std::ranges::find(m_lightObjs, pressed);
  if (found == m_lightObjs.end() || !*found) {
    return false;
  }
  const Ref<Node>& parent = m_lightParents[static_cast<size_t>(found - m_lightObjs.begin())];
  const Ref<Node> map = MapManager::Root();
  return parent && map && parent->IsWithin(map) && !MapManager::AcceptsClick();
}

}  // namespace lh

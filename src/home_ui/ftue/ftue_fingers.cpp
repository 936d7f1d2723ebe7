#include <algorithm>

#include "home/chapter_manager.h"
#include "home_ui/ftue/ui_ftue.h"
#include "level/game_logic.h"
#include "platform/core/text.h"
#include "platform/render/camera.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"
#include "resources/agile_manager/mode1_agile.h"

// The finger that shows the player what to do: a tap on one target, a double tap, a drag along the targets in their
// finger order, or a hand resting at a place of the overlay.

namespace lh {
namespace {

using ContinueType = FtueData::FTUE::ContinueType;
using FingerType = FtueData::FTUE::FingerType;
using FingerOrder = FtueData::FTUE::FingerOrder;

/// The finger's play control: stopped, to start on the next frame, playing.
constexpr int kFingerStopped = -1;
constexpr int kFingerStart = 1;
constexpr int kFingerPlaying = 0;

}  // namespace

/// The first light object of each finger order, Finger1 to Finger10; orders that none has are left out.
void UIFtue::ChooseFingerTargets() {
  m_fingerIndexs.clear();
  for (const Ref<Node>& picture : {fingerClick, fingerDrag, fingerDoubleClick}) {
    if (picture) {
      picture->SetActive(false);
    }
  }
  const std::vector<LightObj>& lights = CurrentItem().action.lightObjPaths;
  for (int order = static_cast<int>(FingerOrder::Finger1); order <= static_cast<int>(FingerOrder::Finger10); ++order) {
    const auto first = std::ranges::find(lights, static_cast<FingerOrder>(order), &LightObj::fingerOrder);
    if (first != lights.end()) {
      m_fingerIndexs.push_back(static_cast<size_t>(first - lights.begin()));
    }
  }
}

void UIFtue::ShowFinger() {
  const FTUE::Action& action = CurrentItem().action;
  if (action.fingerTo == FingerType::None || !finger) {
    return;
  }
  if (m_fingerIndexs.empty()) {
    LogError("the finger of page " + std::to_string(m_currentIndex) + " has no target");
    return;
  }
  switch (action.fingerTo) {
    case FingerType::Area:
      PointAtArea();
      break;
    case FingerType::Obj:
      PointAtObject();
      break;
    case FingerType::PathMove:
      PointAlongPath();
      break;
    case FingerType::None:
      break;
  }
  // Only a finger that waits to be pressed takes touches; any other leaves them to what it points at.
  const bool pressed = action.continueType == ContinueType::ClickFinger;
  if (const Ref<BoxCollider> collider = finger->Get<BoxCollider>()) {
    collider->SetEnabled(pressed);
  }
  if (const Ref<Image> face = finger->Get<Image>()) {
    face->SetHitTarget(pressed);
  }
  m_fingerPlay = kFingerStart;
  const Vec3 position = finger->LocalPosition();
  finger->SetLocalPosition({position.x, position.y, 0});
}

/// At a place of the overlay, which the first target's offset gives.
void UIFtue::PointAtArea() {
  const LightObj& first = CurrentItem().action.lightObjPaths.at(m_fingerIndexs.front());
  finger->SetLocalPosition(first.fingerOffset);
  m_pointCamera = Mode1Agile::GetWorkingCamera(finger->WorldPosition());
  ShowFingerPicture(fingerClick);
}

/// The highlight's own targets give way to the one object that the finger taps.
void UIFtue::PointAtObject() {
  m_clickObjs.clear();
  const size_t index = m_fingerIndexs.front();
  const Ref<Node> target = FindFingerTarget(index, nullptr);
  if (!target) {
    return;
  }
  finger->SetWorldPosition(PointOnInterface(target, CurrentItem().action.lightObjPaths.at(index).fingerOffset));
  m_clickObjs.push_back(target);
  const bool twice = CurrentItem().action.continueType == ContinueType::DoubleClick;
  if (twice) {
    m_clickObjs.push_back(target);
  }
  ShowFingerPicture(twice ? fingerDoubleClick : fingerClick);
}

/// From the first target through the others, in finger order.
void UIFtue::PointAlongPath() {
  m_clickObjs.clear();
  m_fingerTos.clear();
  Ref<Node> previous;
  bool started = false;
  for (const size_t index : m_fingerIndexs) {
    const Ref<Node> target = FindFingerTarget(index, previous);
    if (!target) {
      continue;
    }
    previous = target;
    const DVec3 point = PointOnInterface(target, CurrentItem().action.lightObjPaths.at(index).fingerOffset);
    if (!started) {
      started = true;
      m_fingerFrom = point;
      finger->SetWorldPosition(point);
    } else {
      m_fingerTos.push_back(point);
    }
    m_clickObjs.push_back(target);
  }
  ShowFingerPicture(fingerDrag);
}

/// A board cell, a layer of the room, or an interface object: the one lit at the same place of the list when the page
/// lit any, so that a path that named nothing never moves the others.
Ref<Node> UIFtue::FindFingerTarget(size_t lightIndex, const Ref<Node>& previous) const {
  const LightObj& light = CurrentItem().action.lightObjPaths.at(lightIndex);
  if (IsBlank(light.uiObjPath)) {
    if (light.HasGameXY()) {
      GameLogic* logic = GameLogic::Instance.Get();
      return logic ? logic->GetFtueObj(static_cast<int>(light.gameX), static_cast<int>(light.gameY)) : Ref<Node>();
    }
    if (light.roomLayer != FTUE::RoomLayer::None) {
      return ChapterManager::GetDepthLayer(static_cast<int>(light.roomLayer), false);
    }
    return CurrentItem().action.fingerTo == FingerType::PathMove ? previous : Ref<Node>();
  }
  const bool anyLit = std::ranges::any_of(m_lightObjs, [](const Ref<Node>& node) { return static_cast<bool>(node); });
  Ref<Node> found = anyLit ? m_lightObjs.at(lightIndex) : FindLightObject(light.uiObjPath);
  if (!found) {
    LogError("the finger could not find " + light.uiObjPath + ", and leaves it out");
  }
  return found;
}

/// Where the target shows on the screen, as a point of the overlay, moved by the offset in the finger's own units. An
/// interface object is pointed at in the middle of its rectangle, wherever its pivot lies.
DVec3 UIFtue::PointOnInterface(const Ref<Node>& target, Vec3 offset) {
  const Ref<Box> box = target->Get<Box>();
  const DVec3 middle = box ? target->ToWorld(DVec3(box->LocalRect().Center(), 0)) : target->WorldPosition();
  const Ref<Camera> camera = Mode1Agile::GetWorkingCamera(middle);
  m_pointCamera = camera;
  const Vec3 screen = camera->WorldToScreen(middle);
  DVec3 point = uiCamera ? uiCamera->ScreenToWorld(Vec2(screen)) : target->WorldPosition();
  point.z = 0;
  if (const Ref<Node> parent = finger->Parent()) {
    point += parent->ToWorld(DVec3(offset)) - parent->ToWorld(DVec3(0));
  }
  return point;
}

void UIFtue::ShowFingerPicture(const Ref<Node>& picture) {
  if (picture) {
    picture->SetActive(true);
  }
}

/// Each frame while the page waits: the finger's animation, again whenever it has ended.
void UIFtue::PlayFinger() {
  const FtueManager* engine = FtueManager::Instance.Get();
  if (!engine || engine->GetState() != FtueManager::FtueState::WaitingAction || !HasItem() || !finger ||
      CurrentItem().action.fingerTo == FingerType::None || m_uiflow != FtueUIFlow::WaitingAction) {
    return;
  }
  if (!finger->IsActiveSelf()) {
    finger->SetActive(true);
  }
  if (m_fingerPlay < kFingerStart) {
    return;
  }
  m_fingerPlay = kFingerPlaying;
  const Action played(this, &UIFtue::OnFingerPlayed);
  if (CurrentItem().action.fingerTo == FingerType::PathMove) {
    BaseMode& move = AgileManager::Mode2("FtueFingerMove", finger);
    move.MoveFromTo(m_fingerFrom, m_fingerTos.empty() ? m_fingerFrom : m_fingerTos.front());
    for (size_t leg = 1; leg < m_fingerTos.size(); ++leg) {
      move.ThenMoveTo(m_fingerTos[leg]);
    }
    move.OnAllComplete(played).Play();
    return;
  }
  const bool twice = CurrentItem().action.continueType == ContinueType::DoubleClick;
  AgileManager::Mode2(twice ? "FtueFingerClick" : "FtueFingerOnceClick", finger).OnAllComplete(played).Play();
}

void UIFtue::OnFingerPlayed() {
  if (m_fingerPlay != kFingerStopped) {
    m_fingerPlay = kFingerStart;
  }
}

}  // namespace lh

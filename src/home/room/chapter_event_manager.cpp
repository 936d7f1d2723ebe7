/*
 * Splits a tap in two: the gesture callback only notes where a touch began, and the next Update
 * looks up what lies there. The touched node leads through its ChapterEvent to the furniture
 * record, which goes to MapManager if the player has built that piece. The pending touch is
 * static, and a single instance listens for gestures.
 */
#include "home/room/chapter_event_manager.h"

#include <memory>
#include <string>

#include "framework/app/app.h"
#include "framework/app/state.h"
#include "framework/game_debug.h"
#include "framework/records/room_data.h"
#include "home/map/map_manager.h"
#include "home/room/chapter_event.h"
#include "home/user_chapter_manager.h"
#include "platform/input/gestures.h"
#include "platform/render/camera.h"
#include "platform/render/point_query.h"
#include "platform/scene/layer_names.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "shell/windows/ui_mask.h"

namespace lh {
namespace {

/// Taps on the room go to the overlay only while it is in its plain mode, with no window masking the screen.
bool RoomIsBusy() {
  // The selector mode is refused even without a mask; a missing app or state counts as not busy.
  if (MapManager::GetMapMode() == MapMode::FurnitureSelector) {
    return true;
  }
  const Ref<State> state = App::Instance ? App::Instance->CurentState() : Ref<State>();
  return state && state->UI.IsActive<UIMask>();
}

// Used for the log alone; a node without a parent gives an empty name.
std::string ParentName(const Ref<Node>& node) {
  const Ref<Node> parent = node->Parent();
  return parent ? parent->Name() : std::string();
}

}  // namespace

ChapterEventManager::ChapterEventManager() {
  // A later object returns before it subscribes, so one touch is not noted twice.
  if (Instance) {
    return;
  }
  Instance = this;
  if (const Ref<Node> camera = Scene::Find("SceneCamera")) {
    sceneCamera = camera->Get<Camera>();
  }
  Gestures::OnTouchStart().Add(this, &ChapterEventManager::OnTouchStart);
}

uint32_t ChapterEventManager::MapLayer() {
  static const uint32_t mapLayer = LayerNames::MaskOf("Map");
  return mapLayer;
}

void ChapterEventManager::OnTouchStart(const Gesture& touch) {
  // Only the first finger taps; a touch that begins on the interface never reaches the room below it.
  if (m_isTouching || touch.finger != 0 || touch.over_control) {
    return;
  }
  // Stays set until the next Update, so of several touches between two frames the first one
  // counts.
  m_isTouching = true;
  m_touchPos = touch.position;
}

void ChapterEventManager::Update() {
  if (!m_isTouching) {
    return;
  }
  // Cleared before the tap is handled, and also when there is no camera, so an old tap is not
  // replayed later.
  m_isTouching = false;
  if (sceneCamera) {
    HandleTap(m_touchPos);
  }
}

void ChapterEventManager::HandleTap(Vec2 screenPoint) {
  const std::vector<PointQuery::Hit> hits = PointQuery::AtScreen(*sceneCamera, screenPoint, MapLayer());
  const int top = PointQuery::Topmost(hits);
  // A negative index means that nothing was hit, and it must be ruled out before the hits are
  // indexed below.
  if (top < 0 || RoomIsBusy()) {
    return;
  }
  const Ref<Node>& hit = hits[top].node;
  const Ref<ChapterEvent> event = hit->Get<ChapterEvent>();
  if (!event || !event->furniture) {
    GameDebug::LogError(Tag, "ChapterEvent is null. realHitIndex:" + std::to_string(top) + " hit:" + ParentName(hit));
    return;
  }
  const std::shared_ptr<UserRoom>& room = UserChapterManager::Instance->currentUserRoom;
  // The busy test lets modes other than the selector through, so the plain mode is asked for here.
  // A piece still showing its default look is not handed on.
  if (MapManager::GetMapMode() == MapMode::Normal && room && room->IsBuilt(event->furniture->id)) {
    MapManager::ProcessChapterEvent(event->furniture);
  }
}

}  // namespace lh

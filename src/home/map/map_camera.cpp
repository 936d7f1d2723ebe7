// The map camera: how the room is fitted to the screen, and the zoom onto a piece and back.

#include "framework/game_debug.h"
#include "framework/ui/screen_adaption.h"
#include "home/chapter_manager.h"
#include "home/map/camera_focus_curve.h"
#include "home/map/map_manager.h"
#include "home/map/map_overlay_parts.h"
#include "platform/anim/tween.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "shell/data/global_vars.h"
#include "shell/data/local_user.h"
#include "shell/windows/screen_fitting.h"

namespace lh {
namespace {

constexpr const char* kTag = "MapManager";
constexpr float kWideAspect = 19.0f / 9;
constexpr float kNarrowAspect = 4.0f / 3;
constexpr float kDesignAspect = 16.0f / 9;
/// The camera stands this far in front of the room.
constexpr float kCameraZ = -10;

Ref<AdaptationScale> RoomScaling() {
  const Ref<Node> room = Scene::Find("Scene/Room");
  return room ? room->Get<AdaptationScale>() : Ref<AdaptationScale>();
}

// An adaptive room may follow the screen between 4:3 and 19:9. For others both limits are 16:9,
// which leaves a single aspect. A missing scaling is skipped.
void Fit(const Ref<AdaptationScale>& scaling, bool adaptive) {
  if (!scaling) {
    return;
  }
  scaling->maxAspect = adaptive ? kWideAspect : kDesignAspect;
  scaling->minAspect = adaptive ? kNarrowAspect : kDesignAspect;
  scaling->SetDefaultScale(Vec3(1));
}

void RunNow(const Action& completion) {
  if (completion) {
    // The copy keeps the callable alive for the whole call, even if the callback replaces or
    // destroys the object that `completion` refers to.
    const Action run = completion;
    run();
  }
}

}  // namespace

void MapManager::FitRoom(const RoomData& room) {
  Fit(RoomScaling(), room.adaptive);
  // The buttons and the price board are scaled as the room is, so that they stay on their pieces.
  for (const Ref<Node>& space : m_roomSpaces) {
    if (space) {
      Fit(space->Get<AdaptationScale>(), room.adaptive);
    }
  }
}

void MapManager::RefreshFocusData() {
  const Ref<Camera> camera = GlobalVars::cameraMap;
  if (!camera) {
    return;
  }
  // The current size is taken as the unzoomed one, so this has to run while the camera shows the
  // whole room.
  defaultCameraSize = camera->Size();
  // Without the room scene, the overlay's buttons carry the same scaling.
  Ref<AdaptationScale> scaling = RoomScaling();
  if (!scaling && !m_roomSpaces.empty() && m_roomSpaces.front()) {
    scaling = m_roomSpaces.front()->Get<AdaptationScale>();
  }
  const float maxAspect = scaling ? scaling->maxAspect : kDesignAspect;
  const float minAspect = scaling ? scaling->minAspect : kDesignAspect;
  const float scale = scaling ? scaling->GetNode()->LocalScale().x : 1;
  const Vec2 view = camera->ViewSize();
  const float aspect = view.y > 0 ? view.x / view.y : kDesignAspect;
  const ScreenAdaption& screen = ScreenAdaption::Instance();
  const float roomWidth = maxAspect * screen.GameHeight * scale;
  const float roomHeight = screen.GameWidth / minAspect * scale;
  const float viewWidth = 2 * defaultCameraSize * aspect * focusZoom;
  const float viewHeight = 2 * defaultCameraSize * focusZoom;
  // The limits are how far the centre of the zoomed view may move before its edge leaves the room.
  // For example, with limits of 19:9 and 4:3, scale 1, a game size of 1920 x 1080, a camera size
  // of 540, a 16:9 view and zoom 0.8, the room is 2280 x 1440 and the view 1536 x 864, giving 372
  // to either side and 288 up and down.
  cameraLimitRight = (roomWidth - viewWidth) / 2;
  cameraLimitLeft = (viewWidth - roomWidth) / 2;
  cameraLimitTop = (roomHeight - viewHeight) / 2;
  cameraLimitBottom = (viewHeight - roomHeight) / 2;
}

void MapManager::FocusFurniture(int furnitureId, Action completion) {
  const LocalUser& user = LocalUser::Current();
  const std::shared_ptr<RoomData> room = ChapterManager::GetRoom(user.CurrentChapter, user.CurrentRoomOrder);
  if (room) {
    for (const auto& furniture : room->furnitures) {
      if (furniture && furniture->id == furnitureId) {
        FocusFurniture(*furniture, std::move(completion));
        return;
      }
    }
  }
  GameDebug::LogError(kTag, "no piece " + std::to_string(furnitureId) + " in the current room to look at");
  // The completion runs even though the piece was not found, so a caller waiting for the camera is
  // not left hanging.
  RunNow(completion);
}

// isFocusing stays true after the camera has arrived, until FocusRoomCenter() clears it. A second
// focus in between therefore does not move the camera; it just runs its completion.
void MapManager::FocusFurniture(const FurnitureData& furniture, Action completion) {
  // What does not move has arrived: a waiting story goes on at once.
  if (!cameraFocusCurve || !GlobalVars::cameraMap || isFocusing || defaultCameraSize <= 0) {
    RunNow(completion);
    return;
  }
  isFocusing = true;
  // Taps are refused during the move; MoveCamera() releases the lock when it ends.
  LockEvent();
  // The target is the piece's own focus point if set, else its build position, else the position
  // of its base view.
  Vec3 point = furniture.focusPos;
  if (map_parts::IsUnset(point)) {
    point = map_parts::IsUnset(furniture.buildPos) ? furniture.baseView.pos : furniture.buildPos;
  }
  // Keeps the zoomed view inside the room: with a right limit of 372, a piece at x = 500 is viewed
  // from 372.
  const float x = std::min(std::max(point.x, cameraLimitLeft), cameraLimitRight);
  const float y = std::max(std::min(point.y, cameraLimitTop), cameraLimitBottom);
  MoveCamera(defaultCameraSize * focusZoom, Vec3(x, y, kCameraZ), cameraFocusCurve->focusDuration,
             cameraFocusCurve->focusCurve, std::move(completion));
}

void MapManager::FocusRoomCenter(Action completion) {
  const Ref<Camera> camera = GlobalVars::cameraMap;
  // Goes back only from an earlier focus, and not before RefreshFocusData() has stored a default
  // size.
  if (!cameraFocusCurve || !camera || defaultCameraSize == 0 || camera->Size() == defaultCameraSize || !isFocusing) {
    RunNow(completion);
    return;
  }
  isFocusing = false;
  LockEvent();
  MoveCamera(defaultCameraSize, Vec3(0, 0, kCameraZ), cameraFocusCurve->backDuration, cameraFocusCurve->backCurve,
             std::move(completion));
}

// Position and size run as two tweens with the same duration and curve, so they end together and
// one completion on the size is enough. Callers lock the input beforehand.
void MapManager::MoveCamera(float size, Vec3 position, float seconds, const Curve& curve, Action completion) {
  const Ref<Camera> camera = GlobalVars::cameraMap;
  Tween::Move(camera->GetNode(), position, seconds).With(curve).Play();
  Tween::Property(camera, &Camera::Size, &Camera::SetSize, size, seconds)
      .With(curve)
      .OnComplete([completion] {
        // Unlocking comes before the completion: if that starts another move, its new lock must
        // stay in force.
        UnLockEvent();
        RunNow(completion);
      })
      .Play();
}

}  // namespace lh

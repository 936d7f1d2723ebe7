/*
 * Story steps that move the view: two hand the move to MapManager along with their finish action,
 * and the third runs a tween of its own. That camera effect either shakes or pans, and the pan
 * takes the story's centre background when there is one, otherwise the room. Both pans measure how
 * far the picture reaches past the view and meet in Pan(). Each path that has nothing to move
 * still goes through EffectEnd(), so that a waiting story is not left hanging.
 */
#include "home/story/actions/camera_actions.h"

#include "framework/ui/screen_adaption.h"
#include "framework/ui/ui_window_manager.h"
#include "home/map/map_manager.h"
#include "home/story/story_asset.h"
#include "home/story/story_manager.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/box.h"
#include "shell/data/global_vars.h"
#include "shell/windows/screen_fitting.h"

namespace lh {
namespace {

constexpr const char* kRoomPath = "Scene/Room";

/// Which way a picture reaches past the screen, and by how much on each side (times two).
struct Overhang {
  bool isHorizontal = true;
  float length = 0;
};

/// The picture of `width` by `height` against a view of `viewWidth` by `viewHeight`: wider first, then taller.
Overhang Measure(float width, float height, float viewWidth, float viewHeight) {
  // Width wins when both sides reach past: 1200 by 900 against 1000 by 800 gives a horizontal 200,
  // and the extra height is not panned.
  if (width > viewWidth) {
    return {true, width - viewWidth};
  }
  if (height > viewHeight) {
    return {false, height - viewHeight};
  }
  return {true, 0};
}

}  // namespace

FsmFocusFurnitureStart::FsmFocusFurnitureStart(const StoryStepValues& values)
    : m_furnitureId(values.Integer("furnitureId")) {}

void FsmFocusFurnitureStart::OnEnter() {
  MapManager::FocusFurniture(m_furnitureId, FinishAction());
}

void FsmFocusFurnitureEnd::OnEnter() {
  MapManager::FocusRoomCenter(FinishAction());
}

FsmCameraEffect::FsmCameraEffect(const StoryStepValues& values)
    : m_type(values.Enum<StoryCameraEffect>("type")),
      m_withUI(values.Flag("withUI")),
      m_immediatelyFinish(values.Flag("immediatelyFinish")) {}

void FsmCameraEffect::OnEnter() {
  if (m_type == StoryCameraEffect::LookAround) {
    LookAround();
  } else {
    Shake();
  }
  // The effect has been started by now and plays on while the story moves to its next step.
  if (m_immediatelyFinish) {
    Finish();
  }
}

Action FsmCameraEffect::EffectEnd() {
  // OnEnter() finishes the step itself in the immediate case, so the tween gets an empty action
  // and the step is not finished twice.
  return m_immediatelyFinish ? Action() : FinishAction();
}

void FsmCameraEffect::Shake() {
  const Tween::ShakeStyle cameraStyle{
      .vibrations = kShakeVibrations, .randomness = kShakeRandomness, .fade_out = false};
  const Ref<Camera> camera = GlobalVars::cameraMap;
  if (!camera) {
    EffectEnd()();
    return;
  }
  // Only the camera's tween carries the end of the step; the window shakes below last equally long
  // but report nothing.
  m_tween = Tween::Shake(camera->GetNode(), Tween::Pose::Position, Vec3(kShakeStrength), kShakeSeconds, cameraStyle)
                .OnComplete(EffectEnd())
                .Play();
  if (!m_withUI) {
    return;
  }
  const Tween::ShakeStyle windowStyle{.vibrations = kShakeVibrations, .randomness = kShakeRandomness, .fade_out = true};
  // 20 * 5 = 100 for the windows, against 20 for the camera.
  const Vec3 windowStrength(kShakeStrength * kWindowShakeFactor);
  for (const Ref<Node>& window : {Story().GetDialogWindow(), Story().GetBackgroundWindow()}) {
    if (window) {
      Tween::Shake(window, Tween::Pose::Position, windowStrength, kShakeSeconds, windowStyle).Play();
    }
  }
}

void FsmCameraEffect::LookAround() {
  if (const Ref<Node> picture = Story().GetCenterBG()) {
    LookAcross(picture);
    return;
  }
  const Ref<Node> room = Scene::Find(kRoomPath);
  const Ref<AdaptationScale> fit = room ? room->Get<AdaptationScale>() : nullptr;
  const Ref<Camera> camera = GlobalVars::cameraMap;
  if (!fit || !camera) {
    EffectEnd()();
    return;
  }
  const ScreenAdaption& screen = ScreenAdaption::Instance();
  const float roomScale = room->LocalScale().x;
  const Vec2 view = camera->ViewSize();
  // The room's widest extent follows from the screen height, its tallest from the screen width:
  // with a height of 1000, a maxAspect of 2 and a scale of 1, it is 2000 wide.
  const float width = fit->maxAspect * screen.GameHeight * roomScale;
  const float height = screen.GameWidth / fit->minAspect * roomScale;
  const Overhang overhang = Measure(width, height, view.x, view.y);
  Pan(camera->GetNode(), overhang.isHorizontal, overhang.length);
}

void FsmCameraEffect::LookAcross(Ref<Node> picture) {
  const Ref<Box> box = picture->Get<Box>();
  if (!box) {
    EffectEnd()();
    return;
  }
  // A picture that fits itself to the screen reaches as far as its widest and tallest fits; another, its own size.
  const Ref<AdaptationScale> fit = picture->Get<AdaptationScale>();
  const Vec2 size = box->Size();
  const Vec3 scale = picture->LocalScale();
  const float width = (fit ? fit->maxAspect * size.y : size.x) * scale.x;
  const float height = (fit ? size.x / fit->minAspect : size.y) * scale.y;
  // The picture is measured against the popup layer here, not against the camera's view as the
  // room is.
  const Vec2 layer = UIWindowManager::Instance->layerPopUp->Size();
  const Overhang overhang = Measure(width, height, layer.x, layer.y);
  Pan(picture, overhang.isHorizontal, overhang.length);
}

void FsmCameraEffect::Pan(Ref<Node> node, bool isHorizontal, float overhang) {
  if (overhang <= 0) {
    EffectEnd()();
    return;
  }
  // A wide picture shows its left edge first, a tall one its top.
  const float first = isHorizontal ? overhang / 2 : -overhang / 2;
  const auto move = [&](float to, float seconds) {
    return isHorizontal ? Tween::MoveX(node, to, seconds) : Tween::MoveY(node, to, seconds);
  };
  // An overhang of 200 moves a wide picture to 100, then to -100, then to 0, in 0.5 + 1 + 0.5 = 2
  // seconds. The targets are absolute, so the node ends at 0 on that axis wherever it began.
  m_tween = Tween::Sequence()
                .Then(move(first, kLookToEdgeSeconds))
                .Then(move(-first, kLookAcrossSeconds))
                .Then(move(0, kLookToEdgeSeconds))
                .OnComplete(EffectEnd())
                .Play();
}

}  // namespace lh

/*
 * Setters that store start values, targets and callbacks on the player, for the tween builders to
 * read when a step is built. MoveFromTo also acts on the scene at once, by placing the node.
 * Except for Ignore, they return the object, so that calls chain.
 */
#include <utility>

#include "platform/scene/node.h"
#include "resources/agile/ui_agile_object.h"

namespace lh {

UIAgileObject& UIAgileObject::MoveFromTo(DVec3 from, DVec3 to) {
  // Drops the points of earlier calls, while ThenMoveTo appends: MoveFromTo(a, b).ThenMoveTo(c)
  // leaves {b, c}. The points stay in world space until LocaliseTargets converts them.
  m_to = {to};
  GetNode()->SetWorldPosition(from);
  return *this;
}

UIAgileObject& UIAgileObject::ThenMoveTo(DVec3 to) {
  m_to.push_back(to);
  return *this;
}

UIAgileObject& UIAgileObject::ScaleFromTo(Vec3 from, Vec3 to) {
  // ScaleTo on its own leaves this start value as it was.
  m_scaleFrom = from;
  return ScaleTo(to);
}

UIAgileObject& UIAgileObject::ScaleTo(Vec3 targetScale) {
  m_scaleTo = targetScale;
  return *this;
}

UIAgileObject& UIAgileObject::RotateFromTo(Vec3 from, Vec3 to) {
  m_rotateFrom = from;
  return RotateTo(to);
}

UIAgileObject& UIAgileObject::RotateTo(Vec3 targetRotate) {
  m_rotateTo = targetRotate;
  return *this;
}

UIAgileObject& UIAgileObject::RotateToPos(DVec3 targetPos, Vec3 startOffset) {
  m_rotateToPos = targetPos;
  // BuildRotation reads only z of the offset, and only if the step's own `from` is near zero.
  m_rotateOffset = startOffset;
  return *this;
}

UIAgileObject& UIAgileObject::OnAllComplete(Action finishedCallback) {
  m_finishedCallback = std::move(finishedCallback);
  return *this;
}

UIAgileObject& UIAgileObject::OnLost(Action lostCallback) {
  m_lostCallback = std::move(lostCallback);
  return *this;
}

UIAgileObject& UIAgileObject::OnSubItemComplete(StepCallback animationCallback) {
  m_animationCallback = std::move(animationCallback);
  return *this;
}

UIAgileObject& UIAgileObject::OnTweenComplete(TweenCallback tweenerCallback) {
  m_tweenCallback = std::move(tweenerCallback);
  return *this;
}

UIAgileObject& UIAgileObject::OnTriggerComplete(TriggerCallback triggerCallback) {
  m_onTriggerCallback = std::move(triggerCallback);
  return *this;
}

UIAgileObject& UIAgileObject::SetTimeScale(float timeScale) {
  m_timeScale = timeScale;
  return *this;
}

UIAgileObject& UIAgileObject::PlayingDepth(int depth) {
  m_sortingOrder = depth;
  return *this;
}

UIAgileObject& UIAgileObject::ResetOriginal() {
  m_resetOriginal = true;
  return *this;
}

void UIAgileObject::Ignore(bool pos, bool scale, bool alpha, bool rotation, bool color) {
  // Overwrites all five flags, so a flag passed as false cancels an earlier true.
  ignorePos = pos;
  ignoreScale = scale;
  ignoreAlpha = alpha;
  ignoreRotation = rotation;
  ignoreColor = color;
}

}  // namespace lh

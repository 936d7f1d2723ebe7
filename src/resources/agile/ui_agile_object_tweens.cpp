/*
 * Builds the tweens of one animation step from its data. ResetAnimation kills the old tweens,
 * restores the original pose if asked to, then has Build make a tween for the kinds that
 * TweenerToPlay offers. A builder with a start value puts it on the object at once and returns the
 * tween to the end value; an empty tween means there was nothing to animate. Move and scale share
 * the points in m_to, which is why the build order matters.
 */
#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "framework/game_debug.h"
#include "platform/render/camera.h"
#include "platform/scene/node.h"
#include "platform/scene/screen.h"
#include "resources/agile/bezier_utils.h"
#include "resources/agile/ui_agile_object.h"
#include "resources/agile_manager/agile_manager.h"

namespace lh {
namespace {

/// The position comes first: a scale may take its end from the target points that the move has converted.
constexpr UITweenType kBuildOrder[] = {UITweenType::Pos, UITweenType::Scale, UITweenType::Rotate, UITweenType::Alpha,
                                       UITweenType::Color};

constexpr int kBendSegments = 10;
constexpr float kScreenMargin = 5;
constexpr float kFullTurn = 360;

using AxisTween = Tween (*)(Ref<Node>, float, float);

/// x and y together, each with its own easing.
template <class Tweener>
Tween AlongBothAxes(const Ref<Node>& node, AxisTween alongX, AxisTween alongY, Vec2 to, float seconds,
                    const Tweener& data) {
  // The easings differ per axis, so x can run ahead of y and the path bends although both tweens
  // have the same length. The z value is left alone.
  return Tween::Sequence()
      .Then(alongX(node, to.x, seconds).With(data.curve))
      .Alongside(alongY(node, to.y, seconds).With(data.curve1));
}

template <class Tweener>
Tween Shake(const Ref<Node>& node, Tween::Pose pose, const Tweener& data, float seconds) {
  // Here `from` is no start value: x is the number of vibrations, cut to a whole number (12.7
  // gives 12), and y the randomness. The start is wherever the object stands.
  const Tween::ShakeStyle style{.vibrations = static_cast<int>(data.from.x), .randomness = data.from.y};
  return Tween::Shake(node, pose, data.to, seconds, style).With(data.curve);
}

template <class Tweener>
Tween Punch(const Ref<Node>& node, Tween::Pose pose, const Tweener& data, float seconds) {
  // As in Shake, `from` carries settings, with y as the elasticity.
  const Tween::PunchStyle style{.vibrations = static_cast<int>(data.from.x), .elasticity = data.from.y};
  return Tween::Punch(node, pose, data.to, seconds, style).With(data.curve);
}

/// The object turns as it goes round, so that it always shows the centre the same side.
Tween Circle(const Ref<Node>& node, const TweenerData_Pos& data) {
  // `from` holds the radius, the start angle and the direction, not a position; `to.x` holds the
  // count passed on for the points.
  const float radius = data.from.x;
  const float startAngle = data.from.y;
  const float direction = data.from.z;
  Vec3 centre{0};
  const std::vector<Vec3> points = BezierUtils::GetCirclePoint(Vec2(node->LocalPosition()), startAngle, direction,
                                                               radius, static_cast<int>(data.to.x), centre);
  // For a start angle of 90, direction -1 gives a turn of -90 and any other direction 90. Directly
  // to the right of the centre, where the outward angle is 0, the object then stands at 270 or 90,
  // since glm::mod wraps negative angles into 0 to 360.
  const float turn = direction == -1 ? startAngle - kFullTurn / 2 : startAngle;
  // Copies `centre`, so it has to be made after GetCirclePoint, which is given that variable to
  // fill.
  const auto face = [node, centre, turn] {
    const Vec3 outwards = node->LocalPosition() - centre;
    const float angle = glm::degrees(std::atan2(outwards.y, outwards.x)) + turn;
    node->SetLocalAngles({0, 0, glm::mod(angle, kFullTurn)});
  };
  // The one kind that ignores the time scale.
  return Tween::Follow(node, points, data.duration, Tween::PathShape::Smooth).With(data.curve).OnUpdate(face);
}

Vec2 ScreenPointOf(DVec3 worldPoint) {
  return Vec2(AgileManager::agileCamera->WorldToScreen(worldPoint));
}

/// In degrees anticlockwise from straight up, as seen on the screen.
float AngleTowards(const Node& node, DVec3 worldPoint) {
  // With the absolute x, atan2 gives 0 for up and 180 for down, and the side then sets the sign: a
  // way of (10, 10) gives -45, one of (-10, 0) gives 90.
  const Vec2 way = ScreenPointOf(worldPoint) - ScreenPointOf(node.WorldPosition());
  const float angle = glm::degrees(std::atan2(std::abs(way.x), way.y));
  return way.x > 0 ? -angle : angle;
}

bool IsAtEdge(float coordinate, float screenExtent) {
  // Points beyond the screen count too: with an extent of 1080, anything up to 5 or from 1075 on
  // is at the edge.
  return coordinate <= kScreenMargin || screenExtent - coordinate <= kScreenMargin;
}

}  // namespace

void UIAgileObject::ResetAnimation() {
  m_playingTweenCount = 0;
  m_playedTweenCount = 0;
  m_colorChange = false;
  // The list is emptied before the first Kill, so anything a Kill sets off finds no old tweens in
  // it.
  for (const Tween& tween : std::exchange(m_tweens, {})) {
    tween.Kill();
  }
  // Has to come before the builders run, since the relative kinds start from the pose they find.
  if (fixOriginal) {
    ResetToOriginalValue();
  }
  for (const UITweenType kind : kBuildOrder) {
    if (const TweenerData* tweener = TweenerToPlay(kind)) {
      // Build has already applied the start value, so the object shows it during the delay.
      TweenOf(kind) = Build(kind).Delay(tweener->dely).Loops(tweener->type == Style::Loop ? Tween::kEndless : 1);
    }
  }
  State = AnimState::None;
}

// The step must have data of this kind, because the record is dereferenced without a test;
// ResetAnimation asks TweenerToPlay first.
Tween UIAgileObject::Build(UITweenType kind) {
  switch (kind) {
    case UITweenType::Pos:
      return BuildMove(*agileData->posData);
    case UITweenType::Scale:
      return BuildScale(*agileData->scaleData);
    case UITweenType::Rotate:
      return BuildRotation(*agileData->rotateData);
    case UITweenType::Alpha:
      return BuildFade(*agileData->alphaData);
    case UITweenType::Color:
      return BuildTint(*agileData->colorData);
  }
  return {};
}

Tween UIAgileObject::BuildMove(const TweenerData_Pos& data) {
  const Ref<Node>& node = GetNode();
  const float seconds = DurationOf(data);
  switch (data.posType) {
    case MoveType::MoveToRelativePos:
      return BuildRelativeMove(data).With(data.curve);
    case MoveType::MoveToTarget:
      return LocaliseTargets() ? BuildTargetMove(data).With(data.curve) : Tween();
    case MoveType::MoveToShake:
      return Shake(node, Tween::Pose::Position, data, seconds);
    case MoveType::MoveToPunch:
      return Punch(node, Tween::Pose::Position, data, seconds);
    case MoveType::MoveToXYZ:
      return AlongBothAxes(node, &Tween::MoveX, &Tween::MoveY, Vec2(data.to), seconds, data);
    case MoveType::MoveToXYZTarget:
      // Reads the first point and leaves m_to filled, so that a ScaleToXYZTarget built next can
      // use it as well.
      return LocaliseTargets() ? AlongBothAxes(node, &Tween::MoveX, &Tween::MoveY, Vec2(m_to.front()), seconds, data)
                               : Tween();
    case MoveType::MoveToCircle:
      return Circle(node, data);
  }
  return {};
}

Tween UIAgileObject::BuildRelativeMove(const TweenerData_Pos& data) {
  // Read before the object is moved, because both offsets count from here: at x = 100, with `from`
  // 20 and `to` 50, the plain move runs from 120 to 150, not to 170.
  const Vec3 origin = GetNode()->LocalPosition();
  const bool staysOnScreen = data.mode == PosMode::AutoScreen;
  // Kept on screen, the start offset counts twice.
  const Vec3 start = staysOnScreen ? GetToLocalPos(origin + data.from, data.from) : origin + data.from;
  const Vec3 end = staysOnScreen ? GetToLocalPos(origin, data.to) : origin + data.to;
  // Must precede BuildBend, which starts its curve at the object's current position.
  GetNode()->SetLocalPosition(start);
  return data.useCurve ? BuildBend(data, origin, end) : Tween::Move(GetNode(), end, DurationOf(data));
}

Tween UIAgileObject::BuildTargetMove(const TweenerData_Pos& data) {
  if (data.useCurve) {
    // A bend goes to the first point only and keeps the list.
    return BuildBend(data, GetNode()->LocalPosition(), m_to.front());
  }
  // Copied because the list is cleared before the tween is made. Once cleared, a later step needs
  // new targets, and a scale built after this move finds none.
  const std::vector<Vec3> points(m_to.begin(), m_to.end());
  m_to.clear();
  return points.size() == 1 ? Tween::Move(GetNode(), points.front(), DurationOf(data))
                            : Tween::Follow(GetNode(), points, DurationOf(data), Tween::PathShape::Straight);
}

/// From where the object stands now. The control point is reckoned from `origin`.
Tween UIAgileObject::BuildBend(const TweenerData_Pos& data, Vec3 origin, Vec3 end) const {
  // The control point is an offset like the end point, and on AutoScreen it is mirrored at the
  // edges in the same way.
  const Vec3 control =
      data.mode == PosMode::AutoScreen ? GetToLocalPos(origin, data.curveMoves) : origin + data.curveMoves;
  const std::vector<Vec3> points = BezierUtils::GetBeizerList(GetNode()->LocalPosition(), control, end, kBendSegments);
  return Tween::Follow(GetNode(), points, DurationOf(data), Tween::PathShape::Smooth);
}

/// Takes the target points into the parent's space. False, with an error, if there are none.
bool UIAgileObject::LocaliseTargets() {
  if (m_to.empty()) {
    GameDebug::LogError(DebugTag, fmt::format("{}:{} 没有设置 to 目标!", m_agileName, agileData->name));
    return false;
  }
  if (const Ref<Node> parent = GetNode()->Parent()) {
    // Written back in place, so that BuildScale, which runs later, sees local points too. Without
    // a parent, world and local space are the same and nothing changes.
    for (DVec3& point : m_to) {
      point = parent->ToLocal(point);
    }
  }
  return true;
}

// Adds the offset, but subtracts it on an axis where the result would be at the edge. From (100,
// 100) with (40, 10) the end is (140, 110); if that leaves sideways it becomes (60, 110), and if
// this in turn leaves up or down, (60, 90). The z offset is never mirrored.
Vec3 UIAgileObject::GetToLocalPos(Vec3 from, Vec3 moveOffset) const {
  const Ref<Node> parent = GetNode()->Parent();
  // The edge is tested in screen pixels, so a local point first goes through the parent into world
  // space and then through the camera.
  const auto onScreen = [&](Vec3 point) { return ScreenPointOf(parent ? parent->ToWorld(point) : DVec3(point)); };
  const auto leavesSideways = [&](Vec3 point) { return IsAtEdge(onScreen(point).x, Screen::Width()); };
  const auto leavesUpOrDown = [&](Vec3 point) { return IsAtEdge(onScreen(point).y, Screen::Height()); };

  const Vec3 mirrored = from - moveOffset;
  Vec3 end = from + moveOffset;
  // Under a turned parent, mirroring one axis moves the point along both, so the other is tested afterwards.
  if (leavesSideways(end)) {
    end.x = mirrored.x;
    end.y = leavesUpOrDown(end) ? mirrored.y : end.y;
  } else if (leavesUpOrDown(end)) {
    end.y = mirrored.y;
    end.x = leavesSideways(end) ? mirrored.x : end.x;
  }
  return end;
}

Tween UIAgileObject::BuildScale(const TweenerData_Scale& data) {
  const Ref<Node>& node = GetNode();
  const float seconds = DurationOf(data);
  const auto between = [&](Vec3 from, Vec3 to) {
    // Applied at build time, so that the tween starts from here.
    node->SetLocalScale(from);
    return Tween::Scale(node, to, seconds).With(data.curve);
  };
  const auto axesTo = [&](Vec2 to) { return AlongBothAxes(node, &Tween::ScaleX, &Tween::ScaleY, to, seconds, data); };

  switch (data.scaleType) {
    case ScaleType::ScaleToRelativeValue: {
      // What grows from nothing may well stand at nothing already.
      const Vec3 base = IsNearZero(data.from) ? originalScale : node->LocalScale();
      // Both ends are factors of the base: at a scale of 2, `from` 0.5 and `to` 1 run from 1 to 2.
      // A current scale of 0 would make both ends 0, hence the original scale for a zero start.
      return between(base * data.from, base * data.to);
    }
    case ScaleType::ScaleToAbsoluteValue:
      return between(data.from, data.to);
    case ScaleType::ScaleToTarget:
      // Taking the end resets it to 1, so a later step without a new ScaleTo ends at normal size.
      // The start value is kept.
      return between(m_scaleFrom, std::exchange(m_scaleTo, Vec3(1)));
    case ScaleType::ScaleToShake:
      return Shake(node, Tween::Pose::Scale, data, seconds);
    case ScaleType::ScaleToPunch:
      return Punch(node, Tween::Pose::Scale, data, seconds);
    case ScaleType::ScaleToXYZ:
      // Measured against the original scale, not the current one, and without setting a start
      // value.
      return axesTo(Vec2(originalScale * data.to));
    case ScaleType::ScaleToXYZTarget:
      // The first target point serves as the scale here. No points, for instance after a straight
      // MoveToTarget has used them up, means no tween.
      return m_to.empty() ? Tween() : axesTo(Vec2(m_to.front()));
    case ScaleType::ScaleToEdge:
      break;
  }
  return {};
}

Tween UIAgileObject::BuildRotation(const TweenerData_Rotation& data) {
  const Ref<Node>& node = GetNode();
  const float seconds = DurationOf(data);
  const auto between = [&](Vec3 from, Vec3 to, Tween::Turn turn) {
    node->SetLocalAngles(from);
    return Tween::Rotate(node, to, seconds, turn).With(data.curve);
  };

  // Read before `between` applies the start: at z = 30, with `from` 10 and `to` 90, the turn runs
  // from 40 to 120.
  const Vec3 angles = node->LocalAngles();
  switch (data.rotateType) {
    case RotateType::RotateToRelativeValue:
      return between(angles + data.from, angles + data.to, Tween::Turn::Exact);
    case RotateType::RotateToAbsoluteValue:
      return between(data.from, data.to, Tween::Turn::Exact);
    case RotateType::RotateToTarget:
      return between(m_rotateFrom, m_rotateTo, Tween::Turn::Exact);
    case RotateType::RotateToTargetNear:
      return between(m_rotateFrom, m_rotateTo, Tween::Turn::Shortest);
    case RotateType::RotateToShake:
      return Shake(node, Tween::Pose::Angles, data, seconds);
    case RotateType::RotateToPunch:
      return Punch(node, Tween::Pose::Angles, data, seconds);
    case RotateType::RotateToTargetPosition: {
      // The step's own offset wins over the one given to RotateToPos. With an offset of 15 and a
      // target up and to the right at 45 degrees, the object ends at 15 - 45 = -30.
      const float offset = IsNearZero(data.from) ? m_rotateOffset.z : data.from.z;
      // Taking the target resets it to the world origin, so each step of this kind needs its own
      // RotateToPos to aim elsewhere.
      const float angle = AngleTowards(*node, std::exchange(m_rotateToPos, DVec3(0)));
      return between(angles, {0, 0, offset + angle}, Tween::Turn::Shortest);
    }
  }
  return {};
}

// These two collect without saving the pose again: by now the object stands at the step's start values.

Tween UIAgileObject::BuildFade(const TweenerData_Alpha& data) {
  const auto canFade = [this] { return m_paint.HasGroup() || m_paint.HasPictures(); };
  m_alphaValue = data.from;
  // Collects only if nothing paintable is known yet; if there is still nothing afterwards, the
  // step goes on without a fade.
  if (!canFade()) {
    CollectPaint();
  }
  if (!canFade()) {
    return {};
  }
  SetAlphaValue(data.from);
  const Ref<UIAgileObject> self = this;
  return Tween::Property(self, &UIAgileObject::alphaGet, &UIAgileObject::alphaSet, data.to, DurationOf(data))
      .With(data.curve);
}

Tween UIAgileObject::BuildTint(const TweenerData_Color& data) {
  // Stricter than the fade: a group can carry alpha but no colour, so paint that has only a group
  // is collected again here.
  if (!m_paint.HasPictures()) {
    CollectPaint();
  }
  if (!m_paint.HasPictures()) {
    return {};
  }
  m_colorValue = data.from;
  SetColorValue(data.from);
  const Ref<UIAgileObject> self = this;
  return Tween::Property(self, &UIAgileObject::colorGet, &UIAgileObject::colorSet, data.to, DurationOf(data))
      .With(data.curve);
}

}  // namespace lh

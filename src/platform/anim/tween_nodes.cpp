/*
 * Builds the tweens that move, scale, turn, shake or punch a node. Plain changes go through
 * Property or Between, single axes through Axis, and paths and swings hand Make their own begin
 * function. In each case the node's start value is read when the tween begins, not when it is
 * made. Shake and Punch only work out a list of offsets, which Swing then plays around the node's
 * rest pose.
 */
#include <cmath>
#include <numbers>
#include <random>

#include "platform/anim/path.h"
#include "platform/anim/tween.h"
#include "platform/scene/node.h"

namespace lh {
namespace {

constexpr float kFullTurn = 360;
constexpr int kMostVibrations = 1000;

Vec3 Read(const Node& node, Tween::Pose pose) {
  if (pose == Tween::Pose::Position) {
    return node.LocalPosition();
  }
  return pose == Tween::Pose::Scale ? node.LocalScale() : node.LocalAngles();
}

void Write(Node& node, Tween::Pose pose, Vec3 value) {
  switch (pose) {
    case Tween::Pose::Position:
      return node.SetLocalPosition(value);
    case Tween::Pose::Scale:
      return node.SetLocalScale(value);
    case Tween::Pose::Angles:
      return node.SetLocalAngles(value);
  }
}

/// The same facing as `angles`, written with the numbers nearest to `target`.
Vec3 NearestTo(Vec3 target, Vec3 angles) {
  // Works on each axis by itself. With angles 350 and target 10, -340 / 360 rounds to -1, giving
  // -10, so the turn covers 20 degrees instead of 340.
  return angles + kFullTurn * glm::round((target - angles) / kFullTurn);
}

Path PathFrom(DVec3 start, std::vector<DVec3> points, Tween::PathShape shape) {
  // The start becomes the first point, so the path holds at least one point even when the list is
  // empty.
  points.insert(points.begin(), start);
  return Path(std::move(points), shape == Tween::PathShape::Smooth);
}

/// From -1 to 1, in the same order on every run.
float NextJitter() {
  // All shakes draw from this one generator, so a shake's jitter depends on how many draws came
  // before it.
  static std::minstd_rand generator;
  return 2.0f * static_cast<float>(generator()) / static_cast<float>(std::minstd_rand::max()) - 1;
}

/// How strong each swing is, from 1 down.
std::vector<float> SwingStrengths(int vibrations, bool fade_out) {
  // Zero or negative counts give one swing, and the upper limit bounds the size of the list.
  std::vector<float> strengths(std::clamp(vibrations, 1, kMostVibrations), 1.0f);
  for (size_t i = 0; fade_out && i < strengths.size(); ++i) {
    // Four fading swings get 1, 0.75, 0.5 and 0.25. None reaches 0, as Swing adds the return to
    // rest itself.
    strengths[i] -= static_cast<float>(i) / static_cast<float>(strengths.size());
  }
  return strengths;
}

}  // namespace

Tween Tween::Move(Ref<Node> node, Vec3 to, float seconds) {
  return Property(node, &Node::LocalPosition, &Node::SetLocalPosition, to, seconds);
}

Tween Tween::MoveX(Ref<Node> node, float to, float seconds) {
  return Axis(node, Pose::Position, 0, to, seconds);
}

Tween Tween::MoveY(Ref<Node> node, float to, float seconds) {
  return Axis(node, Pose::Position, 1, to, seconds);
}

Tween Tween::MoveInWorld(Ref<Node> node, DVec3 to, float seconds) {
  return Property(node, &Node::WorldPosition, &Node::SetWorldPosition, to, seconds);
}

Tween Tween::Scale(Ref<Node> node, Vec3 to, float seconds) {
  return Property(node, &Node::LocalScale, &Node::SetLocalScale, to, seconds);
}

Tween Tween::ScaleX(Ref<Node> node, float to, float seconds) {
  return Axis(node, Pose::Scale, 0, to, seconds);
}

Tween Tween::ScaleY(Ref<Node> node, float to, float seconds) {
  return Axis(node, Pose::Scale, 1, to, seconds);
}

Tween Tween::Rotate(Ref<Node> node, Vec3 to, float seconds, Turn turn) {
  // Shortest shifts the start rather than the target, so the tween still ends on exactly the
  // angles asked for.
  const auto get = [=] { return turn == Turn::Exact ? node->LocalAngles() : NearestTo(to, node->LocalAngles()); };
  const auto set = [=](Vec3 angles) { node->SetLocalAngles(angles); };
  return Between(node, get, set, to, seconds);
}

Tween Tween::Follow(Ref<Node> node, const std::vector<Vec3>& points, float seconds, PathShape shape) {
  return Make(node, seconds, [=]() -> Writer {
    // Built once per start and then kept by the writer, so later moves of the node do not bend the
    // path.
    const Path path = PathFrom(node->LocalPosition(), {points.begin(), points.end()}, shape);
    return [=](float share) { node->SetLocalPosition(path.At(share)); };
  });
}

Tween Tween::FollowInWorld(Ref<Node> node, std::vector<DVec3> points, float seconds, PathShape shape) {
  return Make(node, seconds, [=]() -> Writer {
    const Path path = PathFrom(node->WorldPosition(), points, shape);
    return [=](float share) { node->SetWorldPosition(path.At(share)); };
  });
}

Tween Tween::Shake(Ref<Node> node, Pose pose, Vec3 strength, float seconds, ShakeStyle style) {
  // Swinging along a diagonal of the square gives each axis its full strength, also when it is the only one.
  constexpr float kDiagonal = 45;
  float heading = kDiagonal;
  float side = 1;
  std::vector<Vec3> offsets;
  for (const float share : SwingStrengths(style.vibrations, style.fade_out)) {
    const Vec2 direction(std::cos(glm::radians(heading)), std::sin(glm::radians(heading)));
    // At 45 degrees this gives (1, 1). At 0 degrees the 1.41 is cut back to 1, giving (1, 0).
    const Vec2 in_square = glm::clamp(direction * std::numbers::sqrt2_v<float>, -1.0f, 1.0f);
    // The third axis takes no part in the jitter: it flips between 1 and -1 with each swing.
    offsets.push_back(strength * share * Vec3(in_square, side));
    // Half a turn sends the next swing to the opposite side. With a randomness of 90 it lies 90 to
    // 270 degrees on from the last.
    heading += kFullTurn / 2 + style.randomness * NextJitter();
    side = -side;
  }
  return Swing(node, pose, std::move(offsets), seconds);
}

Tween Tween::Punch(Ref<Node> node, Pose pose, Vec3 punch, float seconds, PunchStyle style) {
  std::vector<Vec3> offsets;
  for (const float share : SwingStrengths(style.vibrations, true)) {
    const bool outwards = offsets.size() % 2 == 0;
    // With 4 vibrations and an elasticity of 0.5 the factors are 1, -0.375, 0.5 and -0.125. An
    // elasticity of 0 brings it back to rest between the outward swings.
    offsets.push_back(punch * share * (outwards ? 1 : -Clamp01(style.elasticity)));
  }
  return Swing(node, pose, std::move(offsets), seconds);
}

Tween Tween::Axis(Ref<Node> node, Pose pose, int axis, float to, float seconds) {
  const auto get = [=]() -> float { return Read(*node, pose)[axis]; };
  const auto set = [=](float value) {
    // Reads the other axes afresh at each write, so MoveX and MoveY can run on one node together
    // without undoing each other.
    Vec3 all = Read(*node, pose);
    all[axis] = value;
    Write(*node, pose, all);
  };
  return Between(node, get, set, to, seconds);
}

Tween Tween::Swing(Ref<Node> node, Pose pose, std::vector<Vec3> offsets, float seconds) {
  // Rest at both ends makes the swing start and finish on the start value, and guarantees the two
  // entries that the index arithmetic below needs.
  offsets.insert(offsets.begin(), Vec3(0));
  offsets.emplace_back(0);
  const auto offset_at = [offsets](float share) {
    // Four swings make six entries and five legs, so a share of 0.5 gives place 2.5, halfway from
    // entry 2 to entry 3.
    const float place = Clamp01(share) * static_cast<float>(offsets.size() - 1);
    // At a share of 1 the place is the last entry, which has no successor. Staying on the last leg
    // with a fraction of 1 lands on it.
    const size_t index = std::min(static_cast<size_t>(place), offsets.size() - 2);
    return Lerp(offsets[index], offsets[index + 1], Eased(Ease::InOutSine, place - static_cast<float>(index)));
  };
  const auto begin = [=]() -> Writer {
    return [=, rest = Read(*node, pose)](float share) { Write(*node, pose, rest + offset_at(share)); };
  };
  // Each leg is eased on its own, so the whole runs linearly to give all legs the same time.
  return Make(node, seconds, begin).With(Ease::Linear);
}

}  // namespace lh

/*
 * Turns a node's local position, angles and scale into world values and back. The local setters
 * store a value and mark the node and what lies below it as moved; LocalToWorld rebuilds the
 * cached matrix when next asked. World angles and scale come from a walk up the parents instead,
 * so a zero scale does not spoil the rotation. The world setters convert into the parent's space
 * and store local values.
 */
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"

namespace lh {
namespace {

constexpr double kFullTurn = 360;

glm::dquat RotationOf(Vec3 degrees) {
  const DVec3 radians = glm::radians(DVec3(degrees));
  return glm::angleAxis(radians.y, DVec3(0, 1, 0)) * glm::angleAxis(radians.x, DVec3(1, 0, 0)) *
         glm::angleAxis(radians.z, DVec3(0, 0, 1));
}

// Negative angles gain a full turn, so -90 becomes 270. Rounding noise just below 0 would
// otherwise read as almost 360.
float WrappedDegrees(double radians) {
  constexpr double kNoise = 1e-4;
  const double degrees = glm::degrees(radians);
  if (std::abs(degrees) < kNoise) {
    return 0;
  }
  return static_cast<float>(degrees < 0 ? degrees + kFullTurn : degrees);
}

Vec3 AnglesOf(const glm::dquat& rotation) {
  constexpr double kStraightUp = 1 - 1e-12;
  const glm::dmat3 m = glm::mat3_cast(rotation);
  // Rounding can push the sine slightly past 1, where asin gives NaN.
  const double sin_x = std::clamp(-m[2][1], -1.0, 1.0);
  const float x = WrappedDegrees(std::asin(sin_x));
  // Looking straight up or down, y and z turn about the same axis: y takes it all.
  if (std::abs(sin_x) > kStraightUp) {
    return {x, WrappedDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  }
  // asin keeps x within 90 degrees of level, so the angles may differ from those set: x = 100
  // comes back as 80, with y and z both 180.
  return {x, WrappedDegrees(std::atan2(m[2][0], m[2][2])), WrappedDegrees(std::atan2(m[0][1], m[1][1]))};
}

glm::dquat WorldRotationOf(const Node* node) {
  return node ? WorldRotationOf(node->Parent().Get()) * RotationOf(node->LocalAngles()) : glm::dquat(1, 0, 0, 0);
}

/// Divides axis by axis; where the divisor is 0 the answer comes from `otherwise`.
DVec3 Divide(DVec3 dividend, DVec3 divisor, DVec3 otherwise) {
  DVec3 quotient = otherwise;
  for (int axis = 0; axis < 3; ++axis) {
    if (divisor[axis] != 0) {
      quotient[axis] = dividend[axis] / divisor[axis];
    }
  }
  return quotient;
}

}  // namespace

void Node::SetLocalPosition(Vec3 position) {
  m_position = position;
  MarkMoved();
}

void Node::SetLocalAngles(Vec3 angles) {
  m_angles = angles;
  MarkMoved();
}

void Node::SetLocalScale(Vec3 scale) {
  m_scale = scale;
  MarkMoved();
}

void Node::SetWorldPosition(DVec3 position) {
  m_position = m_parent ? m_parent->ToLocal(position) : position;
  MarkMoved();
}

Vec3 Node::WorldAngles() const {
  return AnglesOf(WorldRotationOf(this));
}

void Node::SetWorldAngles(Vec3 angles) {
  // The conjugate undoes the parent's turn: under a parent at y = 90, a world y of 120 is stored
  // as 30.
  SetLocalAngles(AnglesOf(glm::conjugate(WorldRotationOf(m_parent)) * RotationOf(angles)));
}

Vec3 Node::WorldScale() const {
  return m_parent ? m_parent->WorldScale() * m_scale : m_scale;
}

Node::WorldPose Node::GetWorldPose() const {
  return {WorldPosition(), WorldAngles(), WorldScale()};
}

void Node::SetWorldPose(const WorldPose& pose) {
  SetWorldPosition(pose.position);
  SetWorldAngles(pose.angles);
  // An axis that the parent scales to 0 keeps its present local scale.
  SetLocalScale(Divide(pose.scale, m_parent ? m_parent->WorldScale() : Vec3(1), m_scale));
}

const DMat4& Node::LocalToWorld() const {
  if (m_moved) {
    DMat4 local = m_angles == Vec3(0) ? DMat4(1) : glm::mat4_cast(RotationOf(m_angles));
    for (int axis = 0; axis < 3; ++axis) {
      local[axis] *= static_cast<double>(m_scale[axis]);
    }
    local[3] = glm::dvec4(m_position, 1);
    // Asking the parent first clears its mark too, so this node does not end up unmarked below a
    // marked one, which MarkMoved relies on to stop early.
    m_local_to_world = m_parent ? m_parent->LocalToWorld() * local : local;
    m_moved = false;
  }
  return m_local_to_world;
}

// Undoes each level by itself, since a matrix with a zero scale has no inverse.
DVec3 Node::ToLocal(DVec3 world_point) const {
  const DVec3 offset = (m_parent ? m_parent->ToLocal(world_point) : world_point) - m_position;
  const DVec3 unturned = m_angles == Vec3(0) ? offset : glm::conjugate(RotationOf(m_angles)) * offset;
  return Divide(unturned, m_scale, DVec3(0));
}

// Everything below a marked node is marked already.
void Node::MarkMoved() {
  if (std::exchange(m_moved, true)) {
    return;
  }
  for (const auto& child : m_children) {
    child->MarkMoved();
  }
}

}  // namespace lh

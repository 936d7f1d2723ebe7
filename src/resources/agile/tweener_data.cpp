/*
 * Decides which tweeners would change nothing: those without a duration, and those whose two end
 * values are both neutral for their kind.
 */
#include "resources/agile/tweener_data.h"

namespace lh {
namespace {

// Compared with squared lengths, which saves the root: a vector counts as zero when shorter than
// about 0.00001.
constexpr float kLeastSquaredDistance = 9.9999994e-11f;

bool IsNearWhite(Color color) {
  const Vec4 difference = Vec4(color.r, color.g, color.b, color.a) - 1.0f;
  return glm::dot(difference, difference) < kLeastSquaredDistance;
}

}  // namespace

bool IsNearZero(Vec3 vector) {
  return glm::dot(vector, vector) < kLeastSquaredDistance;
}

bool TweenerData_Alpha::IsEmpty() const {
  return duration == 0 || (from == 0 && to == 0);
}

bool TweenerData_Pos::IsEmpty() const {
  // Zero vectors are neutral only as relative offsets. For the other move types they can be real
  // input, so there only the duration counts.
  return duration == 0 || (posType == MoveType::MoveToRelativePos && IsNearZero(from) && IsNearZero(to));
}

bool TweenerData_Scale::IsEmpty() const {
  return duration == 0 || (scaleType == ScaleType::ScaleToRelativeValue && IsNearZero(from) && IsNearZero(to));
}

bool TweenerData_Rotation::IsEmpty() const {
  return duration == 0 || (rotateType == RotateType::RotateToRelativeValue && IsNearZero(from) && IsNearZero(to));
}

bool TweenerData_Color::IsEmpty() const {
  return duration == 0 || (IsNearWhite(from) && IsNearWhite(to));
}

}  // namespace lh

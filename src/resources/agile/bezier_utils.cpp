/*
 * Computes waypoints for bends and circles. A bend is one quadratic curve evaluated at evenly
 * spaced parameters, while a circle first derives its centre from the starting point and then
 * walks round it.
 */
#include "resources/agile/bezier_utils.h"

#include <cmath>

namespace lh {
namespace {

constexpr int kFullTurn = 360;
constexpr int kDegreesPerPoint = 10;

Vec2 Direction(float degrees) {
  return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

}  // namespace

Vec3 BezierUtils::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2) {
  const float rest = 1 - t;
  return rest * rest * p0 + 2 * rest * t * p1 + t * t * p2;
}

std::vector<Vec3> BezierUtils::GetBeizerList(Vec3 startPoint, Vec3 controlPoint, Vec3 endPoint, int segmentNum) {
  std::vector<Vec3> points;
  // Four segments give t = 0.25, 0.5, 0.75 and 1; a count of zero or less gives an empty list.
  for (int i = 1; i <= segmentNum; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
  }
  return points;
}

std::vector<Vec3> BezierUtils::GetCirclePoint(Vec2 localPos, float defaultAngle, float circleDir, float r,
                                              int circleCount, Vec3& circlePoint) {
  const float startAngle = kFullTurn - defaultAngle;
  const float reach = circleDir * r;
  const Vec2 centre = localPos - reach * Direction(startAngle);
  circlePoint = Vec3(centre, 0);

  // Two turns give 720 / 10 + 1 = 73 points, the extra one closing the circle. The sign of the
  // count is dropped.
  std::vector<Vec3> points(std::abs(circleCount * kFullTurn) / kDegreesPerPoint + 1, Vec3(0));
  if (std::abs(circleDir) != 1) {
    return points;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    // The remainder brings point 36 back to 0 degrees, so each turn ends exactly on the point
    // where it began.
    const auto swept = static_cast<float>(i * kDegreesPerPoint % kFullTurn);
    points[i] = Vec3(centre + reach * Direction(startAngle + circleDir * swept), 0);
  }
  return points;
}

}  // namespace lh

#pragma once

#include <vector>

#include "platform/core/math.h"

namespace lh {

/// The points of the bends and circles that animated objects travel on. Angles are in degrees.
class BezierUtils {
 public:
  /// The point at `t` of the quadratic curve from `p0` over `p1` to `p2`.
  static Vec3 CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2);

  /// That many points of the curve, the last being its end. The start is not among them.
  static std::vector<Vec3> GetBeizerList(Vec3 startPoint, Vec3 controlPoint, Vec3 endPoint, int segmentNum);

  /// Whole turns of a circle of radius `r`, from `localPos` back to it, a point every ten degrees. `circleDir` is 1 for
  /// anticlockwise or -1 for clockwise; with any other all points are zero. `circlePoint` receives the centre.
  static std::vector<Vec3> GetCirclePoint(Vec2 localPos, float defaultAngle, float circleDir, float r, int circleCount,
                                          Vec3& circlePoint);
};

}  // namespace lh

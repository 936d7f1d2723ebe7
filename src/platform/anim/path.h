#pragma once

#include <vector>

#include "platform/core/math.h"

namespace lh {

/// A line through points, measured so that it can be walked at an even pace.
class Path {
 public:
  /// Needs at least one point. A smooth path is a Catmull-Rom spline, without a corner even where it closes on itself.
  Path(std::vector<DVec3> points, bool smooth);

  /// The point at a share of the length; beyond either end, that end.
  DVec3 At(float share) const;

 private:
  std::vector<DVec3> m_points;
  std::vector<double> m_distances;
};

}  // namespace lh

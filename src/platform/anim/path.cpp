/*
 * Turns points into a polyline with the distance walked up to each, and looks positions up by
 * share of the whole length. A smooth path is first cut into short straight steps along its
 * spline, so `At` treats both kinds alike.
 */
#include "platform/anim/path.h"

#include <algorithm>

namespace lh {
namespace {

constexpr int kStepsPerSegment = 10;

bool Coincide(const DVec3& a, const DVec3& b) {
  constexpr double kNear = 1e-3;
  return glm::distance(a, b) < kNear;
}

DVec3 CatmullRom(const DVec3& before, const DVec3& from, const DVec3& to, const DVec3& after, double t) {
  const DVec3 square = 2.0 * before - 5.0 * from + 4.0 * to - after;
  const DVec3 cube = 3.0 * (from - to) + after - before;
  return from + 0.5 * t * (to - before + t * (square + t * cube));
}

std::vector<DVec3> Smoothed(const std::vector<DVec3>& points) {
  const size_t last = points.size() - 1;
  const bool closed = Coincide(points.front(), points.back());
  // The spline needs a neighbor beyond each end. A closed path takes it from across the seam,
  // which keeps the direction there; an open one mirrors the second point, so 0 and 3 lead in from
  // -3.
  const DVec3 lead_in = closed ? points[last - 1] : 2.0 * points[0] - points[1];
  const DVec3 lead_out = closed ? points[1] : 2.0 * points[last] - points[last - 1];
  std::vector<DVec3> smoothed;
  for (size_t i = 0; i < last; ++i) {
    const DVec3 before = i > 0 ? points[i - 1] : lead_in;
    const DVec3 after = i + 1 < last ? points[i + 2] : lead_out;
    for (int step = 0; step < kStepsPerSegment; ++step) {
      smoothed.push_back(CatmullRom(before, points[i], points[i + 1], after, 1.0 * step / kStepsPerSegment));
    }
  }
  // Each segment leaves out its end, where the next one starts, so the last point is still due.
  smoothed.push_back(points.back());
  return smoothed;
}

}  // namespace

Path::Path(std::vector<DVec3> points, bool smooth) {
  // Without repeated neighbors, no two given points in a row lie at zero distance.
  points.erase(std::unique(points.begin(), points.end(), Coincide), points.end());
  m_points = smooth && points.size() > 2 ? Smoothed(points) : std::move(points);
  m_distances.push_back(0);
  for (size_t i = 1; i < m_points.size(); ++i) {
    m_distances.push_back(m_distances.back() + glm::distance(m_points[i - 1], m_points[i]));
  }
}

DVec3 Path::At(float share) const {
  const double distance = Clamp01(share) * m_distances.back();
  // The first point strictly beyond the distance, so the division below has a positive divisor.
  // With distances 0, 3 and 4, a share of 0.5 is 2, two thirds into the first stretch.
  const auto next = static_cast<size_t>(std::ranges::upper_bound(m_distances, distance) - m_distances.begin());
  if (next == m_points.size()) {
    return m_points.back();
  }
  const double along = (distance - m_distances[next - 1]) / (m_distances[next] - m_distances[next - 1]);
  return glm::mix(m_points[next - 1], m_points[next], along);
}

}  // namespace lh

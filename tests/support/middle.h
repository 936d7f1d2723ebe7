#pragma once

#include <algorithm>
#include <vector>

namespace lh {

/// The middle of the timings: what a moment of load on the machine, which lengthens a few of them, does not move.
/// Not of none.
inline double Middle(std::vector<double> values) {
  std::ranges::nth_element(values, values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2));
  return values[values.size() / 2];
}

}  // namespace lh

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// A plain cast of a number that does not fit is undefined; these stop at the ends of the range, and give 0 for NaN.

namespace lh {

/// Towards zero.
inline int32_t TruncateToInt(double value) {
  return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

/// To the nearest whole number, a half to the even one: 0.5 gives 0, and 1.5 and 2.5 give 2.
inline int32_t RoundToInt(double value) {
  return TruncateToInt(std::nearbyint(value));
}

inline int32_t FloorToInt(double value) {
  return TruncateToInt(std::floor(value));
}

inline int32_t CeilToInt(double value) {
  return TruncateToInt(std::ceil(value));
}

/// To so many decimals, a half to the even digit.
inline double RoundHalfEven(double value, int decimals = 0) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

}  // namespace lh

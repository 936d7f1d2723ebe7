/*
 * Computes easings from one "In" shape per family, and finds them by name. "Out" is that shape
 * turned end for end, and "InOut" joins a half-size copy of each. Both `Eased` and `EaseNamed`
 * count through `kFamilies` and the three directions, so the order of these tables must match that
 * of `Ease`.
 */
#include "platform/anim/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace lh {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

float Back(float t) {
  constexpr float kOvershoot = 1.70158f;  // a tenth of the way
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float Expo(float t) {
  // 1023 is 2^10 - 1, which brings the end to exactly 1.
  return (std::exp2(10 * t) - 1) / 1023;
}

float Elastic(float t) {
  constexpr float kPeriod = 0.3f;
  // Counting the swing back from the end puts a crest at 1, where the motion arrives.
  return Expo(t) * std::cos((1 - t) * 2 * kHalfTurn / kPeriod);
}

/// Hops that each last twice as long as the one before; the last is cut at its top.
float Bounce(float t) {
  constexpr float kTicks = 2.75f;
  constexpr std::array kHalfWidths = {0.125f, 0.25f, 0.5f};
  float tick = t * kTicks;
  for (const float half : kHalfWidths) {
    if (tick < 2 * half) {
      // A parabola that is 0 at both ends of the hop. For `t` = 0.5, tick 1.375 loses 0.25 and
      // 0.5, and 0.625 in the third hop gives 0.625 * 0.375, about 0.23.
      return tick * (2 * half - tick);
    }
    tick -= 2 * half;
  }
  return tick * (2 - tick);
}

/// Three members of `Ease` in a row, all derived from the "In" shape.
struct Family {
  std::string_view name;
  float (*in)(float);
};

constexpr std::array<Family, 10> kFamilies = {{
    {"sine", [](float t) { return 1 - std::cos(t * kHalfTurn / 2); }},
    {"quad", [](float t) { return t * t; }},
    {"cubic", [](float t) { return t * t * t; }},
    {"quart", [](float t) { return t * t * t * t; }},
    {"quint", [](float t) { return t * t * t * t * t; }},
    {"expo", Expo},
    {"circ", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"back", Back},
    {"elastic", Elastic},
    {"bounce", Bounce},
}};

enum Direction { kIn, kOut, kInOut, kDirectionCount };
constexpr std::array<std::string_view, kDirectionCount> kDirectionNames = {"in-", "out-", "in-out-"};
constexpr int kFirstOfFamilies = static_cast<int>(Ease::InSine);

}  // namespace

float Eased(Ease ease, float progress) {
  // `Flash` stands behind the families in `Ease`, so it must not reach the index below.
  if (progress <= 0 || progress >= 1 || ease == Ease::Linear || ease == Ease::Flash) {
    return std::clamp(progress, 0.0f, 1.0f);
  }
  // `InOutQuad` is 5 places after `InSine`: 5 / 3 picks family 1, quad, and the remainder 2 the
  // direction.
  const int index = static_cast<int>(ease) - kFirstOfFamilies;
  const auto in = kFamilies[index / kDirectionCount].in;
  switch (index % kDirectionCount) {
    case kIn:
      return in(progress);
    case kOut:
      return 1 - in(1 - progress);
    default:
      // In-out-quad at 0.75 is 1 - 0.25 / 2 = 0.875.
      return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
  }
}

std::optional<Ease> EaseNamed(std::string_view name) {
  if (name == "linear") {
    return Ease::Linear;
  }
  if (name == "flash") {
    return Ease::Flash;
  }
  int member = kFirstOfFamilies;
  for (const Family& family : kFamilies) {
    for (const std::string_view direction : kDirectionNames) {
      if (name == std::string(direction).append(family.name)) {
        return static_cast<Ease>(member);
      }
      ++member;
    }
  }
  return std::nullopt;
}

}  // namespace lh

/*
 * Evaluates keyed curves, and builds them from easings or from text. Every segment is a cubic with
 * four control values, which `Between` derives from the tangents and weights of its two keys.
 * `Parse` splits the text into points and appends them one by one, each step reading or changing
 * the last key so far, so a curve must have a key before anything is appended. `Evaluate` expects
 * the keys in order of time.
 */
#include "platform/anim/curve.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

namespace lh {
namespace {

using Key = Curve::Key;

// With control points at a third and two thirds, time runs evenly along the segment, so
// `ParameterAt` can return the share as it is.
constexpr float kPlainWeight = 1.0f / 3;

float Cubic(float p0, float p1, float p2, float p3, float t) {
  const float rest = 1 - t;
  return rest * rest * (rest * p0 + 3 * t * p1) + t * t * (3 * rest * p2 + t * p3);
}

float WeightOf(const Key& key, Curve::Weighted side) {
  if (key.weighted_mode != side && key.weighted_mode != Curve::Weighted::Both) {
    return kPlainWeight;
  }
  // Within 0 to 1 the weights keep time from running backwards along the segment, which the
  // halving in `ParameterAt` relies on.
  return std::clamp(side == Curve::Weighted::In ? key.in_weight : key.out_weight, 0.0f, 1.0f);
}

/// Weights make time itself a cubic of the segment's parameter; this finds the parameter for a share of the time.
float ParameterAt(float share, float out_weight, float in_weight) {
  if (out_weight == kPlainWeight && in_weight == kPlainWeight) {
    return share;
  }
  // Leaves an interval of 2^-22, about as fine as a float can tell apart near 1.
  constexpr int kHalvings = 22;
  float low = 0;
  float high = 1;
  for (int i = 0; i < kHalvings; ++i) {
    const float middle = (low + high) / 2;
    (Cubic(0, out_weight, 1 - in_weight, 1, middle) < share ? low : high) = middle;
  }
  return low;
}

float Between(const Key& from, const Key& to, float time) {
  const float span = to.time - from.time;
  const float out_weight = WeightOf(from, Curve::Weighted::Out);
  const float in_weight = WeightOf(to, Curve::Weighted::In);
  // A slope of 3 over a span of 2 with a weight of a third puts this control value 2 above the
  // key.
  const float leaving = from.value + from.out_tangent * span * out_weight;
  const float arriving = to.value - to.in_tangent * span * in_weight;
  return Cubic(from.value, leaving, arriving, to.value, ParameterAt((time - from.time) / span, out_weight, in_weight));
}

/// How many Hermite segments follow an easing closely.
int SegmentsFor(Ease ease) {
  // A bounce lasts 2.75 ticks, so there are 8 keys to a tick; its hops end at ticks 0.25, 0.75 and
  // 1.75, which are keys 2, 6 and 14.
  constexpr int kForBounces = 22;  // puts a key on every bounce, and on its mirror image
  if (ease == Ease::Linear || ease == Ease::Flash) {
    return 1;
  }
  if (ease == Ease::InOutBounce || ease == Ease::InOutElastic) {
    return 2 * kForBounces;
  }
  // Depends on the order of `Ease`: the families from expo on get more keys than those from sine
  // to quint.
  return ease >= Ease::InExpo ? kForBounces : 8;
}

/// Over how much of an easing its slope is measured. The circular ones stand upright at one point, which no cubic can
/// follow, so they are measured coarsely.
float ProbeFor(Ease ease, int segments) {
  if (segments == 1) {
    return 1;
  }
  return ease >= Ease::InCirc && ease <= Ease::InOutCirc ? 0.25f / segments : 1.0f / 1024;
}

/// One TIME:VALUE[:EASING] of a curve in text.
struct Point {
  float time = 0;
  float value = 0;
  std::string easing;
};

std::optional<Point> ParsePoint(const std::string& word) {
  Point point;
  const char* const end = word.data() + word.size();
  const auto time = std::from_chars(word.data(), end, point.time);
  // At the end of the word this reads the string's terminating zero, so a lone number is turned
  // down here.
  if (time.ec != std::errc() || *time.ptr != ':') {
    return std::nullopt;
  }
  const auto value = std::from_chars(time.ptr + 1, end, point.value);
  // `from_chars` also accepts "inf" and "nan", which must not get into a curve.
  if (value.ec != std::errc() || (value.ptr != end && *value.ptr != ':') || !std::isfinite(point.time + point.value)) {
    return std::nullopt;
  }
  point.easing.assign(std::min(value.ptr + 1, end), end);
  return point;
}

/// The slope with which a curve flows through a point: flat at the ends and at peaks, so that nothing overshoots.
float FlowingSlope(const std::vector<Point>& points, size_t index) {
  if (index == 0 || index + 1 == points.size()) {
    return 0;
  }
  const auto slope_into = [&](size_t i) {
    return (points[i].value - points[i - 1].value) / (points[i].time - points[i - 1].time);
  };
  const float before = slope_into(index);
  const float after = slope_into(index + 1);
  // The harmonic mean stays below twice the gentler slope, which is what prevents overshooting:
  // slopes of 1 and 3 give 1.5. Where the direction turns or one side is level, it is flat.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

bool AppendPoint(Curve& curve, const std::vector<Point>& points, size_t index) {
  const Point& point = points[index];
  if (point.easing.empty()) {
    // The slope out of the previous point can only be set now, since it depends on how the curve
    // goes on.
    curve.keys.back().out_tangent = FlowingSlope(points, index - 1);
    curve.keys.push_back({point.time, point.value, FlowingSlope(points, index)});
  } else if (point.easing == "step") {
    // Holds the old value up to this time, then jumps: "0:1 1:3:step" gives the keys (0, 1), (1,
    // 1) and (1, 3).
    curve.keys.push_back({point.time, points[index - 1].value});
    curve.keys.push_back({point.time, point.value});
  } else if (const std::optional<Ease> ease = EaseNamed(point.easing)) {
    curve.EaseTo(point.time, point.value, *ease);
  } else {
    return false;
  }
  return true;
}

}  // namespace

float WrapTime(Wrap wrap, float time, float length) {
  if (length <= 0) {
    return 0;
  }
  if (wrap == Wrap::Clamp) {
    return std::clamp(time, 0.0f, length);
  }
  const float period = wrap == Wrap::Loop ? length : 2 * length;
  // `floor` makes times before 0 fold as well: looping over a length of 2, -0.5 becomes 1.5. For
  // ping-pong the period is 4, and a time of 3 comes back as 1.
  const float phase = time - period * std::floor(time / period);
  return std::clamp(std::min(phase, 2 * length - phase), 0.0f, length);
}

Curve Curve::Ramp() {
  return {.keys = {{0, 0, 0, 1}, {1, 1, 1, 0}}};
}

Curve Curve::FromEase(Ease ease) {
  Curve curve{.keys = {Key{}}};
  curve.EaseTo(1, 1, ease);
  return curve;
}

std::optional<Curve> Curve::Parse(std::string_view text) {
  if (const std::optional<Ease> ease = EaseNamed(text)) {
    return FromEase(*ease);
  }
  std::vector<Point> points;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    const std::optional<Point> point = ParsePoint(word);
    // Times must strictly increase, because `FlowingSlope` and `EaseTo` divide by their
    // differences.
    if (!point || (!points.empty() && point->time <= points.back().time)) {
      return std::nullopt;
    }
    points.push_back(*point);
  }
  // No easing can lead to the first point.
  if (points.empty() || !points.front().easing.empty()) {
    return std::nullopt;
  }
  Curve curve{.keys = {{points.front().time, points.front().value}}};
  for (size_t i = 1; i < points.size(); ++i) {
    if (!AppendPoint(curve, points, i)) {
      return std::nullopt;
    }
  }
  return curve;
}

void Curve::EaseTo(float time, float value, Ease ease) {
  // A copy, because `push_back` may move the keys. `time` must lie after this key's.
  const Key start = keys.back();
  const int segments = SegmentsFor(ease);
  const float probe = ProbeFor(ease, segments);
  const float scale = (value - start.value) / (time - start.time);
  const auto slope_from = [&](float t) { return scale * (Eased(ease, t + probe) - Eased(ease, t)) / probe; };
  for (int i = 1; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    // Slopes are measured forward from a segment's start and backward from its end, so a corner
    // between two segments, as where a bounce lands, stays sharp.
    keys.back().out_tangent = slope_from(static_cast<float>(i - 1) / segments);
    keys.push_back(
        {std::lerp(start.time, time, t), std::lerp(start.value, value, Eased(ease, t)), slope_from(t - probe)});
  }
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) {
    return 0;
  }
  const float start = keys.front().time;
  if (time < start || time > EndTime()) {
    const Wrap wrap = time < start ? before : after;
    // Wrapping counts from the first key: with keys from 1 to 3 and `Loop`, 4.5 is 3.5 past the
    // start, folds to 1.5 and reads the curve at 2.5. A clamped time stays outside and gets the
    // first or last value below.
    time = wrap == Wrap::Clamp ? time : start + WrapTime(wrap, time - start, EndTime() - start);
  }
  // The first key strictly later than `time`. Of two keys at one time the second therefore counts
  // from that moment on, and `Between` never gets a span of zero.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) {
    return keys.front().value;
  }
  return next == keys.end() ? keys.back().value : Between(next[-1], *next, time);
}

}  // namespace lh

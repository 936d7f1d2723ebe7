#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/anim/ease.h"
#include "platform/core/json_record.h"

namespace lh {

/// What time does beyond the end of a curve or a clip.
enum class Wrap { Clamp, Loop, PingPong };

/// Folds `time` into 0..`length`.
float WrapTime(Wrap wrap, float time, float length);

/// A value over time, given by keys and joined by cubic Hermite segments. Two keys at one time make a jump.
struct Curve {
  /// Which of a key's two weights count. The others stand at a third, which is the plain Hermite segment.
  enum class Weighted { None, In, Out, Both };

  struct Key {
    float time = 0;
    float value = 0;
    float in_tangent = 0;  ///< The slope on arriving, in value per unit of time.
    float out_tangent = 0;
    Weighted weighted_mode = Weighted::None;
    float in_weight = 1.0f / 3;  ///< How far into the segment the tangent reaches, as a share of its time.
    float out_weight = 1.0f / 3;
    LH_JSON_FIELDS(time, value, in_tangent, out_tangent, weighted_mode, in_weight, out_weight);
  };

  std::vector<Key> keys;  ///< In order of time.
  Wrap before = Wrap::Clamp;
  Wrap after = Wrap::Clamp;
  LH_JSON_FIELDS(keys, before, after);

  /// The straight line from (0, 0) to (1, 1).
  static Curve Ramp();

  /// An easing as keys, from (0, 0) to (1, 1).
  static Curve FromEase(Ease ease);

  /// Reads the form used in content: the name of an easing ("out-back"), or TIME:VALUE pairs in order of time, each
  /// optionally followed by the easing that leads to it ("0:1 0.2:1.3:out-quad 1:0"; "step" holds and then jumps).
  /// Without one the curve flows smoothly through the keys and never overshoots them. None if the text is malformed.
  static std::optional<Curve> Parse(std::string_view text);

  /// Continues a curve that has a key, to `value` at `time`.
  void EaseTo(float time, float value, Ease ease);

  /// 0 for a curve without keys.
  float Evaluate(float time) const;

  float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
};

}  // namespace lh

#pragma once

#include <optional>
#include <string_view>

namespace lh {

/// How a motion gathers and loses speed. "In" starts gently, "Out" ends gently, "InOut" does both.
enum class Ease {
  Linear,
  // clang-format off
  InSine,    OutSine,    InOutSine,
  InQuad,    OutQuad,    InOutQuad,
  InCubic,   OutCubic,   InOutCubic,
  InQuart,   OutQuart,   InOutQuart,
  InQuint,   OutQuint,   InOutQuint,
  InExpo,    OutExpo,    InOutExpo,
  InCirc,    OutCirc,    InOutCirc,
  InBack,    OutBack,    InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce,  OutBounce,  InOutBounce,
  // clang-format on
  Flash,  ///< One flash: it rises steadily to the end value and stays there.
};

/// The share of the way covered at `progress` of the time. Exactly 0 at 0 and 1 at 1; back and elastic overshoot.
float Eased(Ease ease, float progress);

/// The easing that content spells "linear", "in-quad", "out-back", "in-out-sine" and so on.
std::optional<Ease> EaseNamed(std::string_view name);

}  // namespace lh

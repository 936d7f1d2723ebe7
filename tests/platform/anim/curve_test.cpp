/*
 * Checks the easing functions, and the keyed curves that are built from them, from hand-written
 * keys or from text. Expected values come from closed formulas or from Eased itself.
 */
#include "platform/anim/curve.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(Ease, MatchesKnownValues) {
  // For example, in-quad gives 0.25 squared = 0.0625, and out-cubic gives 1 - 0.75 cubed = 0.5781.
  const std::pair<const char*, float> at_a_quarter[] = {{"in-quad", 0.0625f},
                                                        {"out-cubic", 0.5781f},
                                                        {"in-out-quint", 0.0156f},
                                                        {"in-back", -0.0641f},
                                                        {"out-bounce", 0.4727f}};
  for (const auto& [name, expected] : at_a_quarter) {
    EXPECT_NEAR(Eased(EaseNamed(name).value(), 0.25f), expected, 1e-3) << name;
  }
}

TEST(Curve, FollowsEveryEasing) {
  for (int member = 0; member <= static_cast<int>(Ease::Flash); ++member) {
    const auto ease = static_cast<Ease>(member);
    const Curve curve = Curve::FromEase(ease);
    // The circular easings have a vertical tangent that keys follow less closely, hence the wider
    // tolerance.
    const bool is_steep = ease >= Ease::InCirc && ease <= Ease::InOutCirc;
    for (float time = 0; time <= 1; time += 1.0f / 64) {
      ASSERT_NEAR(curve.Evaluate(time), Eased(ease, time), is_steep ? 0.08 : 0.02) << member << " at " << time;
    }
  }
}

TEST(Curve, HonoursTangentsWeightsAndWrapping) {
  // The outgoing slope of 2 lifts the middle of the span, time 2, from 0.5 to 1. Time 4 loops back
  // to 2, and time 0 is mirrored at the first key to 2.
  Curve curve{.keys = {{1, 0, 0, 2}, {3, 1, 0, 0}}, .before = Wrap::PingPong, .after = Wrap::Loop};
  for (const float time : {2.0f, 4.0f, 0.0f}) {
    EXPECT_FLOAT_EQ(curve.Evaluate(time), 1) << time;
  }
  // Full weight pulls the first handle out to time 1, so the curve's halfway point lies at time
  // 0.75 with value 0.5.
  curve.keys = {{0, 0, 0, 0, Curve::Weighted::Out, 0, 1}, {1, 1}};
  EXPECT_NEAR(curve.Evaluate(0.75f), 0.5f, 1e-3);
}

TEST(Curve, ReadsText) {
  const Curve curve = Curve::Parse("0:1 1:3:linear 2:7:step").value();
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.99f), 3);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 7);
  // Repeated times, unknown easings and values that are not finite numbers are refused, as are
  // missing parts.
  for (const char* bad : {"", "1", "0:x", "0:1 0:2", "0:0 1:1:wavy", "0:nan"}) {
    EXPECT_FALSE(Curve::Parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace lh

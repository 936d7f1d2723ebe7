/*
 * Plays baked animations frame by frame and compares where they leave the sprite with an expected
 * Pose. One test goes through the whole database for validity and timing; the others name end
 * poses for the kit and for animations defined on the spot. These go through ExpectEndsIn, which
 * makes a new player, aims it, plays and measures. The targets set by Aim return in the expected
 * poses, such as position 300, 200 or scale 2.
 */
#include <cmath>

#include "resources/agile/agile_test.h"

namespace lh {
namespace {

using AnimState = UIAgileObject::AnimState;

constexpr float kFrame = 1.0f / 60;

/// Where an animation has taken an object that began at rest at the origin.
struct Pose {
  // The defaults are the state of rest, so an expected pose of {} means that the animation ends
  // where it began.
  Vec3 position{0};
  Vec2 scale{1};
  float angle = 0;
  float alpha = 1;
  float red = 1;
};

class BakedAnimations : public AgileTest {
 protected:
  /// Gives the player everything that an animation may ask of code.
  void Aim() { m_player->ThenMoveTo({300, 200, 0}).ScaleFromTo(Vec3(1), Vec3(2)).RotateToPos({100, 0, 0}, Vec3(0)); }

  Pose CurrentPose() const {
    // Colour and glow are multiplied, so an effect made with either one shows in the red and alpha
    // that are compared.
    const Color color = SpriteColor() * m_node->Get<SpriteRenderer>()->Glow();
    return {m_node->LocalPosition(), Vec2(m_node->LocalScale()), m_node->LocalAngles().z, color.a, color.r};
  }

  static float Distance(const Pose& a, const Pose& b) {
    // The parts are simply added up, so a small sum requires all of them to match. The remainder
    // takes whole turns out of the angle: 380 against 20 gives 0.
    return glm::distance(a.position, b.position) + glm::distance(a.scale, b.scale) +
           std::abs(std::remainder(a.angle - b.angle, 360.0f)) + std::abs(a.alpha - b.alpha) + std::abs(a.red - b.red);
  }

  /// Plays it to its end, or once round if it loops.
  void ExpectEndsIn(const std::string& name, const Pose& expected) {
    SCOPED_TRACE(name);
    Renew();
    Aim();
    m_player->Play(name);
    // Read straight after Play, as this decides which state is expected at the end.
    const bool loops = m_player->State == AnimState::Looping;
    float furthest = 0;
    for (int frame = 0;
         frame < std::lround(Step(name).GetMaxTime(false) / kFrame) || m_player->State == AnimState::Playing; ++frame) {
      // Taken before the frame runs, so the starting pose counts and the final one does not. It
      // catches an animation that returns to rest without ever having moved.
      furthest = std::max(furthest, Distance(CurrentPose(), expected));
      RunFrames();
    }
    EXPECT_GT(furthest, 0.05f) << "nothing was seen to change";
    EXPECT_LT(Distance(CurrentPose(), expected), 0.01f);
    EXPECT_EQ(m_player->State, loops ? AnimState::Looping : AnimState::Played);
  }
};

TEST_F(BakedAnimations, EveryOneEndsOnTimeOrLoops) {
  LoadBundle("effect/effects");  // what some of them play on the way
  const AgileRecordList<Agile> agiles = AgileDB::Instance()->Agiles();
  ASSERT_FALSE(agiles.empty());
  for (const std::shared_ptr<Agile>& agile : agiles) {
    SCOPED_TRACE(agile->Name);
    float seconds = 0;
    for (const std::shared_ptr<AgileData>& step : agile->datas) {
      EXPECT_TRUE(step->Valid());
      // Loops are left out of the sum, as the animation reports its end without waiting for them.
      seconds += step->GetMaxTime(true);
    }
    Renew();
    Aim();
    bool isOver = false;
    m_player->OnAllComplete([&] { isOver = true; }).Play(agile->Name);
    int frames = 0;
    // Gives up after 3600 frames, a minute of play, so an animation that never reports its end
    // fails the test and does not hang it.
    for (; !isOver && frames < 3600; ++frames) {
      RunFrames();
    }
    ASSERT_TRUE(isOver);
    if (m_player->State != AnimState::Looping) {
      // Each step may lose up to a frame when it hands over, with one more for the whole: three
      // frames for two steps.
      EXPECT_NEAR(frames * kFrame, seconds, (agile->datas.size() + 1) * kFrame);
    }
    // A NaN or an infinity in any part of the pose carries through to the sum.
    EXPECT_TRUE(std::isfinite(Distance(CurrentPose(), {})));
    EXPECT_EQ(UIAgileObject::GetPlayingAgileCount(), 0);
  }
}

TEST_F(BakedAnimations, TheKitsEndInTheirPoses) {
  for (const char* name :
       {"common_pop",       "common_fade_in",  "common_bump",      "common_squash",     "common_refuse",
        "common_wobble",    "window_pop_show", "window_fade_show", "window_slide_show", "window_drop_show",
        "window_mask_show", "part_pop",        "part_pop_late",    "part_fade_in",      "part_from_top",
        "part_from_bottom", "part_from_left",  "part_from_right",  "idle_pulse",        "idle_bob",
        "idle_sway",        "idle_spin",       "idle_blink"}) {
    ExpectEndsIn(name, {});
  }
  const std::pair<const char*, Pose> cases[] = {
      {"common_vanish", {.scale = Vec2(0), .alpha = 0}},
      {"common_fade_out", {.alpha = 0}},
      {"common_float_up", {.position = {0, 90, 0}, .alpha = 0}},
      {"common_fly", {.position = {300, 200, 0}}},
      {"common_collect", {.position = {300, 200, 0}, .scale = Vec2(0.7f)}},
      {"window_pop_hide", {.scale = Vec2(0.8f), .alpha = 0}},
      {"window_fade_hide", {.alpha = 0}},
      {"window_mask_hide", {.alpha = 0}},
      {"window_slide_hide", {.position = {0, -420, 0}, .alpha = 0}},
      {"window_drop_hide", {.position = {0, 420, 0}, .alpha = 0}},
      {"part_to_top", {.position = {0, 200, 0}}},
      {"part_to_bottom", {.position = {0, -200, 0}}},
      {"part_to_left", {.position = {-320, 0, 0}}},
      {"part_to_right", {.position = {320, 0, 0}}},
  };
  for (const auto& [name, pose] : cases) {
    ExpectEndsIn(name, pose);
  }
}

TEST_F(BakedAnimations, SoDoTheFamiliesAndKindsThatTheKitLeavesOut) {
  // Where a line gives no target, the one from Aim applies: "scale kind=xy-target" even takes the
  // point 300, 200 as its scale. "face" turns towards 100, 0, which is -90 for something that
  // points up, and from=30 is added to that. "ping-pong" is caught at the end of its way out.
  const std::pair<std::string, Pose> cases[] = {
      {"lob", {.position = {300, 200, 0}}},
      {"move kind=xy to=40,50", {.position = {40, 50, 0}}},
      {"nudge", {}},
      {"orbit", {}},
      {"orbit from=60,0,-1", {}},
      {"punch", {}},
      {"punch kind=shake from=8,90", {}},
      {"resize", {.scale = Vec2(2)}},
      {"scale kind=absolute from=3 to=4", {.scale = Vec2(4)}},
      {"scale kind=xy to=2,3", {.scale = {2, 3}}},
      {"scale kind=xy-target", {.scale = {300, 200}}},
      {"scale to=2 style=ping-pong", {.scale = Vec2(2)}},
      {"rotate to=45", {.angle = 45}},
      {"rotate kind=absolute from=10 to=380", {.angle = 20}},
      {"wobble kind=shake from=8,90", {}},
      {"face", {.angle = -90}},
      {"face from=30", {.angle = -60}},
      {"tint to=#0000ff", {.red = 0}},
      {"flash", {}},
  };
  for (const auto& [line, pose] : cases) {
    SCOPED_TRACE(line);
    // Every line is defined under the same name, replacing the one before, and has to be loaded
    // before ExpectEndsIn looks up its step.
    Define("it " + line);
    ExpectEndsIn("it", pose);
  }
}

TEST_F(BakedAnimations, EasingsKeepTheirShape) {
  Define("it move to=100,0 time=1 ease=out-back");
  m_player->Play("it");
  // At a duration of one second 15 frames are a quarter. The curve overshoots its target before it
  // settles, so checking only the end would not tell it from a straight line.
  for (int quarter = 1; quarter <= 3; ++quarter) {
    RunFrames(15);
    EXPECT_NEAR(m_node->LocalPosition().x, 100 * Eased(Ease::OutBack, quarter / 4.0f), 0.3f);
  }
}

}  // namespace
}  // namespace lh

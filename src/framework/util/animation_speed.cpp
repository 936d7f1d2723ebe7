#include "framework/util/animation_speed.h"

#include "framework/game_debug.h"
#include "platform/anim/clip_player.h"
#include "platform/scene/attributes.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"

namespace lh {

void AnimationSpeed::Configure(const Attributes& attributes) {
  if (const std::optional<std::string> text = attributes.Text("curve")) {
    const std::optional<Curve> parsed = Curve::Parse(*text);
    if (!parsed) {
      attributes.Reject("curve", "an easing, or TIME:VALUE pairs");
    }
    curve = *parsed;
  }
}

Ref<ClipPlayer> AnimationSpeed::Player() const {
  return GetNode()->Get<ClipPlayer>();
}

void AnimationSpeed::Start() {
  if (!Player()) {
    GameDebug::LogError("AnimationSpeed", "预制体需要Animation脚本!");
    SetEnabled(false);
  }
}

void AnimationSpeed::Play(std::string_view animName) {
  Player()->Play(animName);
  m_elapsed = 0;
  play = true;
}

AnimationSpeed& AnimationSpeed::SetDuration(float seconds) {
  m_duration = seconds;
  return *this;
}

AnimationSpeed& AnimationSpeed::SetDurationByArea(float speed, float area) {
  return SetDuration(area / speed / DefiniteIntegralCurve());
}

AnimationSpeed& AnimationSpeed::OnAllComplete(Action action) {
  m_onAllComplete = std::move(action);
  return *this;
}

float AnimationSpeed::DefiniteIntegralCurve() const {
  const std::vector<Curve::Key>& keys = curve.keys;
  float area = 0;
  for (size_t index = 1; index < keys.size(); ++index) {
    const Curve::Key& from = keys[index - 1];
    const Curve::Key& to = keys[index];
    const float span = to.time - from.time;
    area += span * (from.value + to.value) / 2 + span * span * (from.out_tangent - to.in_tangent) / 12;
  }
  return area;
}

void AnimationSpeed::SetAnimSpeed(float speed) {
  if (Player()) {
    Player()->SetSpeedOfAll(speed);
  }
}

void AnimationSpeed::ResetAnim() {
  play = false;
  Player()->Rewind();
  SetAnimSpeed(1);
}

void AnimationSpeed::Stop() {
  play = false;
  if (Player()) {
    Player()->Stop();
  }
}

void AnimationSpeed::Update() {
  if (!play) {
    return;
  }
  if (m_elapsed >= m_duration) {
    // Cleared first, so that the callback may begin another run.
    play = false;
    m_onAllComplete();
    return;
  }
  // The speed set now holds for this frame's step of the clip, so it is the curve's value at the middle of that step:
  // taken at its start, the steps would add up to more than the area and a wheel would turn past its mark.
  const float step = Time::Delta();
  SetAnimSpeed(curve.Evaluate((m_elapsed + step / 2) / m_duration));
  m_elapsed += step;
}

}  // namespace lh

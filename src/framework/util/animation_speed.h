#pragma once

#include <string_view>

#include "platform/anim/curve.h"
#include "platform/core/callback.h"
#include "platform/scene/component.h"

namespace lh {

class ClipPlayer;

/// Plays the clip on its node at a speed that follows a curve, for a set time. That time can be chosen so that the
/// clip covers a given amount of motion, which is how a prize wheel stops on its sector.
///
/// Attributes: `curve`, as `Curve::Parse` reads it.
class AnimationSpeed final : public Component {
 public:
  /// The default clip, if the name is empty.
  void Play(std::string_view animName = {});

  AnimationSpeed& SetDuration(float seconds);
  /// The time in which a clip that covers `speed` in a second comes to cover `area`.
  AnimationSpeed& SetDurationByArea(float speed, float area);
  AnimationSpeed& OnAllComplete(Action action);

  /// The area under the curve, from its first key to its last.
  float DefiniteIntegralCurve() const;

  void SetAnimSpeed(float speed);
  /// Rewinds, and returns to normal speed; a run in progress ends without its callback.
  void ResetAnim();
  /// Ends the run without its callback, and stops the clip where it stands.
  void Stop();

  void Configure(const Attributes& attributes) override;

  /// The speed over the time from 0 to 1.
  Curve curve;

 private:
  void Start() override;
  void Update() override;
  Ref<ClipPlayer> Player() const;

  float m_duration = 0;
  bool play = false;
  /// The time that the clip has run at the curve's speeds, frame by frame.
  float m_elapsed = 0;
  Action m_onAllComplete;
};

}  // namespace lh

#pragma once

#include <string>

#include "resources/effects/effect_base.h"

namespace lh {

class ClipPlayer;

/// An effect that is one clip, played by the `ClipPlayer` on its node. It has finished when the clip has.
class AnimationEffect final : public EffectBase {
 public:
  /// Picks the clip that `Play` starts. The choice stays with the pooled node.
  std::shared_ptr<AnimationEffect> SetClip(const std::string& clipName);

  bool CanRecovery() const override;
  /// 0 without a clip.
  float GetDuration() const override;
  /// Changes nothing: a clip has its own length.
  Ptr SetDuration(float duration) override;

 private:
  void InitData() override;
  void PlayEffect() override;
  void StopEffect() override;

  Ref<ClipPlayer> m_animation;
};

}  // namespace lh

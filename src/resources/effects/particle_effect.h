#pragma once

#include <vector>

#include "resources/effects/effect_base.h"

namespace lh {

class Particles;

/// An effect made of particle emitters. It has finished once none of them is emitting or has particles in the air, so
/// one that loops runs until it is stopped. A template without an emitter counts as finished from the start.
class ParticleEffect final : public EffectBase {
 public:
  /// The emitter on the effect's node, or else the first below it.
  Ref<Particles> Particle() const;

  bool CanRecovery() const override;
  float GetDuration() const override;
  /// How long every emitter emits, and how long its particles live.
  Ptr SetDuration(float duration) override;

 private:
  void InitData() override;
  void PlayEffect() override;
  void StopEffect() override;

  std::vector<Ref<Particles>> particles;
};

}  // namespace lh

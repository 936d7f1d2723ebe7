/*
 * Runs a group of particle emitters as one effect. The first emitter receives play and stop and
 * supplies the duration, while a new duration and the finished test cover the whole group.
 */
#include "resources/effects/particle_effect.h"

#include <algorithm>

#include "platform/render/particles.h"

namespace lh {

Ref<Particles> ParticleEffect::Particle() const {
  return particles.empty() ? Ref<Particles>() : particles.front();
}

bool ParticleEffect::CanRecovery() const {
  if (!effectObj || !Particle()) {
    return true;
  }
  // An effect that is still waiting for its delay has nothing playing yet, but must not count as
  // finished.
  return delay <= 0 && std::ranges::none_of(particles, [](const Ref<Particles>& emitter) {
           return emitter && emitter->GetNode()->IsActive() && emitter->IsPlaying();
         });
}

float ParticleEffect::GetDuration() const {
  return Particle() ? Particle()->Duration() : 0;
}

EffectBase::Ptr ParticleEffect::SetDuration(float duration) {
  for (const Ref<Particles>& emitter : particles) {
    if (emitter) {
      emitter->SetDuration(duration);
      emitter->SetLifetime(duration);
    }
  }
  return shared_from_this();
}

void ParticleEffect::InitData() {
  // InitEffect has just hidden the node, so the search has to include inactive emitters.
  particles = effectObj->GetAllBelow<Particles>(Inactive::Include);
}

void ParticleEffect::PlayEffect() {
  if (const Ref<Particles> particle = Particle()) {
    particle->Play();
  }
}

void ParticleEffect::StopEffect() {
  if (const Ref<Particles> particle = Particle()) {
    particle->Stop();
  }
}

}  // namespace lh

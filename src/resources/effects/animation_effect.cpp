/*
 * Wraps a single clip player as an effect. InitData looks the player up once on the effect's node,
 * and starting, stopping, the length and the finished test all go through it. Without a player,
 * playing and stopping do nothing.
 */
#include "resources/effects/animation_effect.h"

#include "platform/anim/clip_player.h"

namespace lh {

std::shared_ptr<AnimationEffect> AnimationEffect::SetClip(const std::string& clipName) {
  if (m_animation) {
    m_animation->SetDefaultClip(clipName);
  }
  return std::static_pointer_cast<AnimationEffect>(shared_from_this());
}

bool AnimationEffect::CanRecovery() const {
  // A missing player counts as finished, so the manager can take the node back.
  return !m_animation || !m_animation->IsPlaying();
}

float AnimationEffect::GetDuration() const {
  return m_animation ? m_animation->Length() : 0;
}

EffectBase::Ptr AnimationEffect::SetDuration(float /*duration*/) {
  return shared_from_this();
}

void AnimationEffect::InitData() {
  m_animation = effectObj->Get<ClipPlayer>();
}

void AnimationEffect::PlayEffect() {
  if (m_animation) {
    m_animation->Play();
  }
}

void AnimationEffect::StopEffect() {
  if (m_animation) {
    m_animation->Stop();
  }
}

}  // namespace lh
